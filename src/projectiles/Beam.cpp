/*
 * Fires a beam shot as a delayed area query rather than a moving projectile. The first
 * UpdateProjectile places a box checker, which some frames later fills targets and isChecked; the
 * next LateUpdateProjectile sees that and starts one HitDelay coroutine for each target, ending in
 * StrikeNow. The latches isAlreadyChecked and isHit keep both stages to one run per shot until
 * ProjectileInitialize clears them. TargetEnemy carries the struck enemy from the hit hooks back
 * to StrikeNow for the impact sound.
 */
#include "projectiles/Beam.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Box_Beam.h"
#include "projectiles/DamageTarget.h"
#include "ui/BattleCameraShake.h"

namespace {
constexpr int kBonusWeaponID = 28;  // critical bonus on step 2, bonus against the wounded
constexpr int kUpliftWeaponID = 40;
const glm::vec3 kUp(0, 1, 0);
}  // namespace

// --- Life cycle ---

void Beam::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                                double EnemyAttack, const ShotAdjust& adjust) {
    ProjectileBase::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    // A reused beam still has the last shot's latches set, so they are cleared here; ChargeStep is
    // put back to 1 in ResetProjectile instead.
    isAlreadyChecked = isHit = isChecked = false;
    targets.clear();
    TargetEnemy.Reset();
}

void Beam::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    TargetEnemy.Reset();
    ChargeStep = 1;
}

void Beam::HideProjectile() {
    ProjectileBase::HideProjectile();
    targets.clear();
    TargetEnemy.Reset();
}

void Beam::UpdateProjectile(float DeltaTime) {
    ProjectileBase::UpdateProjectile(DeltaTime);
    if (isHide) return;  // removed at a map switch
    BeamUpdate();
}

void Beam::BeamUpdate() {
    if (isAlreadyChecked) return;
    BeamCheck();
    isAlreadyChecked = true;
}

void Beam::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    BeamHit();
}

// --- Checking and hitting ---

void Beam::BeamCheck() {
    engine::Object* obj = ObjectPool::LoadFromResources(kCheckerPath, true);
    areaChecker = obj;
    if (!obj) return;
    // The box's floor lies at the checker's origin, so the checker is lowered by the emission
    // height: with the beam at y 1.5 and emitPos.y 1.5, a level, unscaled box covers y 0 to 4.
    obj->transform()->setPosition(transform()->position() - glm::vec3(0, emitPos.y, 0));
    obj->transform()->setRotation(transform()->rotation());
    auto* checker = obj->GetComponent<Area_Checker_Box_Beam>();
    if (!checker) return;  // no box: the beam finds nothing
    checker->ResetChecker();
    checker->areaCheckObj = gameObject();
    // InitChecker sizes the collider from these two, so they have to be set first.
    checker->areaWidth = areaWidth;
    checker->areaLength = areaLength;
    checker->InitChecker(ownerType);
}

void Beam::BeamHit() {
    if (!isChecked || isHit) return;
    // isChecked stays true after the hand-over, so without this latch the next late update would
    // strike the targets again.
    isHit = true;
    for (const auto& target : targets) StartCoroutine(HitDelay(target, engine::Random::Range(0.02f, 0.05f)));
    StartCoroutine(HideProjectileDelay(2));
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(ShakeValue);
        shake->Shake(0);
    }
}

// The handle is taken by value, so the coroutine keeps its own copy even if the list is cleared;
// the target may die or be destroyed during the wait and is looked up again afterwards.
engine::Routine Beam::HitDelay(engine::Handle<engine::Object> target, float rndTime) {
    co_await engine::WaitForSeconds{rndTime};
    engine::Object* t = target.Get();
    if (!t || IsEnemyDead(t)) co_return;
    StrikeNow(t);
}

void Beam::StrikeNow(engine::Object* target) {
    const std::vector<engine::Collider*> colliders = target->GetComponentsInChildren<engine::Collider>(true);
    // The checker found the target by a collider; one that lost them all is struck where it stands.
    const glm::vec3 p = colliders.empty() ? target->transform()->position() : ClosestPoint(colliders);
    engine::Object* effect = hitEffectPath.empty() || hitEffectPath == "null"
                                 ? nullptr
                                 : ObjectPool::LoadFromResources(hitEffectPath, true);
    const glm::vec3 o = transform()->position();
    const glm::vec3 d = transform()->forward();
    if (effect) {
        effect->transform()->setPosition(p);
        // Turns the effect's up axis back along the beam, towards the shooter.
        effect->transform()->setRotation(glm::rotation(kUp, -d));
    }
    engine::Object* aim = TargetAimPoint(target);
    glm::vec3 dir = kUp;
    if (aim) {
        const glm::vec3 v = aim->transform()->position() - o;
        // Normalizing a zero vector gives NaN, so an aim point right at the beam's origin keeps
        // the upward direction.
        if (glm::length(v) > 0) dir = glm::normalize(v);
    }
    if (target->CompareTag("Enemy")) {
        if (aim) HitAny(aim->transform(), dir, glm::vec3(0.0f));
    } else if (ObstacleTagged(target)) {
        // With o (0, 1, 0), d (0, 0, 1) and p (0.8, 0, 12) the dot product is 12 and q is (0, 1,
        // 12).
        const glm::vec3 q = o + glm::dot(p - o, d) * d;  // the axis point level with p
        if (effect) effect->transform()->setPosition(q);
        HitEnemy(target, damageType, q);
        TargetEnemy = GetEnemyController(target);
    }
    if (EnemyController* e = TargetEnemy.Get()) PlayImpactSfx(e);
}

engine::Routine Beam::HideProjectileDelay(float t) {
    co_await engine::WaitForSeconds{t};
    HideProjectile();
}

float Beam::RayToColliderDistance(const glm::vec3& origin, const glm::vec3& dir,
                                  const engine::Collider& col) const {
    // dir must have unit length, as the projection does not divide by it. For origin (0, 1, 0),
    // dir (0, 0, 1) and c (3, 1, 4) the axis point is (0, 1, 4) and the result 3.
    const glm::vec3 c = col.ClosestPoint(origin);
    // Measured from the origin, so a beam fired off the world's origin picks the same collider.
    const glm::vec3 onAxis = origin + glm::dot(c - origin, dir) * dir;
    return glm::length(c - onAxis);
}

glm::vec3 Beam::ClosestPoint(const std::vector<engine::Collider*>& colliders) const {
    const glm::vec3 o = transform()->position();
    const glm::vec3 d = transform()->forward();
    const engine::Collider* best = nullptr;
    float bestValue = 0;
    for (const engine::Collider* c : colliders) {
        if (!c) continue;
        const float v = RayToColliderDistance(o, d, *c);
        if (!best || v < bestValue) {
            best = c;
            bestValue = v;
        }
    }
    return best ? best->ClosestPoint(o) : o;
}

// --- Hit hooks ---

void Beam::HitDrone(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitDrone(Obj, t, p);
    TargetEnemy = GetEnemyController(Obj);
}

void Beam::HitTank(engine::Object* Obj, DamageType t, const glm::vec3& p) {
    ProjectileBase::HitTank(Obj, t, p);
    TargetEnemy = GetEnemyController(Obj);
}

void Beam::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& p, RagdollBodyPart* bcs,
                      const glm::vec3& dir) {
    ProjectileBase::HitRagdoll(Obj, t, p, bcs, dir);
    TargetEnemy = GetEnemyController(Obj);
}

float Beam::FixCrit() {
    float c = ProjectileBase::FixCrit();
    const float s2 = float(S(WeaponAtt::SpecValue2));
    if (WeaponID() == kBonusWeaponID && ChargeStep == 2 && s2 > 0) c += s2;
    return c;
}

double Beam::FixDamageByBuff(double Damage, DamageTarget* enemyController, DamageType type) {
    const double v = ProjectileBase::FixDamageByBuff(Damage, enemyController, type);
    const EnemyController* e = enemyController ? enemyController->controller() : nullptr;
    const double s1 = S(WeaponAtt::SpecValue1);
    if (!e || WeaponID() != kBonusWeaponID || !(s1 > 0) || !(e->Hp_Max > 0)) return v;
    // At 25 of 100 Hp the missing share is 0.75, so damage 200 with SpecValue1 at 0.4 becomes 200
    // + 200 * 0.75 * 0.4 = 260.
    const float missing = float(1 - e->Hp / e->Hp_Max);
    return v + v * double(missing) * s1;
}

glm::vec3 Beam::GetForceDir(const glm::vec3& D, float Fix) {
    if (WeaponID() != kUpliftWeaponID) return ProjectileBase::GetForceDir(D, Fix);
    const float w = projectileAttInfo.weaponData ? float(projectileAttInfo.weaponData->m_ForceWhenHit) : 0.0f;
    const float u1 = engine::Random::Range(0.05f, 0.12f);
    const float u2 = engine::Random::Range(13.0f, 20.0f);
    // Fix scales the push along D once but the lift twice: with u2 at 15 the lift is 3 at Fix 1
    // and 12 at Fix 2. The weapon's force does not affect the lift.
    return (D * w * u1 + kUp * u2 * Fix) * 0.2f * Fix;
}

// damageType is inherited, so its member pointer has the base's class type and is cast to Beam's.
REGISTER_COMPONENT(Beam,
                   ::engine::MakeField("damageType", static_cast<DamageType Beam::*>(&Beam::damageType)),
                   FIELD(areaLength), FIELD(areaWidth), FIELD(ShakeValue), FIELD(hitEffectPath));
