/*
 * Carries a physics-driven explosive from launch to blast and back to the pool. A collision or a
 * near enemy arms the fuse, ExplosiveStatusUpdate counts it down, and Detonate shows the effect
 * and places a pooled checker. The checker fills targets and isChecked, which ExplosiveHit turns
 * into damage in the late update. The rigid body is frozen for the blast and for the pool, and
 * ResetProjectile must release it before the next flight.
 */
#include "projectiles/Explosive.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "battle/BattleManager.h"
#include "battle/WaterInfo.h"
#include "combat/WeaponAtt.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/Area_Checker_Sphere.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/ShotLog.h"
#include "ui/BattleCameraShake.h"

namespace {

// The quaternion's first argument is w, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);
const glm::vec3 kUp(0, 1, 0);

}  // namespace

// --- Life cycle ---

void Explosive::ProjectileOnEnable() {
    ProjectileBase::ProjectileOnEnable();
    // Looked up before ProjectileInitialize, which gives up on the shot when rb is empty.
    rb = gameObject()->GetComponent<engine::Rigidbody>();
    col = gameObject()->GetComponent<engine::Collider>();
}

void Explosive::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                     int ChargeComboStack, double EnemyAttack, const ShotAdjust& adjust) {
    ProjectileBase::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (!rb) {
        // Nothing could move or stop it: the shot is skipped as a missing template would be.
        ShotLog::Report(
            "no rigid body " + gameObject()->name(),
            "Shot template " + gameObject()->name() + " has no Rigidbody; its shots are skipped.");
        HideProjectile();
        return;
    }
    rb->setVelocity(initialVelocity);
    rb->setAngularVelocity(initialAngularVelocity);
    HitPosNormal = kIdentity;
}

void Explosive::UpdateProjectile(float DeltaTime) {
    ProjectileBase::UpdateProjectile(DeltaTime);
    if (!isActiveAndEnabled()) return;  // removed by a map switch
    ExplosiveStatusUpdate(DeltaTime);
}

void Explosive::LateUpdateProjectile(float DeltaTime) {
    ProjectileBase::LateUpdateProjectile(DeltaTime);
    ExplosiveHit();
}

void Explosive::ExplosiveStatusUpdate(float DeltaTime) {
    if (isHide) return;  // hidden earlier in this step; a second hand-back would be one too many
    // Runs before the fuse test, so an enemy found near sets the shot off in this same step.
    ProximityFuze();
    if (isFuzeActive) {
        _fuzeTime += DeltaTime;
        if (_fuzeTime >= fuzeTime && !isDetonated) {
            isDetonated = true;
            Detonate();
        }
        // The shot outlives its fuse by 1.5 seconds because hiding clears targets and isChecked,
        // and the checker's report has to be dealt out before that. A fuse of 2 detonates at 2 and
        // hides at 3.5.
        if (_fuzeTime >= fuzeTime + 1.5f && !isHide) HideProjectile();
        // An armed shot skips the bounds test below and ends by its fuse alone.
        return;
    }
    const glm::vec3 p = transform()->position();
    const bool outside = std::abs(p.x) > 20 || std::abs(p.z) > 65 || std::abs(p.y) > 100;
    // One delayed hide per flight: later ones would end after the first and find the shot gone.
    if (outside && gameObject()->activeSelf() && !delayHideStarted) {
        delayHideStarted = true;
        StartCoroutine(DelayHideProjectile());
    }
}

engine::Routine Explosive::DelayHideProjectile() {
    // The shot is frozen at once and merely waits out DelayHideTime where it left the field.
    SetTrigger(true);
    StopRigidbody();
    co_await engine::WaitForSeconds{DelayHideTime};
    HideProjectile();
}

void Explosive::ProximityFuze() {
    const glm::vec3 p = transform()->position();
    // Enemy shots never use this fuse, nor do shots still higher than 2.5.
    if (ownerType == OwnerType::Enemy || p.y > 2.5f) return;
    enemiesNow = &BattleManager::enemys;
    // The shot's own height is dropped, so closeness is judged from the ground point below it: a
    // shot at (0, 2, 10) is 1 away from an enemy at (1, 0, 10).
    const glm::vec3 flat(p.x, 0, p.z);
    for (EnemyController* e : *enemiesNow) {
        if (!e || !e->gameObject()) continue;
        const float d = glm::distance(e->transform()->position(), flat);
        if (d <= ProximityFuzeDistance && p.y > -0.5f && !IsEnemyDead(e->gameObject())) {
            // A zero fuse is already over at the next test. Further enemies in range just set the
            // same values again.
            fuzeTime = 0;
            isFuzeActive = true;
        }
    }
}

void Explosive::OnCollisionEnter(const engine::Collision& collision) {
    // The first contact alone arms the fuse and decides colObj and the normal; later bounces
    // neither restart the time nor replace them.
    if (!isFuzeActive) {
        isFuzeActive = true;
        colObj = collision.gameObject();
        // The rotation needs unit vectors, and a zero normal cannot be normalized, so HitPosNormal
        // then stays as it was. A level floor's normal (0, 1, 0) gives no rotation.
        if (!collision.contacts.empty() && glm::length(collision.contacts[0].normal) > 0)
            HitPosNormal = glm::rotation(kUp, glm::normalize(collision.contacts[0].normal));
    }
    // Without a delay the shot stops where it struck, and the next status update detonates it.
    // With a longer fuse it keeps moving until the time is up.
    if (fuzeTime <= 0) {
        SetTrigger(true);
        StopRigidbody();
    }
}

// --- Detonation ---

void Explosive::Detonate() {
    // The effect and the checker are placed at the shot's position; the damage follows once the
    // checker has reported.
    CreatExplosiveEffect();
    CreatChecker();
    StopRigidbody();
    SetGravity(false);
    SetTrigger(true);
    SetObjActive(false);
    if (const WeaponData* row = projectileAttInfo.weaponData)
        PlayRowSfx(FallInWaterFlag ? row->m_HitHeavyAmorSfx : row->m_HitNoAmorSfx, false);
}

void Explosive::SetObjActive(bool b) {
    if (engine::Object* o = expObj.Get()) o->SetActive(b);
}

float Explosive::HeroBlastBonus() const {
    // The bonus is a percentage for hero shots alone. At 20 the effect is scaled by 1.2 and a
    // radius of 3 becomes 3.6.
    if (ownerType != OwnerType::Hero || !HasH(WeaponAtt::SpecValue5)) return 0;
    return float(H(WeaponAtt::SpecValue5));
}

engine::Object* Explosive::TakeBlastEffect() {
    const glm::vec3 p = transform()->position();
    // Without an underwater effect of its own, a shot below the surface uses the normal one.
    const bool underWater = p.y < WaterInfo::WaterY && !expldEffect_UnderWaterPath.empty();
    const std::string& path = underWater ? expldEffect_UnderWaterPath : expldEffectPath;
    explosionEffect = path.empty() ? nullptr : ObjectPool::LoadFromResources(path, true);
    engine::Object* fx = explosionEffect.Get();
    if (fx) {
        fx->transform()->setPosition(p);
        fx->transform()->setRotation(kIdentity);
    }
    return fx;
}

void Explosive::CreatExplosiveEffect() {
    const glm::vec3 p = transform()->position();
    // The scale is written even when the bonus is 0, since a pooled effect may still have the size
    // of an earlier blast.
    if (engine::Object* fx = TakeBlastEffect())
        fx->transform()->setLocalScale(glm::vec3(1 + HeroBlastBonus() / 100));
    // The ground mark is laid only within 0.1 of height zero: a burst at 0.05 leaves one, a burst
    // at 0.5 does not.
    if (p.y > -0.1f && p.y < 0.1f && !expldDecalPath.empty()) {
        // From here explosionEffect refers to the mark and no longer to the blast effect.
        explosionEffect = ObjectPool::LoadFromResources(expldDecalPath, true);
        if (engine::Object* decal = explosionEffect.Get()) {
            decal->transform()->setPosition(p);
            decal->transform()->setRotation(kIdentity);
        }
    }
    if (BattleCameraShake* shake = BattleCameraShake::Active) {
        shake->ShakeValueChanged(ShakeStrength);
        shake->Shake(2);
    }
}

void Explosive::CreatChecker() {
    // Uses the same bonus as the effect, so the visible blast and the damaged area grow together.
    PlaceChecker(radiusOfBlast * (1 + HeroBlastBonus() / 100));
}

void Explosive::PlaceChecker(float radius) {
    // If no checker can be placed, nothing here leads to isChecked being set and ExplosiveHit
    // deals no damage; the shot still hides by its fuse time.
    areaChecker = CheckerPath.empty() ? nullptr : ObjectPool::LoadFromResources(CheckerPath, true);
    engine::Object* o = areaChecker.Get();
    if (!o) {
        ShotLog::Report("checker " + CheckerPath,
                        "Checker template '" + CheckerPath + "' is missing; blasts through it hit nothing.");
        return;
    }
    auto* checker = o->GetComponent<Area_Checker_Sphere>();
    if (!checker) {
        ShotLog::Report("checker " + CheckerPath,
                        "Checker template '" + CheckerPath +
                            "' has no Area_Checker_Sphere; blasts through it hit nothing.");
        ObjectPool::PutIntoPool(o);
        // The object is back in the pool and may serve another blast, so the handle must not keep
        // pointing at it.
        areaChecker.Reset();
        return;
    }
    o->transform()->setPosition(transform()->position());
    checker->ResetChecker();
    checker->areaCheckObj = gameObject();
    checker->areaCheckRadius = radius;
    // Started last, once the position, this object and the radius are in place.
    checker->InitChecker(ownerType);
}

// --- Hits ---

void Explosive::ExplosiveHit() {
    if (!isChecked || isHit) return;
    // Set before the loop, so a hit that leads back here cannot deal the blast twice.
    isHit = true;
    // By index: a hit may reach code that appends; what comes in later is walked too.
    for (size_t i = 0; i < targets.size(); ++i) {
        // The size is read again on each pass, so the loop also ends cleanly if a hit hides this
        // shot and empties targets.
        engine::Object* target = targets[i].Get();
        if (!target) continue;
        // For an enemy's blast, whatever is not tagged as an obstacle is handled as a road block.
        if (ownerType != OwnerType::Enemy) {
            StrikeTarget(target);
        } else if (ObstacleTagged(target)) {
            HitObstacle_Enemy(target, damageType);
        } else {
            HitRoadBlock(target, damageType);
        }
    }
}

void Explosive::HitRagdoll(engine::Object* Obj, DamageType t, const glm::vec3& HitPos, RagdollBodyPart* bcs,
                           const glm::vec3& dir) {
    HitHeadCheck(Obj);
    ProjectileBase::HitRagdoll(Obj, t, HitPos, bcs, dir);
}

int Explosive::HitEndDosomething(int result, DamageTarget* enemy) {
    const int r = ProjectileBase::HitEndDosomething(result, enemy);
    // 2 and 3 mean killed, and a dead target gets no buff. Results of -1, 0 and 1 all go on.
    if (r > 1) return r;
    // For weapon 17, SpecValue3 holds a buff id rather than an amount; zero or less means no buff.
    if (enemy && WeaponID() == 17 && S(WeaponAtt::SpecValue3) > 0)
        enemy->AddBuff(int(std::trunc(S(WeaponAtt::SpecValue3))));
    return r;
}

// --- Rigid body ---

void Explosive::StopRigidbody() {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    // ResetProjectile undoes this mode and the kinematic state before the shot is used again.
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    body->isKinematic = true;
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
}

void Explosive::SetTrigger(bool trigger) {
    if (engine::Collider* c = col.Get()) c->isTrigger = trigger;
}

void Explosive::SetGravity(bool on) {
    if (engine::Rigidbody* body = rb.Get()) body->useGravity = on;
}

glm::vec3 Explosive::Velocity() const {
    const engine::Rigidbody* body = rb.Get();
    return body ? body->velocity() : glm::vec3(0.0f);
}

void Explosive::SetVelocity(const glm::vec3& v) {
    if (engine::Rigidbody* body = rb.Get()) body->setVelocity(v);
}

engine::Handle<engine::AudioSource> Explosive::PlayRowSfx(const std::string& name, bool loop) {
    // A table cell may hold the word null for no sound; the caller then gets an empty handle.
    if (name.empty() || name == "null") return {};
    return PlaySFXByType(name, loop);
}

// --- Pool ---

void Explosive::ClearFuze() {
    // The fuse and radius are zeroed too, so they have to be set after a reset. Left at zero, the
    // first contact would set off a blast without any radius.
    fuzeTime = 0;
    radiusOfBlast = 0;
    _fuzeTime = 0;
    isFuzeActive = false;
    isDetonated = false;
    isChecked = false;
    isHit = false;
    targets.clear();
    delayHideStarted = false;
}

void Explosive::HideProjectile() {
    ProjectileBase::HideProjectile();
    SetTrigger(true);
    StopRigidbody();
    // ResetProjectile does not touch gravity, so it stays off until something turns it on.
    SetGravity(false);
    ClearFuze();
}

void Explosive::ResetProjectile() {
    ProjectileBase::ResetProjectile();
    ClearFuze();
    HitPosNormal = kIdentity;
    if (engine::Rigidbody* body = rb.Get()) {
        body->Sleep();
        body->WakeUp();
        // A kinematic body is not moved by physics, so this is lifted before the next launch
        // velocity is given.
        body->isKinematic = false;
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    }
    SetTrigger(false);
    SetObjActive(true);
    // Forgets the object struck in the last flight, so it cannot be taken for this one's.
    colObj.Reset();
}

REGISTER_COMPONENT(Explosive,
                   ::engine::MakeField("damageType",
                                       static_cast<DamageType Explosive::*>(&Explosive::damageType)),
                   FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath),
                   FIELD(CheckerPath), FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime),
                   FIELD(ProximityFuzeDistance));
