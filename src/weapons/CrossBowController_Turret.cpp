/*
 * Adapts the crossbow to a turret by overriding the hooks that the inherited firing code calls.
 * GetMoreEnemy replaces the hero's target list with a search of BattleManager::enemys, filtered by
 * angle, field width and turret range. The range comes from the turret's level row, reached
 * through the TurretWeaponController on the same object.
 */
#include "weapons/CrossBowController_Turret.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
#include "data/TurretData.h"
#include "engine/core/Transform.h"
#include "hero/EnemyRef.h"
#include "projectiles/ProjectileBase.h"
#include "weapons/WeaponController_Turret.h"

void CrossBowController_Turret::GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) {
    // The base ratio is worked out first, and the turret factor is then applied to the gun that
    // holds it.
    WeaponController::GetDamageFixRatio(OBJ, BulletFlag);
    turretshot::ApplyDamageFactor(*this);
}

ShotAdjust CrossBowController_Turret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

void CrossBowController_Turret::ResetValue() {
    CrossBowController::ResetValue();
    // Drops the targets of the last shot, so none of them outlives a reset.
    TempEnemyController.clear();
}

TurretWeaponController* CrossBowController_Turret::GetTurretWeaponController() const {
    return gameObject()->GetComponent<TurretWeaponController>();
}

// Height is ignored: a = (0, 0, 1) and b = (1, 5, 1) are 45 degrees apart and pass with maxAngle
// 90. The clamp matters because rounding can push the cosine just past 1, where acos gives NaN and
// the comparison would fail.
bool CrossBowController_Turret::IsAngleValid(const glm::vec3& a, const glm::vec3& b) const {
    const glm::vec3 fa(a.x, 0, a.z), fb(b.x, 0, b.z);
    const float la = glm::length(fa), lb = glm::length(fb);
    if (la <= 0 || lb <= 0) return true;  // no direction to be off from
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(fa, fb) / (la * lb), -1.f, 1.f)));
    return angle <= maxAngle;
}

std::vector<engine::Handle<EnemyController>> CrossBowController_Turret::GetMoreEnemy() {
    // Cleared before the early returns, so a search that cannot run leaves no targets from the
    // shot before.
    TempEnemyController.clear();
    std::vector<engine::Handle<EnemyController>> out;
    const TurretWeaponController* trigger = GetTurretWeaponController();
    engine::Object* target = TargetObj.Get();
    // Without its trigger, level row or target the turret has no area to look in.
    if (!trigger || !target) return out;
    const int id = trigger->TurretID();
    const TurretData* level = TurretWeaponBase::LevelRowOf(id, trigger->TurretLevel());
    if (!level) return out;
    const int T = level->m_AttackRangeType;
    // A range of 3 with a skill bonus of 1 gives R = (3 + 1 + 1) * 2 = 10.
    const float R = float((level->m_AttackRange + TurretWeaponBase::GetSkillAddArea(id) + 1) * 2);
    const glm::vec3 muzzle = MuzzlePosition();
    // Angles are measured from the muzzle, while the distances below start at the turret's own
    // position.
    const glm::vec3 u = target->transform()->position() - muzzle;
    const glm::vec3 self = transform()->position();
    for (EnemyController* e : BattleManager::enemys) {
        // The current target is left out because the extra bolts are meant for other enemies.
        if (!e || enemyaim::IsDead(*e) || enemyaim::Object(e) == target) continue;
        const glm::vec3 p = enemyaim::Position(*e);
        if (!IsAngleValid(u, p - muzzle)) continue;
        // Enemies exactly at x = -6 or 6 still count.
        if (p.x < -6 || p.x > 6) continue;
        const float dx = p.x - self.x, dz = p.z - self.z;
        const auto reach = TurretWeaponBase::Reach(T, R, dx, dz, std::sqrt(dx * dx + dz * dz));
        // An empty reach means no hit on the area, so it is tested before its value is read.
        if (reach && *reach <= R) {
            TempEnemyController.emplace_back(e);
            out.emplace_back(e);
        }
    }
    return out;
}

REGISTER_COMPONENT(CrossBowController_Turret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(maxAngle));
