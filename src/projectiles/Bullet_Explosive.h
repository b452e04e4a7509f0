#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "projectiles/Area_Checker.h"
#include "projectiles/Bullet.h"

// The flare gun's shot: a ray-cast bullet that deals nothing itself. The first pending hit it
// reaches arms its fuze; once the fuze has run it blasts where it is (effect, shake, and a sphere
// checker whose targets it then hits). Every later hit it reaches arms it again, so after the fuze
// it blasts again at each further target it passes.
class Bullet_Explosive : public Bullet, public AreaCheckOwner {
public:
    engine::Handle<engine::Object> explosionEffect;
    std::string expldEffectPath;
    std::string expldDecalPath;
    std::string expldEffect_UnderWaterPath;
    std::string CheckerPath = "WeaponPrefab/Projectile/area_checker_Flare";
    engine::Handle<engine::Object> expObj;
    float fuzeTime = 0;
    float radiusOfBlast = 0;
    engine::Handle<engine::Object> areaChecker;
    float _fuzeTime = 0;
    bool isFuzeActive = false;
    bool isDetonated = false;
    float ShakeStrength = 0.2f;

    void UpdateProjectile(float DeltaTime) override;
    void LateUpdateProjectile(float DeltaTime) override;
    void HideProjectile() override;
    void ResetProjectile() override;
    engine::Object* NonRbBulletHit(int i) override;

    virtual void ExplosiveStatusUpdate(float DeltaTime);
    virtual void Detonate();
    virtual void CreatExplosiveEffect();
    virtual void CreatChecker();

    void ExplosiveHit(const std::vector<engine::Handle<engine::Object>>& targets) override;

private:
    void ClearFuze();
};
