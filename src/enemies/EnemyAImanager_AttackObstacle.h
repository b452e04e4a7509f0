#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

class ObstacleController;

// An alien that breaks the obstacles in its way: wherever it idles it swings on its timer, at the
// first live obstacle ahead of it, and tries to move on after every swing.
class EnemyAImanager_AttackObstacle : public EnemyAImanager_Alien_General {
public:
    engine::Handle<ObstacleController> obstacleControllerTarget;  // what the next hit strikes

    void AIUpdate() override;
    void SetTarget() override;
    void AttackOver() override;
    void AttackHitTarget(float ratio) override;
};
