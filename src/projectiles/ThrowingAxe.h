#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "projectiles/Explosive.h"

// The thrown axe: an explosive shot whose blast is the axe striking. It spins while it flies,
// sticks into what it hit with a small random tilt, stays a moment, fades out on its own
// material and goes back to the pool on the explosive's timing. A hit on a poisoned enemy may
// burst an acid charge where the axe struck.
class ThrowingAxe : public Explosive {
public:
    static inline const std::string AcidBurstPath = "WeaponPrefab/Projectile/explosive_LiquidAcidByHarpoon";
    static constexpr int PoisonBuffGroupID = 1001;

    bool isInstanced = false;  // the body's renderer has been found (once per object)
    engine::Handle<engine::MeshRenderer> mesh;
    float fadeTime = 0.5f;
    float fadeTimeMax = 0.5f;
    bool isStop = false;        // stuck: the spin has ended
    float rotatingSpeed = 360;  // degrees a second while flying
    float DisapperDelayTime = 0.5f;
    bool isObjActive = true;  // false starts the fade
    float hitRotationLimit = 8;

    void ProjectileOnEnable() override;
    using Explosive::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;
    void ExplosiveStatusUpdate(float DeltaTime) override;
    void SetObjActive(bool b) override;
    void CreatExplosiveEffect() override;

    void SelfRotating();
    void RndHitRotation();
    void HitPositionFix();
    void PoisonExplosive(engine::Object* EObj);
    engine::Routine SetObjActiveDelay(float t, bool b);

private:
    void SetLook(float alpha, float rim);
};
