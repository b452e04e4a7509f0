#pragma once
#include <glm/vec3.hpp>

#include "projectiles/Explosive.h"

// The acid charge: it flies flat for a stretch, then falls, sticks where it first touches and
// bursts on the next step; armoured survivors get its poison. The harpoon's and the axe's bursts
// are charges armed where they struck.
class Explosive_LiquidAcid : public Explosive {
public:
    float straightFlightDistance = 10;  // written by the launcher
    float flightDistance = 0;
    glm::vec3 initialPos{0.0f};
    int PoisonBuffID = 0;  // written by the launcher
    bool isFalling = false;
    glm::vec3 lastDir{0, 0, 1};
    float lastSpeed = 0;

    void LateUpdateProjectile(float DeltaTime) override;
    using Explosive::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExplosiveStatusUpdate(float DeltaTime) override;

    // Sticks at once on Obj and bursts on the next step.
    void ForceActive(engine::Object* Obj);

private:
    void Stick(engine::Object* Obj, const glm::vec3& normal);
};
