#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "projectiles/Bullet.h"

// The harpoon gun's shot: a ray-cast shot that pierces enemies by chance, stops at the first
// obstacle on its line and stays stuck in it with a hit animation, then fades. An enemy it strikes
// while the enemy carries the acid-mark buff may set off an acid burst where it was struck.
class Harpoon : public Bullet {
public:
    inline static const std::string AcidBurstPath = "WeaponPrefab/Projectile/explosive_LiquidAcidByHarpoon";
    static constexpr int AcidMarkBuffGroup = 1001;

    bool isInstanced = false;
    engine::Handle<engine::MeshRenderer> mesh;
    engine::Handle<engine::Animator> animator;
    std::string HitObstacleEffect = "WeaponPrefab/HitEffect/Arrow_Impact";
    std::vector<BulletRayHit>* obHitsValid = &hitsValid;  // searched for obstacles: the pending list
    bool isHitObstacle = false;
    engine::Handle<engine::Object> obstacleObj;
    float fadeTime = 1;
    float fadeTimeMax = 0.3f;
    bool isHitting = false;
    bool isLastMoving = true;

    void HideProjectile() override;
    void ResetProjectile() override;
    void BulletDisplayUpdate() override;
    void HitsCheck(float DeltaTime) override;
    const std::string& GetHitEffectPath(engine::Object* Obj) override;
    void StopWhenHitObstacle(int hitsCount) override;
    void SetBulletDisplay(bool b) override;

    // Replaces the bullet's activation step, as the bolt's does.
    void ProjectileOnEnable() override;
    void PoisonExplosive(int i, engine::Object* EObj);
    engine::Routine HarpoonDisapperDelay(float t, bool b);

private:
    void PiercingPass();
};
