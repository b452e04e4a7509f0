/*
 * Replaces the base's damage steps with ones that return SelfAttck or their own input, so the
 * damage rate, the target's damage type and its buffs have no step left in which to change the
 * amount.
 */
#include "projectiles/Explosive_Flame.h"

#include "engine/resource/TypeRegistry.h"

double Explosive_Flame::DamageDeal() {
    return SelfAttck;
}

// The incoming damage is dropped, not scaled: with SelfAttck 50, an input of 80 still gives 50.
double Explosive_Flame::FixDamage(double, DamageTarget*) {
    return SelfAttck;
}

double Explosive_Flame::FixDamageByBuff(double Damage, DamageTarget*, DamageType) {
    return Damage;
}

double Explosive_Flame::CountByTargetDamageType(double k, const ProjectileAttTable&, const DamageTarget*) {
    return k;
}

REGISTER_COMPONENT(
    Explosive_Flame,
    ::engine::MakeField("damageType",
                        static_cast<DamageType Explosive_Flame::*>(&Explosive_Flame::damageType)),
    FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath), FIELD(CheckerPath),
    FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime), FIELD(ProximityFuzeDistance));
