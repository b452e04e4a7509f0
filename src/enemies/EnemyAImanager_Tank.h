#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "enemies/EnemyAImanager_Alien_General.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"

// The tank: at its attack row it keeps turret and gun turned towards the hero by smooth-damped
// angles and fires its gun along the barrel at each attack start. Its engine loops from spawn to
// its first stop. Killed, it holds back the stage change a second, then bursts into parts, arms
// the bomb it carries and shows its burnt skin.
class EnemyAImanager_Tank : public EnemyAImanager_Alien_General {
public:
    static constexpr const char* EngineSound = "TANK_Movement";

    engine::Handle<engine::Object> turretObj;
    engine::Handle<engine::Object> turretObjTarget;
    engine::Handle<engine::Object> gunObj;
    engine::Handle<engine::Object> gunObjTarget;
    float rotateSpeed = 0;   // degrees per second
    float elevateSpeed = 0;  // degrees per second
    engine::Handle<engine::Object> heroObj;
    glm::vec3 aimPos{0.0f};
    float speedY = 0;  // smoothing state of the turret turn
    float speedX = 0;  // smoothing state of the gun elevation
    std::string DestroyTex;

    void Init(EnemyController* EController, float TableAttackTime) override;
    void SetTarget() override;
    void TracingTarget() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackStart() override;
    void Die() override;
    double CheckDamage(double Damage, DamageType damageType) override;
    engine::Routine DestroyTank();

    // The angle brought into (-180, 180] by steps of 360.
    static float ProperAngleDegrees(float angle);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::AudioSource> engineSource;
    bool enginePlaying = false;
    void StopEngine();
};
