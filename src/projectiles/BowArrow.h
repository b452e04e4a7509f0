#pragma once
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "projectiles/Bullet.h"

// The crossbow's bolt: a ray-cast bullet whose model stays stuck in what it stopped in, follows it
// and fades out on its own material before the shot goes back to the pool.
class BowArrow : public Bullet {
public:
    bool isInstanced = false;
    engine::Handle<engine::MeshRenderer> mesh;
    float fadeTime = 1;
    float fadeTimeMax = 0.3f;

    void HideProjectile() override;
    void ResetProjectile() override;
    void BulletDisplayUpdate() override;
    void SetBulletDisplay(bool b) override;

    // Replaces the bullet's activation step: the rigid body, hit timer and hit index are not read
    // again, so they keep the values of the object's earlier flights.
    void ProjectileOnEnable() override;
    engine::Routine ArrowDisapperDelay(float t, bool b);

protected:
    void OnDestroy() override;

private:
    void SetLook(float alpha, float rim);
};
