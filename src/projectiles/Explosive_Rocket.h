#pragma once
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/Explosive.h"

// The rocket: it flies without gravity, speeding up until SpeedMax and spinning its body, and arms
// when something enters its trigger volume, when it passes low over an enemy, or, fired by an
// enemy, when it reaches the road block.
class Explosive_Rocket : public Explosive {
public:
    float accRate = 0;  // written by the launcher
    float BornTime = 0;
    float SpeedMax = 30;
    engine::Handle<engine::BoxCollider> bCol;  // its trigger volume, fetched on every activation

    void ProjectileOnEnable() override;
    using Explosive::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    void HideProjectile() override;
    void ExplosiveStatusUpdate(float DeltaTime) override;
    void Detonate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void SelfRotating();

private:
    void SetBoxEnabled(bool on);
};
