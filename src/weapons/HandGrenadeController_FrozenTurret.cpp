/*
 * Gives the freezing turret's shells their damage ratio and second frost buff. The base throw
 * calls CheckBulletPath first and hands its result to GetDamageFixRatio, which writes the buff
 * straight into the shell before the shell is initialised.
 */
#include "weapons/HandGrenadeController_FrozenTurret.h"

#include "combat/WeaponAtt.h"
#include "projectiles/Explosive_FrosenTurret.h"
#include "weapons/HandGrenadeController_Turret.h"
#include "weapons/WeaponController_Turret.h"

bool HandGrenadeController_FrozenTurret::CheckBulletPath() {
    return HandGrenadeController_Turret::SpecialRoll(*this, 10201, SetValue(int(WeaponAtt::SpecValue1)));
}

void HandGrenadeController_FrozenTurret::GetDamageFixRatio(engine::Object* OBJ, bool BulletFlag) {
    DamageFixRatio = 1;
    if (!turretshot::ApplyDamageFactor(*this)) return;
    auto* shell = OBJ ? OBJ->GetComponent<Explosive_FrosenTurret>() : nullptr;
    if (!shell) return;
    if (!BulletFlag) {
        // Written explicitly for an ordinary shell, so that a buff id left from an earlier use
        // cannot remain.
        shell->FrostBuffID2 = 0;
        return;
    }
    shell->FrostBuffID2 = 100701;
    const double s2 = SetValue(int(WeaponAtt::SpecValue2));
    // Only a special shell gets this far. With SpecValue2 at 20, the turret's ratio is multiplied
    // by 1.2.
    if (WeaponID() == 10201 && s2 > 0) DamageFixRatio *= float(1 + s2 / 100);
}

ShotAdjust HandGrenadeController_FrozenTurret::KindShotAdjust(bool /*BulletFlag*/) const {
    ShotAdjust a;
    turretshot::AddCritStep(*this, a);
    return a;
}

REGISTER_COMPONENT(HandGrenadeController_FrozenTurret, FIELD(muzzlePoint), FIELD(initialSpeed),
                   FIELD(projectileLifeTime), FIELD(defaultBurstInterval), FIELD(clickBurstInterval),
                   FIELD(burstLength), FIELD(maxHitEffects), FIELD(minHitInterval), FIELD(hideObj),
                   FIELD(timeOfHide), FIELD(fuzeTime), FIELD(radiusOfBlast), FIELD(SpeedLimitVector2));
