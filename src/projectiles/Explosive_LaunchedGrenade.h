#pragma once
#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "projectiles/Explosive.h"

// The grenade launcher's grenade: it flies flat for a stretch, then falls, arms on its first
// contact and hops on the ground, damped from its third counted contact, until its fuze ends.
// Weapon rows add damage per bounce, against armoured targets and on charged shots.
class Explosive_LaunchedGrenade : public Explosive {
public:
    static constexpr int GroundLayer = 18;  // the battle maps' ground

    float straightFlightDistance = 15;  // written by the launcher
    float flightDistance = 0;
    glm::vec3 initialPos{0.0f};
    engine::Handle<engine::AudioSource> LoopSfxAudioSource;
    bool isFalling = false;
    int bounceTimes = 3;
    int _bounceTimes = 0;
    int bounceTimesMax = 4;
    glm::vec3 lastDir{0, 0, 1};
    float lastSpeed = 0;

    void LateUpdateProjectile(float DeltaTime) override;
    void ProjectileOnDisable() override;
    using Explosive::ProjectileInitialize;
    void ProjectileInitialize(const WeaponAttInfo& weaponAttInfo, float DamageRate, int ChargeComboStack,
                              double EnemyAttack, const ShotAdjust& adjust = {}) override;
    double FixDamage(double Damage, DamageTarget* Obj) override;
    double FixDamageByBuff(double Damage, DamageTarget* enemyController, DamageType damageType) override;
    int HitEndDosomething(int result, DamageTarget* enemyController) override;
    void ResetProjectile() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ExplosiveStatusUpdate(float DeltaTime) override;

    void Bounce(const glm::vec3& normal, float damper);
    // x moved by up to d either way.
    static float RndK(float x, float d);

private:
    // Stops where it touched and lets the fuze run at once.
    void Settle(engine::Object* other);
};
