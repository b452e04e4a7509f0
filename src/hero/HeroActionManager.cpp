/*
 * Walks the hero to and fro between two x limits, turns its body towards the aim and picks the
 * animator pose that fits both. The order inside UpdateActionManager matters: the pose step reads
 * the speed left by the walk step and the yaw left by the turn step. The walk direction is not
 * stored here but in moveStateNow and moveStateBefore of the active HeroController. A running
 * stage change replaces the normal walk and pose with a forward run to the right.
 */
#include "hero/HeroActionManager.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/WeaponData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "hero/EnemyRef.h"
#include "hero/HeroController.h"
#include "weapons/WeaponController.h"

namespace {
using MS = HeroController::MoveState;

bool StageChangeRuns() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}

// The share t is clamped, so the result stays between a and b even when a progress value
// overshoots.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

// Maps a yaw of 0..360 to -180..180, so that angles on both sides of straight ahead compare in
// order: 350 becomes -10, while 180 stays 180.
float Signed(float yaw) {
    return yaw > 180 ? yaw - 360 : yaw;
}

const WeaponController* HeldWeapon() {
    return HeroController::Active ? HeroController::Active->weaponController : nullptr;
}
}  // namespace

engine::Transform* HeroActionManager::Model() const {
    engine::Animator* a = HeroAnimator.Get();
    return a ? a->transform() : nullptr;
}

// Active is cleared only while it still points here, so destroying an old manager does not
// unregister a newer one.
void HeroActionManager::OnDestroy() {
    if (Active == this) Active = nullptr;
}

// Call this before the first update: BaseArrowSpeed has to be read while the emitter still has its
// own start speed, because RotatinonUpdate later overwrites that with scaled values.
void HeroActionManager::Init(engine::Animator* animator) {
    Active = this;
    HeroAnimator = animator;
    StartMove();
    // The share of a reversal done per second: a duration of 0.2 gives 5. The floor of 0.001
    // prevents a division by zero.
    runningAcc = 1 / std::max(turnBackDuration, 0.001f);
    if (engine::ParticleEmitter* arrow = TargetArrowEffect.Get()) BaseArrowSpeed = arrow->startSpeed;
}

// Resumes the last walking direction, or starts to the right if there was none, then refreshes the
// pose to match.
void HeroActionManager::StartMove() {
    if (HeroController* h = HeroController::Active) {
        if (h->moveStateBefore != MS::Idile) {
            h->moveStateNow = h->moveStateBefore;
        } else {
            h->moveStateNow = MS::MoveToRight;
            h->moveStateBefore = MS::MoveToRight;
        }
    }
    SetMoveValue();
}

void HeroActionManager::ResetAction(const WeaponData* r) {
    if (!r) return;
    PoseTypeNow = PoseType(r->m_Pose);
    WeaponPoseTypeNow = WeaponPoseType(r->m_WeaponPose);
    if (engine::Animator* a = HeroAnimator.Get()) {
        if (a->GetInteger("WeaponType_int") != r->m_WeaponPose)
            a->SetInteger("WeaponType_int", r->m_WeaponPose);
        // Flags set for the previous weapon are cleared, so a reload cut short by the switch does
        // not hold its pose.
        a->SetBool("FullAuto_b", false);
        a->SetBool("Shoot_b", false);
        a->SetBool("Reload_b", false);
    }
}

// The weapon's rate is a percentage on top of the table speed: speed 2 with a rate of 25 gives 2 *
// 125 / 100 = 2.5. Without a weapon or attributes the plain table speed counts.
float HeroActionManager::MoveSpeed() const {
    const WeaponController* w = HeldWeapon();
    if (!w || !w->weaponDataNow || !AttClass::heroAttInfo) return _TableMoveSpeed;
    const float b = float(AttClass::heroAttInfo->Get(WeaponAtt::MoveSpeed_Rate, w->weaponDataNow->m_ID));
    return _TableMoveSpeed * (b + 100) / 100;
}

void HeroActionManager::UpdateActionManager() {
    MoveUpdate();
    RotatinonUpdate();
    SetMoveValue();
}

void HeroActionManager::MoveUpdate() {
    HeroController* h = HeroController::Active;
    const WeaponController* w = HeldWeapon();
    const float dt = engine::Time::deltaTime();
    const int fire = h ? h->FireState : 0;
    const float idle = w ? w->ShootIdleTime : 0;
    // While a weapon with an idle time fires, the timer is refilled each frame. Afterwards it runs
    // down, so the hero stands for ShootIdleTime longer, and the countdown waits as long as the
    // weapon still reports firing.
    if ((fire > 0 && idle > 0) || StandOverTimer > 0) {
        nowSpeed = 0;
        if (fire > 0 && idle > 0)
            StandOverTimer = idle;
        else if (!(w && w->isFiring && idle > 0))
            StandOverTimer = std::max(StandOverTimer - dt, 0.f);
        return;
    }
    const float v = MoveSpeed();
    nowSpeed = v;
    glm::vec3 p = transform()->localPosition();
    if (StageChangeRuns()) {
        // The stage change walk has its own speed and skips the limits, so the hero can leave its
        // line.
        p.x += 3 * dt;
        transform()->setLocalPosition(p);
        return;
    }
    // At a limit the speed slides from v to -v instead of jumping. With v 2, runningAcc 5 and
    // frames of 0.05 s it reads 2, 1, 0, -1, -2, so the hero overshoots a little and comes back.
    if (p.x >= MoveLimitX_max) {
        nowSpeed = Lerp(v, -v, runningVChange);
        isTurningBack = true;
        runningVChange += runningAcc * dt;
        // The walk state flips when the speed reaches or crosses zero, so the legs change
        // direction with the body. Both states are set, which lets StartMove resume the new
        // direction.
        if (Speed_Pre >= 0 && nowSpeed <= 0 && h) h->moveStateNow = h->moveStateBefore = MS::MoveToLeft;
        runningVChange = std::min(runningVChange, 1.f);
    } else if (p.x <= MoveLimitX_min) {
        nowSpeed = Lerp(-v, v, runningVChange);
        isTurningBack = true;
        runningVChange += runningAcc * dt;
        if (Speed_Pre <= 0 && nowSpeed >= 0 && h) h->moveStateNow = h->moveStateBefore = MS::MoveToRight;
        runningVChange = std::min(runningVChange, 1.f);
    } else if (h && h->moveStateNow == MS::MoveToLeft) {
        nowSpeed = -v;
    } else {
        nowSpeed = v;
    }
    Speed_Pre = nowSpeed;
    p.x += dt * nowSpeed;
    transform()->setLocalPosition(p);
    // The turn ends only strictly inside both limits. Until then the progress stays at 1 and holds
    // the full return speed; resetting it earlier would start the reversal again.
    if (p.x > MoveLimitX_min && p.x < MoveLimitX_max) isTurningBack = false;
    if (!isTurningBack) runningVChange = 0;
    if (engine::Transform* m = Model(); m && m != transform()) m->setLocalPosition(glm::vec3(0.f));
}

// TargetDir snaps to the aim, and HeroRoot follows it at a limited turn rate.
void HeroActionManager::RotatinonUpdate() {
    HeroController* h = HeroController::Active;
    if (!h) return;
    engine::Object* dirObj = h->TargetDir.Get();
    engine::Object* rootObj = h->HeroRoot.Get();
    if (!dirObj || !rootObj) return;
    engine::Transform* dir = dirObj->transform();
    engine::Transform* root = rootObj->transform();
    const WeaponController* w = HeldWeapon();
    const bool aimsAtGround = w && (w->aimingMode == WeaponController::AimingMode::Strafe ||
                                    w->aimingMode == WeaponController::AimingMode::TapPos);
    if (EnemyController* e = h->EnemyTarget.Get()) {
        const glm::vec3 a = enemyaim::AimPosition(*e);
        // The point is taken at the root's own height, which keeps the look level.
        dir->LookAt(glm::vec3(a.x, root->position().y, a.z));
    } else if (StageChangeRuns()) {
        dir->setEulerAngles({0, 90, 0});
    } else if (h->TargetPos != glm::vec3(0.f) && aimsAtGround) {
        dir->LookAt(glm::vec3(h->TargetPos.x, root->position().y, h->TargetPos.z));
        dir->setEulerAngles({0, dir->eulerAngles().y, 0});
    } else {
        dir->setRotation(glm::quat(1, 0, 0, 0));
    }
    // Both yaws are compared as signed angles. From 350 towards 20 that is -10 to 20, and one 0.02
    // s frame at 360 degrees per second moves it by 7.2 to -2.8, stored as 357.2. The turn never
    // crosses 180: it goes round by the front.
    const float c = Signed(root->eulerAngles().y);
    const float d = Signed(dir->eulerAngles().y);
    if (c != d) {
        const bool strafeHeld =
            w && w->aimingMode == WeaponController::AimingMode::Strafe && h->FireState == 2;
        const float s = (strafeHeld ? HeroRotateSpeedStrafe : HeroRoteSpeed) * engine::Time::deltaTime();
        float e = d < c ? std::max(c - s, d) : std::min(c + s, d);
        if (e < 0) e += 360;
        root->setEulerAngles({0, e, 0});
        if (engine::ParticleEmitter* arrow = TargetArrowEffect.Get())
            arrow->transform()->setRotation(root->rotation());
        arrowSpeedMultiplier = BaseArrowSpeed * ArrowSpeedShare(root->eulerAngles().y);
        if (engine::ParticleEmitter* arrow = TargetArrowEffect.Get())
            arrow->startSpeed = arrowSpeedMultiplier;
    }
    // The root is left out here, since resetting it would undo the turn just made.
    if (engine::Transform* m = Model(); m && m != transform() && m != root)
        m->setLocalRotation(glm::quat(1, 0, 0, 0));
}

// Folds the yaw into 0..90 degrees from straight ahead, with everything behind counted as 90. A
// yaw of 315 folds to 45 and gives 0.75.
float HeroActionManager::ArrowSpeedShare(float yaw) {
    float m = std::fmod(std::fabs(yaw), 360.f);
    if (m > 90 && m < 270)
        m = 90;
    else if (m >= 270)
        m = 360 - m;
    return Lerp(0.5f, 1.f, (90 - m) / 90);
}

void HeroActionManager::SetMoveValue() {
    HeroController* h = HeroController::Active;
    engine::Animator* a = HeroAnimator.Get();
    const bool flank = PoseTypeNow != PoseType::Front;
    if (StageChangeRuns()) {
        if (h) h->moveStateNow = MS::MoveToRight;
        if (a) a->SetBool("MoveForward", true);
        SetAnimatorValue(flank ? Rifle_LeftForward_f : Handgun_LeftForward_f, 0.6f);
        return;
    }
    // A pose number outside the two known ones keeps the last pose values.
    if (PoseTypeNow != PoseType::Flank && PoseTypeNow != PoseType::Front) return;
    float y = 0;
    if (h && h->HeroRoot) y = h->HeroRoot->transform()->eulerAngles().y;
    const bool running = MoveSpeed() >= SpeedWalkToRun;
    auto forward = [a](bool f) {
        if (a && a->GetBool("MoveForward") != f) a->SetBool("MoveForward", f);
    };
    const MS state = h ? h->moveStateNow : MS::Idile;
    if (nowSpeed == 0) {
        SetAnimatorValue(flank ? Rifle_Stand_f : Handgun_Stand_f, 0);
    } else if (state == MS::MoveToRight) {
        if (running) {
            // A yaw up to 180 counts as facing right, so walking right is then forward and
            // otherwise backward. The left walk mirrors this, and straight ahead (0) counts as
            // backward there.
            forward(y <= 180);
            SetAnimatorValue(y <= 180 ? (flank ? Rifle_RightForward_f : Handgun_RightForward_f)
                                      : (flank ? Rifle_RightBack_f : Handgun_RightBack_f),
                             0.6f);
        } else {
            forward(y <= 180);
            SetAnimatorValue(flank ? Rifle_RightWalk_f : Handgun_RightWalk_f, 0.6f);
        }
    } else if (state == MS::MoveToLeft) {
        if (running) {
            forward(y > 180);
            SetAnimatorValue(y > 180 ? (flank ? Rifle_LeftForward_f : Handgun_LeftForward_f)
                                     : (flank ? Rifle_LeftBack_f : Handgun_LeftBack_f),
                             0.6f);
        } else {
            forward(y > 180);
            SetAnimatorValue(flank ? Rifle_LeftWalk_f : Handgun_LeftWalk_f, 0.6f);
        }
    }
}

void HeroActionManager::SetAnimatorValue(const Pose& fArray, float speed) {
    engine::Animator* a = HeroAnimator.Get();
    HeroController* h = HeroController::Active;
    if (StageChangeRuns()) {
        if (a) a->SetInteger("MoveDir", 1);
    } else {
        if (a) a->SetInteger("MoveDir", h ? int(h->moveStateNow) : 0);
        // Outside a stage change the passed speed only tells standing from moving; the real value
        // follows from the move speed.
        if (speed > 0) speed = MoveSpeed() >= SpeedWalkToRun ? 0.6f : 0.3f;
    }
    if (a) a->SetFloat("Speed_f", speed);
    // This order must match the entries of Pose, where the body's vertical value comes before its
    // horizontal one.
    float* values[4] = {&Head_Horizontal_f, &Head_Vertical_f, &Body_Vertical_f, &Body_Horizontal_f};
    const char* names[4] = {"Head_Horizontal_f", "Head_Vertical_f", "Body_Vertical_f", "Body_Horizontal_f"};
    const float step = PoseChangeSpeedRatio * engine::Time::deltaTime();
    for (int i = 0; i < 4; ++i) {
        float& v = *values[i];
        const float t = fArray[size_t(i)];
        if (v == t) continue;
        // Each value moves by at most one step and lands exactly on its target, so the equality
        // test above ends the writes. Going from -0.3 to 0.6 at a ratio of 2 takes 0.45 s.
        v = v < t ? std::min(v + step, t) : std::max(v - step, t);
        if (a) a->SetFloat(names[i], v);
    }
}

// Puts the hero one unit outside the left limit, at -5.5 by default, and turns it at once without
// the turn rate. The left limit's reversal then walks it back in.
void HeroActionManager::ResetPosition() {
    HeroController* h = HeroController::Active;
    if (h && h->TargetDir) h->TargetDir->transform()->setEulerAngles({0, 90, 0});
    if (h && h->HeroRoot && h->TargetDir)
        h->HeroRoot->transform()->setRotation(h->TargetDir->transform()->rotation());
    glm::vec3 p = transform()->localPosition();
    p.x = MoveLimitX_min - 1;
    transform()->setLocalPosition(p);
    if (engine::Transform* m = Model(); m && m != transform()) m->setLocalPosition(glm::vec3(0.f));
}

void HeroActionManager::PlayFireAnimation() {
    if (engine::Animator* a = HeroAnimator.Get()) a->SetTrigger("Shoot_t");
}

void HeroActionManager::PlayReloadAnimation() {
    if (engine::Animator* a = HeroAnimator.Get()) {
        // The trigger starts the reload, and the bool stays set until ReloadOver or a weapon
        // change clears it.
        a->SetTrigger("Reload_t");
        a->SetBool("Reload_b", true);
    }
}

void HeroActionManager::ReloadOver() {
    if (engine::Animator* a = HeroAnimator.Get()) a->SetBool("Reload_b", false);
}

void HeroActionManager::SetArrowEffect(bool b) {
    if (engine::ParticleEmitter* arrow = TargetArrowEffect.Get())
        if (arrow->emitting != b) arrow->emitting = b;
}

REGISTER_COMPONENT(HeroActionManager, FIELD(turnBackDuration), FIELD(MoveLimitX_min), FIELD(MoveLimitX_max),
                   FIELD(TargetArrowEffect));
