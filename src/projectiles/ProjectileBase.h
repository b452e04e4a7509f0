#pragma once
#include <map>

#include "combat/WeaponAtt.h"
#include "engine/core/Behaviour.h"
#include "projectiles/ProjectileAttInfo.h"

class WeaponAttInfo;

// What every shot shares. Flight, hits and damage come with the projectiles; until then a shot
// keeps what its weapon gave it and goes back to the pool when its life is over.
class ProjectileBase : public engine::Behaviour {
public:
    int damageType = 0;  // a WeaponController::DamageType, set on the template
    int ownerType = 0;   // a WeaponController::OwnerType
    const WeaponAttInfo* WeaponAttInfoNow = nullptr;
    float damageFixRatio = 1;
    int ChargeStepIndex = 1;
    double SelfAttck = 0;
    ProjectileAttInfo projectileAttInfo;
    bool initialized = false;
    int resets = 0;

    virtual void ResetProjectile();
    virtual void ProjectileInitialize(const WeaponAttInfo& info, float DamageRate, int ChargeComboStack,
                                      double EnemyAttack);
    virtual void HideProjectile();

protected:
    float lifeLeft = 0;  // seconds until the shot hides itself; 0 keeps it
    void Update() override;
};
