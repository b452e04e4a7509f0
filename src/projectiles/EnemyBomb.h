#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/ProjectileBase.h"

// The explosive that suicide enemies, bomb drones, tanks and exploding obstacles carry on their
// templates. It has no flight: its carrier arms the fuse, a few hundredths of a second of fixed
// steps later it goes off, and one sphere check of its blast damages every enemy and obstacle in
// it and the first road-block segment it found.
class EnemyBomb : public ProjectileBase, public AreaCheckOwner {
public:
    static constexpr const char* AreaCheckerPath = "WeaponPrefab/Projectile/area_checker_Bomb";

    std::string expldEffectPath = "WeaponPrefab/HitEffect/Classic_Heavy_Explosion";
    int BombWeaponID = 591;                  // the weapon row whose numbers the blast uses
    engine::Handle<engine::Object> BombObj;  // the model; hidden at detonation
    float fuzeTime = 0;
    float radiusOfBlast = 0;
    engine::Handle<engine::Object> areaChecker;  // the last detonation's
    float _fuzeTime = 0;
    bool isFuzeActive = false;
    bool isDetonated = false;
    int RoadBlockDamagePercent = 100;  // of the computed damage a road-block segment takes
    // targets and isChecked come from AreaCheckOwner: the checker fills them.
    bool isHit = false;

    void ProjectileOnEnable() override;
    void UpdateProjectile(float DeltaTime) override;
    void RemoveOldProjectile() override {}  // stays with its carrier across a map switch
    void LateUpdateProjectile(float DeltaTime) override;
    using ProjectileBase::ProjectileInitialize;
    void ProjectileInitialize(const WeaponData& weaponData, float DamageRate, int ChargeComboStack,
                              double EnemyAttack) override;
    void HideProjectile() override;
    // A road-block segment takes RoadBlockDamagePercent; others by armour class, without the
    // research or automatic-gun bonuses.
    double CountByTargetDamageType(double k, const ProjectileAttTable& weaponAtt,
                                   const DamageTarget* EC) override;
    void ResetProjectile() override;
    virtual void ExplosiveStatusUpdate(float DeltaTime);
    virtual void Detonate();

    void FuzeActive() { isFuzeActive = true; }
    // Goes off in this call unless it already has.
    void FuzeActiveImmediately();
    // The blast's damage, once, after the checker has reported.
    using AreaCheckOwner::ExplosiveHit;
    void ExplosiveHit();

private:
    void ClearState();
};
