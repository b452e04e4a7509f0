/*
 * Speeds up and spins a rocket after each base status step and adds its own ways of arming the
 * fuze. Enabling fetches the trigger box and has to come before initialisation, which switches it
 * on. Detonating and hiding both switch it off again, so a rocket in the pool leaves no active box
 * behind.
 */
#include "projectiles/Explosive_Rocket.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/RoadBlockGroup.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

void Explosive_Rocket::ProjectileOnEnable() {
    Explosive::ProjectileOnEnable();
    bCol = gameObject()->GetComponent<engine::BoxCollider>();
}

void Explosive_Rocket::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                            int ChargeComboStack, double EnemyAttack,
                                            const ShotAdjust& adjust) {
    Explosive::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (isHide) return;  // skipped
    // The acceleration grows with this age, so a reused rocket must start again from 0.
    BornTime = 0;
    SetBoxEnabled(true);
    SetTrigger(true);
}

void Explosive_Rocket::ExplosiveStatusUpdate(float DeltaTime) {
    Explosive::ExplosiveStatusUpdate(DeltaTime);
    if (isHide) return;
    BornTime += DeltaTime;
    const glm::vec3 v = Velocity();
    const float speed = glm::length(v);
    // The gain is added per step and grows with age: with accRate 1 it is 1 at one second and
    // about 3.2 at two. Speed is tested before the gain, so the last one can carry it past
    // SpeedMax. A rocket at rest has no direction to speed up in and is left alone.
    if (speed < SpeedMax && speed > 0) SetVelocity(v + v / speed * accRate * std::pow(BornTime, 1.7f));
    SelfRotating();
    if (ownerType != OwnerType::Enemy || isFuzeActive || !RoadBlockGroup::Active) return;
    const auto& aims = RoadBlockGroup::Active->RoadPosObj;
    if (aims.empty() || !aims[0]) return;
    // Enemy rockets come from higher z: with the first road position at z 5, the fuze arms at z 6
    // or below.
    if (transform()->position().z <= aims[0]->transform()->position().z + 1) isFuzeActive = true;
}

void Explosive_Rocket::SelfRotating() {
    engine::Object* body = expObj.Get();
    if (!body) return;
    const float degrees = -0.3f * glm::length(Velocity());
    engine::Transform* t = body->transform();
    // Multiplying on the right spins the body about its own z axis. At speed 20 that is -6 degrees
    // per step.
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void Explosive_Rocket::OnTriggerEnter(engine::Collider* other) {
    if (isFuzeActive || isHide || !other) return;
    engine::Object* o = HitObj(other->transform());
    if (!o) return;
    // Enemy rockets pass through other enemies without arming, and the next test lets dead ones
    // through as well.
    if (ownerType == OwnerType::Enemy && o->CompareTag("Enemy")) return;
    if (IsEnemyDead(o)) return;
    isFuzeActive = true;  // the launcher's fuze runs from here
}

void Explosive_Rocket::Detonate() {
    // Off before the blast runs, so nothing more enters the trigger during it.
    SetBoxEnabled(false);
    Explosive::Detonate();
}

void Explosive_Rocket::HideProjectile() {
    Explosive::HideProjectile();
    // Also covers a rocket that is hidden without having detonated.
    SetBoxEnabled(false);
}

void Explosive_Rocket::SetBoxEnabled(bool on) {
    if (engine::BoxCollider* box = bCol.Get()) box->setEnabled(on);
}

REGISTER_COMPONENT(
    Explosive_Rocket,
    ::engine::MakeField("damageType",
                        static_cast<DamageType Explosive_Rocket::*>(&Explosive_Rocket::damageType)),
    FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath), FIELD(CheckerPath),
    FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime), FIELD(ProximityFuzeDistance), FIELD(SpeedMax));
