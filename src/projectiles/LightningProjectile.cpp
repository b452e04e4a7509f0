/*
 * Plays a pulse out as one ray instead of a flight. The update half of the fixed step picks an end
 * point, casts the ray and reports the result to the weapon and its beam; the late half then deals
 * the damage, with the stack count feeding FixDamage. Two one-shot flags link the halves:
 * isReadyToCheck lets the ray be cast and isReadyToHit lets the strike follow. ResetProjectile has
 * to arm the first again before a pooled pulse can work.
 */
#include "projectiles/LightningProjectile.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "battle/RoadBlockGroup.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/EnemyRef.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/Lightning.h"
#include "weapons/LightningEmitterController.h"

namespace {

// Both the road block change in LightningHit and the buff in HitEndDosomething apply to this
// weapon id alone.
constexpr int kHealingWeaponID = 37;
constexpr int kStruckBuffID = 101001;
// A target whose z lies beyond this is not aimed at.
constexpr float kFarthestTargetZ = 41;
constexpr float kRayWithoutTarget = 33;

}  // namespace

// When weaponObj is gone the last controller found is returned as it is, possibly null, so callers
// have to check the result.
LightningEmitterController* LightningProjectile::Weapon() {
    LightningEmitterController* w = wC.Get();
    engine::Object* owner = weaponObj.Get();
    if ((!w || w->gameObject() != owner) && owner) {
        wC = owner->GetComponent<LightningEmitterController>();
        w = wC.Get();
    }
    return w;
}

void LightningProjectile::ProjectileStart() {
    ProjectileBase::ProjectileStart();
    if (engine::Object* owner = weaponObj.Get()) wC = owner->GetComponent<LightningEmitterController>();
}

void LightningProjectile::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    isReadyToHit = false;
    isReadyToCheck = true;
}

// hitObj has to be cleared here: CheckRay leaves it alone on a miss, so a reused pulse could
// otherwise strike the object of its last life. With both flags down nothing is cast or struck
// until ResetProjectile.
void LightningProjectile::HideProjectile() {
    ProjectileBase::HideProjectile();
    _hideTime = 0;
    emitPos = endPos = hitPos = glm::vec3(0.f);
    targetObj = nullptr;
    hitObj = nullptr;
    nextHitTime = 0;
    isReadyToHit = isReadyToCheck = false;
    stacksNum = 0;
}

void LightningProjectile::UpdateProjectile(float DeltaTime) {
    ProjectileBase::UpdateProjectile(DeltaTime);
    if (isHide) return;  // removed at a map switch
    LightningProjectileUpdate(DeltaTime);
}

void LightningProjectile::LightningProjectileUpdate(float DeltaTime) {
    _hideTime += DeltaTime;
    if (_hideTime >= hideTime) {
        HideProjectile();
        return;
    }
    if (!isReadyToCheck) return;
    isReadyToCheck = false;

    engine::Object* target = targetObj.Get();
    // Without a usable target the ray goes straight ahead along z and can still strike whatever
    // lies on it.
    if (target && !IsEnemyDead(target) && target->transform()->position().z <= kFarthestTargetZ) {
        const EnemyController* e = GetEnemyController(target);
        endPos = e ? enemyaim::AimPosition(*e) : target->transform()->position();
    } else {
        endPos = emitPos + glm::vec3(0, 0, 1) * kRayWithoutTarget;
    }
    CheckRay(emitPos, endPos);
    if (hitObj.Get()) {
        // The target becomes what the ray met first, which can be an obstacle or another enemy in
        // front of the one aimed at.
        endPos = hitPos;
        targetObj = hitObj;
    } else {
        // Nothing on the ray: the pulse strikes nothing, and the stacks restart with no object.
        targetObj = nullptr;
    }

    LightningEmitterController* w = Weapon();
    if (w) {
        stacksNum = w->StacksCheck(targetObj.Get(), engine::Time::time());
        w->targetObj = targetObj;
        w->hitPos = hitPos;
        if (engine::Object* muzzle = w->MuzzleObj.Get())
            if (auto* beam = muzzle->GetComponent<Lightning>()) {
                beam->isActive = true;
                // Each pulse puts the beam back to its start step; after a miss EndObj is null.
                beam->Step = 0;
                beam->EndObj = targetObj;
            }
    }
    isReadyToHit = true;
    // Set to the current time, so the time test in LightningHit already passes in the late half of
    // this step.
    nextHitTime = engine::Time::time();
}

void LightningProjectile::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    LightningHit();
}

void LightningProjectile::LightningHit() {
    if (!isReadyToHit || engine::Time::time() < nextHitTime) return;
    // Lowered before the checks below, so a pulse whose target has died since the ray does not try
    // again.
    isReadyToHit = false;
    engine::Object* struck = hitObj.Get();
    if (!struck || IsEnemyDead(struck)) return;
    TargetedHit(struck);
    if (!struck->CompareTag("Enemy")) return;
    const WeaponData* row = projectileAttInfo.weaponData;
    const double s3 = S(WeaponAtt::SpecValue3);
    if (s3 <= 0 || !row || row->m_ID != kHealingWeaponID || ownerType != OwnerType::Hero) return;
    // n is the stack count, capped at SpecValue4 but never below 1. With SpecValue3 at 2,
    // SpecValue4 at 3 and 5 stacks, n is 3 and the change is 2 * 3 / 100, or 6% of RoadBlockHpMax.
    int n = stacksNum;
    const int cap = int(std::trunc(S(WeaponAtt::SpecValue4)));
    if (cap < n) n = cap;
    if (n < 2) n = 1;
    RoadBlockGroup::ChangeRoadBlockHp(s3 * n / 100 * RoadBlockGroup::RoadBlockHpMax);
}

// Writes hitPos and hitObj together, or leaves both untouched when nothing matches. An obstacle is
// stored as the collider's own object, an enemy as the object of its controller.
void LightningProjectile::CheckRay(const glm::vec3& startPos, const glm::vec3& endPos) {
    const glm::vec3 d = endPos - startPos;
    const float length = glm::length(d);
    // A zero length has no direction and would divide by zero below. The ray ends at endPos, so
    // colliders behind that point are not found.
    if (length <= 0) return;
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(startPos, d / length, length);
    // The sort has to come first: HitOnce keeps the first hit of each owner, which is then the
    // nearest.
    HitsSort(hits);
    for (const engine::RaycastHit& h : HitOnce(hits)) {
        engine::Transform* t = h.transform();
        if (t->gameObject()->CompareTag("Obstacle")) {
            hitPos = h.point;
            hitObj = t->gameObject();
            return;
        }
        if (t->gameObject()->CompareTag("Enemy")) {
            hitPos = h.point;
            hitObj = HitObj(t);
            return;
        }
    }
}

// Exchange sort, nearest first: distances 9, 4, 6 become 4, 9, 6 after the first pass and 4, 6, 9
// after the second.
void LightningProjectile::HitsSort(std::vector<engine::RaycastHit>& hits) {
    for (size_t i = 0; i < hits.size(); ++i)
        for (size_t j = i + 1; j < hits.size(); ++j)
            if (hits[j].distance < hits[i].distance) std::swap(hits[i], hits[j]);
}

// A body with several colliders on the ray counts once. Hits for which HitObj finds no owner drop
// out here too, so the caller sees only resolved ones.
std::vector<engine::RaycastHit> LightningProjectile::HitOnce(const std::vector<engine::RaycastHit>& hits) {
    std::vector<engine::RaycastHit> kept;
    std::vector<engine::Object*> owners;
    for (const engine::RaycastHit& h : hits) {
        engine::Object* o = h.transform() ? HitObj(h.transform()) : nullptr;
        if (!o) continue;
        bool seen = false;
        for (engine::Object* p : owners) seen = seen || p == o;
        if (seen) continue;
        owners.push_back(o);
        kept.push_back(h);
    }
    return kept;
}

// TargetedHit plays this sound itself only for obstacles, so the overrides below add it for
// enemies.
void LightningProjectile::PlayNoArmourSfx() {
    if (const WeaponData* row = projectileAttInfo.weaponData) PlaySFXByType(row->m_HitNoAmorSfx, false);
}

void LightningProjectile::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitDrone(Obj, t, p);
    PlayNoArmourSfx();
}

void LightningProjectile::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitTank(Obj, t, p);
    PlayNoArmourSfx();
}

void LightningProjectile::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p,
                                     RagdollBodyPart* bcs, const glm::vec3& dir) {
    ProjectileBase::HitRagdoll(Obj, t, p, bcs, dir);
    PlayNoArmourSfx();
}

double LightningProjectile::FixDamage(double Damage, DamageTarget* Obj) {
    const double d = ProjectileBase::FixDamage(Damage, Obj);
    const int perStack = stacksDamageAdd + int(std::trunc(S(WeaponAtt::SpecValue1)));
    // The first stack adds nothing and each further one adds perStack percent. With
    // stacksDamageAdd 5, SpecValue1 3 and 4 stacks, 100 becomes 100 + 100 * 8 * 3 / 100 = 124.
    return d + d * perStack * (stacksNum - 1) / 100;
}

int LightningProjectile::HitEndDosomething(int result, DamageTarget* enemyController) {
    const int r = ProjectileBase::HitEndDosomething(result, enemyController);
    // ProjectileBase::Ragdoll treats results from 2 up as lethal, so the buff is left off a target
    // that the hit killed.
    if (r <= 1 && WeaponID() == kHealingWeaponID && enemyController) enemyController->AddBuff(kStruckBuffID);
    return r;
}

REGISTER_COMPONENT(LightningProjectile,
                   ::engine::MakeField("damageType", static_cast<DamageType LightningProjectile::*>(
                                                         &LightningProjectile::damageType)),
                   FIELD(hideTime), FIELD(stacksDamageAdd));
