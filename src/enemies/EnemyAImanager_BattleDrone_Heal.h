#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/EnemyAImanager_BattleDrone_General.h"

namespace engine {
class LineRenderer;
}

// A healing drone: at its attack row it looks for a damaged enemy of the drones' species every
// HealTimerMax seconds (bosses first), turns its emitter to it, and heals it a share of its
// maximum once per HealTimerMax while the beam holds; without a target it attacks like an alien.
class EnemyAImanager_BattleDrone_Heal : public EnemyAImanager_BattleDrone_General {
public:
    static constexpr int HealSpecies = 3;
    static constexpr float HealZMax = 33;
    static constexpr double HealFromPercent = 90;  // a candidate has at most this much health
    static constexpr double HealUntilPercent = 99;

    engine::Handle<EnemyController> HealTarget;
    bool Healing = false;  // set on the template: the effects go off while there is no target
    engine::Handle<engine::Object> HealStartEffect;
    engine::Handle<engine::Object> HealBeamEffect;
    engine::Handle<engine::Object> HealEndEffect;
    engine::Handle<engine::Object> HealWeaponObj;  // the turning emitter: the drone body's object
    engine::Handle<engine::Object> HealPoint;      // where the beam starts
    engine::Handle<engine::Object> HealVectorObj;  // holds the emitter's wanted rotation
    float HealTimer = 0;
    float HealTimerMax = 0;
    std::vector<engine::Handle<EnemyController>> TempEnemyControllers;
    engine::Handle<EnemyController> TempEnemyController;
    glm::vec3 aimPos{0.0f};
    float rotateSpeed = 1000;  // degrees per second at most
    float speedY = 0;
    engine::Handle<engine::LineRenderer> lineRenderer;

    void Init(EnemyController* EController, float TableAttackTime) override;
    void AIUpdate() override;
    void Die() override;
    // Whether healing took this step.
    virtual bool UpdateHealAI();
    virtual void TracingHealTarget();

    bool CancelHealTarget();
    EnemyController* CheckEnemyNeedHeal();
    // Into (-180, 180] by steps of 360.
    static float ProperAngleDegrees(float angle);

private:
    bool AtAttackRow() const;
    void ShowHealEffects();
};
