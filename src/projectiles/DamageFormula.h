#pragma once
#include <glm/vec3.hpp>
#include <map>
#include <memory>

#include "combat/WeaponAtt.h"
#include "projectiles/ProjectileAttInfo.h"
#include "projectiles/ShotTypes.h"

class DamageContext;
class DamageTarget;
class WeaponAttInfo;

// The one damage formula every shot's hit ends in, with the hooks shot kinds override. It reads the
// shot's snapshot and owner, the target through DamageTarget and the battle through DamageContext,
// so it needs no scene. ProjectileBase carries it; tests use it on its own.
class DamageFormula {
public:
    virtual ~DamageFormula() = default;

    DamageType damageType = DamageType::Strike;
    ProjectileAttInfo projectileAttInfo;  // refilled in place by every initialisation
    OwnerType ownerType = OwnerType::Hero;
    // The firing weapon's live set, or none. Shared, since the weapon may be rebound or destroyed
    // while the shot flies; the shot lets go of it when it goes back to the pool.
    std::shared_ptr<WeaponAttInfo> WeaponAttInfoNow;
    double SelfAttck = 0;
    float damageFixRatio = 1;

    // Where the formula reads the battle; the game's own unless a test points it elsewhere.
    DamageContext* damageContext = nullptr;
    DamageContext& context() const;

    // Results: -1 dead or not damageable, 0 no damage, 1 hit, 2 killed, 3 killed by a head shot.
    virtual int HitEnemy(DamageTarget* target, DamageType damageType, const glm::vec3& HitPos);
    virtual double DamageDeal();
    virtual float FixHeadShot(DamageTarget* enemyController);
    virtual float FixCrit();
    virtual void CritDoSth(double Damage, DamageTarget* Obj);
    virtual double FixDamage(double Damage, DamageTarget* Obj);
    virtual double FixDamageByBuff(double Damage, DamageTarget* enemyController, DamageType damageType);
    virtual int HitEndDosomething(int result, DamageTarget* enemyController);
    virtual double CountByTargetDamageType(double k, const ProjectileAttTable& weaponAtt,
                                           const DamageTarget* EC);
    float BuffCrit(DamageTarget* enemyController);
    // A shot on a road-block segment; the group takes the amount.
    void HitRoadBlockTarget(DamageTarget* roadBlock);
    // An enemy's shot on an obstacle.
    void HitObstacle_EnemyTarget(DamageTarget* target, DamageType damageType);

protected:
    int WeaponID() const { return projectileAttInfo.WeaponID(); }
    double S(WeaponAtt key) const { return projectileAttInfo.Get(key); }
    // The team's bonus for this shot's weapon; 0 without a bonus block.
    double H(WeaponAtt key) const;
    bool HasH(WeaponAtt key) const;
    // H for a hero shot; for other owners only where the block names the weapon.
    double HIfPresent(WeaponAtt key) const;
    double T(int key) const;
    bool Chance(float percent);  // draws R in [0, 10000): succeeds when percent x 100 > R

private:
    bool IsTurretWeapon(int id) const;
    // Crush, disintegration and the poison extra after a surviving hit.
    int Extras(DamageTarget* target, DamageType damageType, double k, int result);
    void PoisonBuff(DamageTarget* target);
    void ReportHighest(double k);
};
