/*
 * Grades a press by the time since the last shot against the aim time in force, and turns the
 * weapon to its target. ClickCanFire stores the aim time still missing, and _scatteringAngle and
 * CheckBulletPath judge the shot by that value, so it has to run before them. For weapon 36 a kill
 * bonus waits in DamgeAddByKill until GetDamageFixRatio spends it or a reset or weapon change
 * drops it.
 */
#include "weapons/SniperRifleController.h"

#include <algorithm>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "enemies/EnemyController.h"
#include "enemies/Equip_Enemy.h"
#include "engine/core/Time.h"
#include "hero/EnemyRef.h"
#include "projectiles/ProjectileBase.h"
#include "ui/SightBead_Sniper.h"
#include "weapons/WeaponOffsetController.h"

namespace {
constexpr float kShortestAim = 0.1f;
constexpr int kKillBonusWeapon = 36;

glm::quat TowardsOrIdentity(const glm::vec3& d) {
    // A zero vector cannot be normalised, so a target right at the muzzle gives no turn.
    if (glm::length(d) <= 1e-6f) return glm::quat(1, 0, 0, 0);
    return engine::Transform::LookRotation(glm::normalize(d));
}
}  // namespace

float SniperRifleController::_AimTimeMax() const {
    if (!IsHero()) return AimTimeMax;
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    const double b = AttClass::GetBuffAtt(WeaponAtt::SpecValue1, WeaponID(), nullptr);
    // The two reductions multiply rather than add: 1.6 s with s1 = 20 and b = 10 gives 1.6 * 0.8 *
    // 0.9 = 1.152 s. The floor below keeps a reduction of 100 percent from leaving no aim time.
    const float t = float(AimTimeMax * (100 - s1) / 100 * (100 - b) / 100);
    return std::max(t, kShortestAim);
}

bool SniperRifleController::AimOver() const {
    return _AimTimeMax() <= engine::Time::time() - timeOfLastShot;
}

// With an aim time of 1.6 s, a press after 0.4 s is refused (the limit is 0.48 s), one after 1.0 s
// fires with 0.6 s missing, and one after 1.6 s is exact. A refusal leaves the stored value as it
// was.
bool SniperRifleController::ClickCanFire() const {
    const float e = engine::Time::time() - timeOfLastShot;
    const float T = _AimTimeMax();
    if (e >= T) {
        TimeBeforFireInterval_Sniper = 0;
        return true;
    }
    if (e >= 0.3f * T) {
        TimeBeforFireInterval_Sniper = T - e;
        return true;
    }
    return false;
}

float SniperRifleController::_scatteringAngle() const {
    if (TimeBeforFireInterval_Sniper <= 0) return 0;
    // 0.6 s missing of 1.6 s gives 0.375 * 5 + 10 = 11.875 degrees. The angle does not fade out
    // towards full aim but drops from about 10 straight to 0.
    return TimeBeforFireInterval_Sniper / _AimTimeMax() * 5 + 10;
}

void SniperRifleController::WeaponUpdate() {
    const float T = _AimTimeMax();
    // Guards the division below; only an owner other than the hero can have an aim time of 0,
    // since the hero's has a floor.
    if (T == 0) return;
    engine::Object* bead = SightBeadObj.Get();
    auto* sniper = bead ? bead->GetComponent<SightBead_Sniper>() : nullptr;
    if (sniper) sniper->SetSniperSightBead((engine::Time::time() - timeOfLastShot) / T);
}

void SniperRifleController::SetTargetingRotation() {
    glm::quat rot(1, 0, 0, 0);
    const glm::vec3 muzzle = MuzzlePosition();
    if (engine::Object* target = TargetObj.Get()) {
        const EnemyController* e = target->GetComponentInChildren<EnemyController>();
        if (const auto* part = dynamic_cast<const Equip_Enemy*>(e))
            e = part->GetOwner();  // armour stands for its wearer
        if (e) {
            const glm::vec3 aim = enemyaim::AimPosition(*e);
            const float height = enemyaim::Position(*e).y;
            // Heights between -0.2 and 0.1 count as grounded. Taking the muzzle's height for the
            // aim point then removes the pitch from the direction.
            const bool offGround = height >= 0.1f || height <= -0.2f;
            rot = TowardsOrIdentity((offGround ? aim : glm::vec3(aim.x, muzzle.y, aim.z)) - muzzle);
        } else {
            // A target without an enemy component is aimed at by its own position, pitch included.
            rot = TowardsOrIdentity(target->transform()->position() - muzzle);
        }
    }
    const WeaponOffsetController* o = offsetCtrl.Get();
    // The offset stands on the right, so it turns within the aimed frame and not about the world's
    // axes.
    targetingRotation = o ? rot * o->aimingOffsetCurrent : rot;
}

bool SniperRifleController::CheckBulletPath() {
    if (WeaponID() != kKillBonusWeapon) return false;
    return SetValue(int(WeaponAtt::SpecValue1)) > 0 && TimeBeforFireInterval_Sniper <= 0;
}

ShotAdjust SniperRifleController::KindShotAdjust(bool BulletFlag) const {
    ShotAdjust a;
    if (WeaponID() == kKillBonusWeapon && BulletFlag)
        a.AttAdds.emplace_back(WeaponAtt::HeadShot_Rate, SetValue(int(WeaponAtt::SpecValue1)));
    return a;
}

void SniperRifleController::GetDamageFixRatio(engine::Object* /*OBJ*/, bool /*BulletFlag*/) {
    // Set back first, so that the bonus of an earlier shot does not stay in force; a bonus of 50
    // then gives 1.5 once.
    DamageFixRatio = 1;
    if (WeaponID() != kKillBonusWeapon || DamgeAddByKill <= 0) return;
    DamageFixRatio = 1 + DamgeAddByKill / 100;
    DamgeAddByKill = 0;  // the bonus serves one shot
}

void SniperRifleController::ResetValue() {
    WeaponController::ResetValue();
    DamgeAddByKill = 0;
}

void SniperRifleController::ReloadWhenChangeWeaponDoSth() {
    DamgeAddByKill = 0;
}

REGISTER_COMPONENT(SniperRifleController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringYCoe), FIELD(aimingHighAngle),
                   FIELD(gaussianDistribution), FIELD(maxHitEffects), FIELD(isEfxRespective),
                   FIELD(FireStepDefault), FIELD(FireStepMax), FIELD(ClearFireStepTimeMax),
                   FIELD(minHitInterval), FIELD(AimTimeMax));
