#pragma once
#include "enemies/EnemyMoveManager_Bomb.h"

// A bomb drone creeps in slowly and speeds up over the last rows: SpeedMinRatio of its speed
// beyond row SpeedUpY, full speed at row 0.
class EnemyMoveManager_Bomb_Drone : public EnemyMoveManager_Bomb {
public:
    int SpeedUpY = 10;
    float SpeedMinRatio = 0.05f;

    float MoveSpeed() const override;
};
