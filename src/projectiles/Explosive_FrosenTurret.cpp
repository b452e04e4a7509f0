/*
 * Extends the base's follow-up to a hit with frost buffs, for weapon 10201 only, and returns the
 * base result unchanged.
 */
#include "projectiles/Explosive_FrosenTurret.h"

#include "engine/resource/TypeRegistry.h"
#include "projectiles/DamageTarget.h"

int Explosive_FrosenTurret::HitEndDosomething(int result, DamageTarget* enemy) {
    const int r = Explosive::HitEndDosomething(result, enemy);
    // The base follow-up has already run here; a result above 1 or a hit without a target just
    // gets no frost.
    if (r > 1 || !enemy) return r;
    if (WeaponID() == 10201) {
        enemy->AddBuff(FrostBuffID);
        // The second buff is optional, and its default of 0 means none.
        if (FrostBuffID2 > 0) enemy->AddBuff(FrostBuffID2);
    }
    return r;
}

REGISTER_COMPONENT(Explosive_FrosenTurret,
                   ::engine::MakeField("damageType", static_cast<DamageType Explosive_FrosenTurret::*>(
                                                         &Explosive_FrosenTurret::damageType)),
                   FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath),
                   FIELD(CheckerPath), FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime),
                   FIELD(ProximityFuzeDistance), FIELD(FrostBuffID));
