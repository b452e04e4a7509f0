#pragma once
#include "projectiles/Explosive.h"

// The burst a burning enemy's death sets off: it deals exactly the attack value it was given, the
// same to every target whatever their armour or buffs. Its creator arms it at once.
class Explosive_Flame : public Explosive {
public:
    double DamageDeal() override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    double FixDamageByBuff(double Damage, DamageTarget* enemyController, DamageType damageType) override;
    double CountByTargetDamageType(double k, const ProjectileAttTable& weaponAtt,
                                   const DamageTarget* EC) override;

    // Arms the fuze as written (its creator writes 0).
    void ForceActive() { isFuzeActive = true; }
};
