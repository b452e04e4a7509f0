/*
 * Drives an axe from throw to fade on top of the explosive's life cycle. While isObjActive holds,
 * the status update keeps the body shown; SetObjActive pins the axe to the struck object in colObj
 * and clears the flag after a delay, which lets the fade run. isStop ends the spin once the axe
 * has stuck. A hit can also launch a pooled acid blast that takes over this axe's owner and
 * attribute set. Reuse needs both ResetProjectile and ProjectileInitialize, since each restores
 * part of the state.
 */
#include "projectiles/ThrowingAxe.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "battle/WaterInfo.h"
#include "combat/WeaponAtt.h"
#include "combat/WeaponAttInfo.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/DamageTarget.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/ShotLog.h"

namespace {

const int kColor = engine::Material::PropertyToID("_Color");
const int kRimStrongth = engine::Material::PropertyToID("_RimStrongth");

}  // namespace

// --- Life cycle ---

void ThrowingAxe::ProjectileOnEnable() {
    Explosive::ProjectileOnEnable();
    if (isInstanced) return;
    // A renderer holds its materials by value, so this axe's fade touches no other axe.
    if (engine::Object* body = expObj.Get()) mesh = body->GetComponentInChildren<engine::MeshRenderer>(true);
    isInstanced = true;
}

void ThrowingAxe::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                       int ChargeComboStack, double EnemyAttack, const ShotAdjust& adjust) {
    Explosive::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    // ResetProjectile leaves this flag alone, so without this line a reused axe would start fading
    // at once.
    isObjActive = true;
}

void ThrowingAxe::ResetProjectile() {
    Explosive::ResetProjectile();
    colObj.Reset();
    isStop = false;
    fadeTime = fadeTimeMax;
    if (engine::Object* body = expObj.Get()) body->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    // Lets go of the struck object before the scale is set, so the scale of 1 is not relative to
    // that parent.
    transform()->SetParent(nullptr, true);
    transform()->setLocalScale(glm::vec3(1.0f));
    if (engine::MeshRenderer* r = mesh.Get()) r->castShadows = true;
    SetLook(1, 0.001f);
}

void ThrowingAxe::SetLook(float alpha, float rim) {
    engine::MeshRenderer* r = mesh.Get();
    if (!r) return;
    for (size_t i = 0; i < r->materialCount(); ++i) {
        engine::Material* m = r->materialAt(i);
        m->SetColor(kColor, glm::vec4(1, 1, 1, alpha));
        m->SetFloat(kRimStrongth, rim);
    }
}

void ThrowingAxe::ExplosiveStatusUpdate(float DeltaTime) {
    if (isObjActive) {
        if (engine::Object* body = expObj.Get(); body && !body->activeSelf()) body->SetActive(true);
    } else if (fadeTime > 0) {
        if (engine::MeshRenderer* r = mesh.Get(); r && r->castShadows) r->castShadows = false;
        // Stops at exactly 0, which closes the branch above; the axe then keeps its clear look
        // until it is reset.
        fadeTime = std::max(fadeTime - DeltaTime, 0.0f);
        // With 0.25 left of 0.5, a is 0.5: alpha 0.5 and rim 0.2505.
        const float a = fadeTimeMax > 0 ? (fadeTimeMax - fadeTime) / fadeTimeMax : 1.0f;
        SetLook(glm::mix(1.0f, 0.0f, a), glm::mix(0.001f, 0.5f, a));
    }
    SelfRotating();
    Explosive::ExplosiveStatusUpdate(DeltaTime);
}

void ThrowingAxe::SelfRotating() {
    engine::Object* body = expObj.Get();
    // An axe without speed does not turn, even before it has stuck.
    if (!body || isStop || glm::length(Velocity()) <= 0) return;
    // At 360 degrees a second and a 0.02 s step this is 7.2 degrees, or 1.44 in water.
    float degrees = rotatingSpeed * engine::Time::fixedDeltaTime();
    if (FallInWaterFlag) degrees /= 5;
    engine::Transform* t = body->transform();
    // Multiplying on the right turns the body about its own x axis, whatever way the axe faces.
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
}

// --- Sticking ---

engine::Routine ThrowingAxe::SetObjActiveDelay(float t, bool b) {
    co_await engine::WaitForSeconds{t};
    isObjActive = b;
}

void ThrowingAxe::SetObjActive(bool b) {
    // Started before the early return, so the flag still changes after the delay when nothing was
    // struck.
    StartCoroutine(SetObjActiveDelay(DisapperDelayTime, b));
    engine::Object* struck = colObj.Get();
    if (b || !struck) return;
    transform()->SetParent(struck->transform(), true);
    // Read before the body is turned, so the flight heading survives the alignment to the hit
    // normal.
    const float yaw = transform()->eulerAngles().y;
    if (engine::Object* body = expObj.Get()) {
        engine::Transform* t = body->transform();
        t->setRotation(HitPosNormal);
        // Takes only the pitch from the hit normal, tipped by 90 degrees; the yaw comes from the
        // flight and the roll is 0.
        t->setRotation(engine::Transform::QuatFromEuler({t->eulerAngles().x + 90, yaw, 0}));
    }
    RndHitRotation();
    HitPositionFix();
}

void ThrowingAxe::RndHitRotation() {
    // The tilt is applied once per flight; a second call would add another random turn to y and z.
    if (isStop) return;
    isStop = true;
    const float r = engine::Random::Range(-hitRotationLimit, hitRotationLimit);
    if (engine::Object* body = expObj.Get()) {
        engine::Transform* t = body->transform();
        const glm::vec3 e = t->localEulerAngles();
        // Replaces the pitch and shifts the other two angles by the same r. With the limit at 8,
        // the pitch ends between 22 and 38 degrees.
        t->setLocalRotation(engine::Transform::QuatFromEuler({30 + r, e.y + r, e.z + r}));
    }
    if (engine::Rigidbody* body = rb.Get()) body->setAngularVelocity(glm::vec3(0.0f));
}

void ThrowingAxe::HitPositionFix() {
    engine::Object* struck = colObj.Get();
    if (!struck || !struck->CompareTag("Enemy")) return;
    // On this collider the axe moves from the hit point to the enemy's aim point, with up to 0.1
    // of random offset in x and y so that several axes do not overlap exactly. Without a
    // controller or aim point it stays where it hit.
    if (struck->name() == "General_Hit_Collider") {
        const EnemyController* part = struck->GetComponentInParent<EnemyController>(true);
        if (engine::Object* aim = part ? part->AimPoint.Get() : nullptr) {
            transform()->SetParent(aim->transform(), true);
            const float u1 = engine::Random::Range(0.0f, 1.0f);
            const float u2 = engine::Random::Range(0.0f, 1.0f);
            transform()->setPosition(aim->transform()->position() + glm::vec3(0.1f * u1, 0.1f * u2, 0.1f));
        }
    }
    glm::vec3 p = transform()->position();
    // Measured from the struck collider even when the axe now hangs on the aim point. With the
    // collider at z 10, an axe at 9.8 is pulled to 9.6 and one at 9.4 stays.
    const float z = struck->transform()->position().z;
    if (p.z > z - 0.5f) {
        p.z = z - 0.4f;
        transform()->setPosition(p);
    }
}

// --- Blast ---

void ThrowingAxe::CreatExplosiveEffect() {
    TakeBlastEffect();
}

int ThrowingAxe::HitEndDosomething(int result, DamageTarget* enemyController) {
    // The explosive's own handling runs first, and its return value both gates the burst and goes
    // back to the caller unchanged.
    const int r = Explosive::HitEndDosomething(result, enemyController);
    if (r <= 1 && enemyController)
        if (EnemyController* e = enemyController->controller()) PoisonExplosive(e->gameObject());
    return r;
}

void ThrowingAxe::PoisonExplosive(engine::Object* EObj) {
    EnemyController* e = GetEnemyController(EObj);
    // Needs a living enemy that carries the poison buff group; otherwise no roll is made.
    if (!e || e->IsDead() || e->CheckBuff(PoisonBuffGroupID) == 0) return;
    const int roll = engine::Random::Range(0, 100);
    // The chance is in percent: a value of 30 bursts on a roll of 29 but not on 30.
    if (!(S(WeaponAtt::SpecValue2) > roll) || !WeaponAttInfoNow) return;
    engine::Object* o = ObjectPool::LoadFromResources(AcidBurstPath, true);
    if (!o) return;  // the pool has said which template is missing: no burst
    auto* acid = o->GetComponent<Explosive_LiquidAcid>();
    if (!acid) {
        ShotLog::Report(
            "acid burst " + AcidBurstPath,
            "template '" + AcidBurstPath + "' has no Explosive_LiquidAcid; the axe bursts no acid");
        // The object has already left the pool, so it must go back before this early return.
        ObjectPool::PutIntoPool(o);
        return;
    }
    engine::Object* struck = colObj.Get();
    o->transform()->setPosition(struck ? struck->transform()->position() : transform()->position());
    o->transform()->setRotation(glm::quat(1, 0, 0, 0));
    // Reset comes first so that it cannot overwrite the values set below.
    acid->ResetProjectile();
    acid->initialVelocity = glm::vec3(0.0f);
    acid->initialAngularVelocity = glm::vec3(0.0f);
    // No fuze, no flight and no gravity: the charge stays where the axe struck.
    acid->fuzeTime = 0;
    acid->straightFlightDistance = 0;
    acid->radiusOfBlast = 4;
    if (auto* body = o->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    acid->ownerType = ownerType;
    acid->WeaponAttInfoNow = WeaponAttInfoNow;
    // The fraction of SpecValue3 is dropped before it is added as a percentage: 50.7 with a weapon
    // rate of 2 gives 150 * 2 / 100 = 3.
    const float rate =
        float((std::trunc(S(WeaponAtt::SpecValue3)) + 100) * projectileAttInfo.WeaponDamageRate / 100);
    acid->ProjectileInitialize(*WeaponAttInfoNow, rate, 0, 0);
    // Comes last, once owner, radius and damage snapshot are in place for the blast.
    acid->ForceActive(struck);
    Global::PlaySFX("Impact_SmallBomb", true, false, 1);
}

REGISTER_COMPONENT(ThrowingAxe,
                   ::engine::MakeField("damageType",
                                       static_cast<DamageType ThrowingAxe::*>(&ThrowingAxe::damageType)),
                   FIELD(expldEffectPath), FIELD(expldEffect_UnderWaterPath), FIELD(CheckerPath),
                   FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime), FIELD(ProximityFuzeDistance),
                   FIELD(fadeTimeMax), FIELD(rotatingSpeed), FIELD(DisapperDelayTime),
                   FIELD(hitRotationLimit));
