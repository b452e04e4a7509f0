/*
 * Carries a charge from flat flight to one sticking contact and leaves the blast to the base. A
 * collision and ForceActive both end in Stick, which arms the fuze with no time left and freezes
 * the body. The armed flag then shuts out later contacts, and the poison is handed out in the
 * follow-up to each hit.
 */
#include "projectiles/Explosive_LiquidAcid.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "projectiles/DamageTarget.h"

void Explosive_LiquidAcid::ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                                int ChargeComboStack, double EnemyAttack,
                                                const ShotAdjust& adjust) {
    Explosive::ProjectileInitialize(weaponAttInfo, DamageRate, ChargeComboStack, EnemyAttack, adjust);
    if (isHide) return;  // skipped
    initialPos = transform()->position();
    isFalling = false;
}

void Explosive_LiquidAcid::ExplosiveStatusUpdate(float DeltaTime) {
    Explosive::ExplosiveStatusUpdate(DeltaTime);
    // Once isFalling is set, the distance is no longer measured, and gravity stays on until the
    // reset.
    if (isHide || isFalling) return;
    if (glm::distance(transform()->position(), initialPos) >= straightFlightDistance) {
        SetGravity(true);
        isFalling = true;
    }
}

void Explosive_LiquidAcid::OnCollisionEnter(const engine::Collision& collision) {
    if (isFuzeActive || isHide) return;  // stuck already: later contacts change nothing
    const glm::vec3 n = collision.contacts.empty() ? glm::vec3(0, 1, 0) : collision.contacts[0].normal;
    Stick(collision.gameObject(), n);
}

void Explosive_LiquidAcid::ForceActive(engine::Object* Obj) {
    // There is no contact to take a normal from, so +Z stands in for it.
    Stick(Obj, glm::vec3(0, 0, 1));
}

void Explosive_LiquidAcid::Stick(engine::Object* Obj, const glm::vec3& normal) {
    isFuzeActive = true;
    colObj = Obj;
    fuzeTime = 0;
    // Stores the turn that takes straight up onto the surface normal: level ground gives no turn,
    // a wall a quarter turn. A zero normal can't be normalised, so the previous rotation is kept.
    if (glm::length(normal) > 0) HitPosNormal = glm::rotation(glm::vec3(0, 1, 0), glm::normalize(normal));
    SetTrigger(true);
    StopRigidbody();
}

void Explosive_LiquidAcid::LateUpdateProjectile(float DeltaTime) {
    Explosive::LateUpdateProjectile(DeltaTime);
    const glm::vec3 v = Velocity();
    lastSpeed = glm::length(v);
    lastDir = lastSpeed > 0 ? v / lastSpeed : glm::vec3(0.0f);
}

void Explosive_LiquidAcid::ResetProjectile() {
    Explosive::ResetProjectile();
    SetGravity(false);
    if (engine::Rigidbody* body = rb.Get()) body->angularDrag = 0;
    // Keeps a reused charge from passing on its last poison; the launcher has to write the id
    // after this reset.
    PoisonBuffID = 0;
}

int Explosive_LiquidAcid::HitEndDosomething(int result, DamageTarget* enemy) {
    const int r = Explosive::HitEndDosomething(result, enemy);
    // Needs a result of at most 1, a buff id above 0 and a heavily armoured target; otherwise just
    // the base follow-up applies.
    if (r <= 1 && PoisonBuffID > 0 && enemy && enemy->GetDamageType() == EnemyDamageType::HeavyAmmor)
        enemy->AddBuff(PoisonBuffID);
    return r;
}

REGISTER_COMPONENT(
    Explosive_LiquidAcid,
    ::engine::MakeField("damageType",
                        static_cast<DamageType Explosive_LiquidAcid::*>(&Explosive_LiquidAcid::damageType)),
    FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath), FIELD(CheckerPath),
    FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime), FIELD(ProximityFuzeDistance));
