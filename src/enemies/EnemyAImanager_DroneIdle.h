#pragma once
#include "enemies/EnemyAImanager.h"

// A drone that only hovers about on its mover and leaves the battlefield when its leave timer
// runs out (never, with a timer of 0). It never attacks.
class EnemyAImanager_DroneIdle : public EnemyAImanager {
public:
    float LeaveTimer = 0;  // seconds until the drone leaves

    void Init(EnemyController* EController, float TableAttackTime) override;
    void AIUpdate() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;
    void Die() override;
    void CheckMove() override {}
};
