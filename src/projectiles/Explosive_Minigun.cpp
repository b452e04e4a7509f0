/*
 * Starts the blast checker with radiusOfBlast as its creator wrote it: a radius of 3 stays 3,
 * whatever HeroBlastBonus would give for the weapon.
 */
#include "projectiles/Explosive_Minigun.h"

#include "engine/resource/TypeRegistry.h"

void Explosive_Minigun::CreatChecker() {
    PlaceChecker(radiusOfBlast);
}

REGISTER_COMPONENT(
    Explosive_Minigun,
    ::engine::MakeField("damageType",
                        static_cast<DamageType Explosive_Minigun::*>(&Explosive_Minigun::damageType)),
    FIELD(expldEffectPath), FIELD(expldDecalPath), FIELD(expldEffect_UnderWaterPath), FIELD(CheckerPath),
    FIELD(expObj), FIELD(ShakeStrength), FIELD(DelayHideTime), FIELD(ProximityFuzeDistance));
