#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/ProjectileBase.h"

// The air strike's bomb. It falls straight down with a fall per fixed step that grows by the step
// (a tenth of it once in water), lands on the ground found below the drop point, goes off in the
// same step through the bomb checker and goes back to the pool 1.5 s after landing. Its damage is
// the automatic guns' attack raised by the air-strike research and the heroes' bonuses.
class Bomb : public ProjectileBase, public AreaCheckOwner {
public:
    static constexpr int GroundLayer = 18;  // what the drop ray takes for ground
    static constexpr const char* CheckerPath = "WeaponPrefab/Projectile/area_checker_Bomb";

    float Yset = 0;  // the fall of the last fixed step
    int BombIndex = 0;
    int ChangeStageTimes = 0;
    engine::Handle<engine::Object> explosionEffect;
    std::string expldEffectPath = "WeaponPrefab/HitEffect/Classic_Heavy_Explosion";
    std::string expldEffectUnderWaterPath = "WeaponPrefab/HitEffect/Classic_Heavy_Explosion_Water";
    engine::Handle<engine::Object> BombObj;  // the visible bomb
    float fuzeTime = 0;
    float radiusOfFuze = 0;
    float radiusOfBlast = 0;
    engine::Handle<engine::Object> areaChecker;  // taken at detonation; it returns itself
    float _fuzeTime = 0;
    bool isFuzeActive = false;
    bool isDetonated = false;
    float HitGroundY = 0;
    // isChecked and targets come from AreaCheckOwner: the checker fills them.
    bool isHit = false;

    void ProjectileOnEnable() override;
    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponData& weaponData, float DamageRate, int ChargeComboStack,
                              double EnemyAttack) override;
    void HideProjectile() override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    double DamageDeal() override;
    void ResetProjectile() override;
    virtual void ExplosiveStatusUpdate(float DeltaTime);
    virtual void Detonate();

    // The blast's hits, once, after the checker has handed its list over.
    using AreaCheckOwner::ExplosiveHit;
    void ExplosiveHit();

private:
    void ClearFuze();
    void PlaceChecker();
};
