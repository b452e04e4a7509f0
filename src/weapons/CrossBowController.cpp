/*
 * Fires the normal bolt through the base class, then sends extra bolts, each at a different enemy
 * from the list GetMoreEnemy returns. GetMoreEnemy is virtual, so a derived gun changes who can be
 * hit without touching the firing loop. The combo stacks in DamageCombo feed both the charge speed
 * and the damage set-up of the extra bolts.
 */
#include "weapons/CrossBowController.h"

#include <cmath>

#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "projectiles/Bullet.h"

// SpecValue1 is a percentage per combo stack and SpecValue2 caps the stacks, with its fraction
// dropped. With SpecValue1 = 10, SpecValue2 = 5.5 and 8 stacks, n becomes 5 and the result is 1.5.
// Without SpecValue1 the factor is a neutral 1.
float CrossBowController::_ChargeSpeedUp_Combo() const {
    const double s1 = SetValue(int(WeaponAtt::SpecValue1));
    if (s1 <= 0) return 1;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    double n = DamageCombo;
    if (s2 < n) n = std::trunc(s2);
    return float(s1 * 0.01 * n + 1);
}

std::vector<engine::Handle<EnemyController>> CrossBowController::GetMoreEnemy() {
    std::vector<engine::Handle<EnemyController>> out;
    // Without an active hero the list stays empty, which simply means no extra bolts.
    if (!HeroController::Active) return out;
    for (const auto& h : HeroController::Active->GetEnemyTargetList())
        if (h) out.push_back(h);
    return out;
}

bool CrossBowController::BulletInitialize(const glm::vec3& volleyPosOffset,
                                          const glm::quat& volleyAngleOffset, int ChargeStepIndex) {
    (void)WeaponController::BulletInitialize(volleyPosOffset, volleyAngleOffset, ChargeStepIndex);
    // The fraction is dropped, so 2.9 gives two extra bolts, and zero or less gives none.
    const double s3 = SetValue(int(WeaponAtt::SpecValue3));
    const int count = s3 > 0 ? int(std::trunc(s3)) : 0;
    std::vector<engine::Handle<EnemyController>> L = GetMoreEnemy();
    std::string path = ShotPath(ChargeStepIndex);
    for (int fired = 0; count > 0 && fired < count; ++fired) {
        // A bolt fired earlier may have ended one of them.
        std::erase_if(L, [](const engine::Handle<EnemyController>& h) { return !h; });
        // Fewer enemies than bolts ends the volley early: a count of 3 with two enemies fires two.
        if (L.empty()) break;
        const int i = GetClosestEnemy(L);
        const glm::quat rot = SetTargetingRotation(L[size_t(i)].Get());
        engine::Object* obj =
            path.empty() || path == "null" ? nullptr : ObjectPool::LoadFromResources(path, true);
        if (!obj) return false;
        obj->transform()->setPosition(MuzzlePosition() + volleyPosOffset);
        obj->transform()->setRotation(rot);
        auto* bolt = obj->GetComponent<Bullet>();
        if (!bolt) {
            ObjectPool::PutIntoPool(obj);  // a template without a bolt: no extra shot
        } else {
            bolt->ResetProjectile();
            bolt->initialSpeed = initialSpeed;
            bolt->bulletLifeTime = projectileLifeTime;
            bolt->scatteringAngle = _scatteringAngle();
            bolt->volleyAngleOffset = volleyAngleOffset;
            bolt->muzzleDir = rot;
            bolt->scatteringYCoe = scatteringYCoe;
            bolt->aimingHighAngle = aimingHighAngle;
            bolt->gaussianDistribution = gaussianDistribution;
            bolt->WeaponAttInfoNow = WeaponAttInfoNow;
            // GetDamageFixRatio leaves its result in DamageFixRatio, so it must run before the
            // copy on the next line.
            GetDamageFixRatio(obj, false);
            bolt->damageFixRatio = DamageFixRatio;
            bolt->ownerType = WeaponOwnerType;
            obj->transform()->setRotation(obj->transform()->rotation() * volleyAngleOffset);
            bolt->Weapon = gameObject();
            // The extra bolts take none of the kind's own shot changes.
            if (WeaponAttInfoNow)
                bolt->ProjectileInitialize(*WeaponAttInfoNow, DamageRate, DamageCombo, WeaponAttack);
        }
        // Dropping the enemy just handled keeps a second bolt from going to it. The index still
        // fits because L has not changed since GetClosestEnemy chose from it.
        L.erase(L.begin() + i);
    }
    return false;
}

REGISTER_COMPONENT(CrossBowController, FIELD(muzzlePoint), FIELD(initialSpeed), FIELD(projectileLifeTime),
                   FIELD(defaultBurstInterval), FIELD(clickBurstInterval), FIELD(burstLength),
                   FIELD(scatteringAngle), FIELD(scatteringAngleAdd), FIELD(FireCountMax),
                   FIELD(scatteringYCoe), FIELD(aimingHighAngle), FIELD(gaussianDistribution),
                   FIELD(maxHitEffects), FIELD(minHitInterval));
