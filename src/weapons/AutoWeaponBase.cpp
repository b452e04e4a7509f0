/*
 * Runs the mount in two steps a frame: choose or drop the target, then turn the gun towards it.
 * The nowState field gates the search: Hide sets it to Idle, and ShowWeapon brings it to Fire half
 * a second later through DelayFire. A new or dropped target goes through SetTargetToAutoWeapon to
 * the gun's AutoWeaponController, which calls back into TryToGetNewEnemyTarget when it fires.
 */
#include "weapons/AutoWeaponBase.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "weapons/AutoWeaponController.h"

namespace {
// Yaw brought into (-180, 180].
float Signed(float yaw) {
    // fmod keeps the sign of its input, so a negative remainder is lifted by 360 first: -190
    // becomes 170, while 270 becomes -90.
    yaw = std::fmod(yaw, 360.f);
    if (yaw < 0) yaw += 360;
    return yaw > 180 ? yaw - 360 : yaw;
}

bool StageChangeRuns() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}
}  // namespace

void AutoWeaponBase::Start() {
    animator = gameObject()->GetComponent<engine::Animator>();
}

void AutoWeaponBase::Update() {
    TryToGetNewEnemyTarget(false);
    RotatinonUpdate();
}

void AutoWeaponBase::Show() {
    if (engine::Animator* a = animator.Get()) a->SetBool("Show", true);
    shown = true;
}

bool AutoWeaponBase::IsShown() const {
    if (const engine::Animator* a = animator.Get()) return a->GetBool("Show");
    return shown;
}

void AutoWeaponBase::Hide() {
    if (engine::Animator* a = animator.Get()) a->SetBool("Show", false);
    shown = false;
    nowState = FireState::Idle;
}

// Each call restarts the gun's timer, and the back link lets the controller ask this mount for a
// new target. Without a gun the method ends before DelayFire, so nowState is left as it was.
void AutoWeaponBase::ShowWeapon() {
    engine::Object* gun = WeaponObj.Get();
    if (!gun) return;
    if (auto* a = gun->GetComponent<engine::Animator>()) a->SetBool("Show", true);
    if (auto* c = gun->GetComponent<AutoWeaponController>()) {
        c->ResetTimer();
        c->autoWeaponBase = this;
    }
    StartCoroutine(DelayFire());
}

void AutoWeaponBase::HideWeapon() {
    if (engine::Object* gun = WeaponObj.Get())
        if (auto* a = gun->GetComponent<engine::Animator>()) a->SetBool("Show", false);
}

engine::Routine AutoWeaponBase::DelayFire() {
    co_await engine::WaitForSeconds{0.5f};
    nowState = FireState::Fire;
}

void AutoWeaponBase::TryToGetNewEnemyTarget(bool Reset) {
    if (!WeaponObj) return;
    if (nowState == FireState::Idle || StageChangeRuns()) {
        // The gun is told of the loss once; on later frames EnemyTarget is already empty.
        if (EnemyTarget) {
            EnemyTarget.Reset();
            SetTargetToAutoWeapon();
        }
        return;
    }
    // Reset skips this shortcut, so after a shot the gun may change to a nearer enemy though the
    // old one still lives.
    if (!Reset && EnemyTarget && !enemyaim::IsDead(*EnemyTarget.Get())) return;  // a living target stays
    const float z = transform()->position().z;
    engine::Handle<EnemyController> best;
    float d = 9999;
    for (EnemyController* e : BattleManager::enemys) {
        if (!e || enemyaim::IsDead(*e)) continue;
        const glm::vec3 p = enemyaim::Position(*e);
        if (p.x < -6 || p.x > 6) continue;
        const float di = std::fabs(p.z - z);
        if (di < d) {
            d = di;
            best = e;
        }
    }
    // The limit is exclusive: a TargetDistanceLimit_Auto of 10 gives 10 * 2 + 5 = 25, and an enemy
    // exactly 25 away along z is refused. With no match the target becomes null, which is passed
    // on too.
    EnemyTarget = best && d < float(Global::TargetDistanceLimit_Auto * 2 + 5) ? best.Get() : nullptr;
    SetTargetToAutoWeapon();
}

void AutoWeaponBase::SetTargetToAutoWeapon() {
    if (engine::Object* gun = WeaponObj.Get())
        if (auto* c = gun->GetComponent<AutoWeaponController>()) c->SetTarget(EnemyTarget.Get());
}

void AutoWeaponBase::RotatinonUpdate() {
    engine::Object* gun = WeaponObj.Get();
    engine::Object* dir = TargetDirObj.Get();
    if (!gun || !dir) return;
    if (EnemyController* e = EnemyTarget.Get()) {
        const glm::vec3 p = enemyaim::AimBoxCorner(*e);
        dir->transform()->LookAt(glm::vec3(p.x, gun->transform()->position().y, p.z));
        const float yaw = dir->transform()->eulerAngles().y;
        dir->transform()->setEulerAngles({0, yaw, 0});
    } else {
        dir->transform()->setEulerAngles({0, 0, 0});
    }
    const float c = Signed(gun->transform()->eulerAngles().y);
    const float d = Signed(dir->transform()->eulerAngles().y);
    if (c == d) return;
    const float step = HeroRoteSpeed * engine::Time::deltaTime();
    // Both yaws are signed, so the gun swings through 0 and not across 180. The clamp stops it on
    // the goal: at 180 degrees a second a 0.02 s frame allows 3.6, so a turn from 10 towards 12
    // ends at 12.
    const float e = d < c ? std::max(c - step, d) : std::min(c + step, d);
    gun->transform()->setEulerAngles({0, e, 0});
}

REGISTER_COMPONENT(AutoWeaponBase, FIELD(WeaponObj), FIELD(TargetDirObj), FIELD(HeroRoteSpeed));
REGISTER_MESSAGES(AutoWeaponBase, MESSAGE(ShowWeapon), MESSAGE(HideWeapon));
