/*
 * Registers the drone's mover and works out its speed from its current row.
 */
#include "enemies/EnemyMoveManager_Bomb_Drone.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyMoveManager_Bomb_Drone, FIELD(CanSwim), FIELD(SwimYfix), FIELD(SpeedUpY),
                   FIELD(SpeedMinRatio));

float EnemyMoveManager_Bomb_Drone::MoveSpeed() const {
    const float s = EnemyMoveManager::MoveSpeed();
    // Zero must be passed on here, since the result below uses NowMoveSpeed instead.
    if (s == 0) return 0;
    const float slow = SpeedMinRatio * NowMoveSpeed;
    const int row = NowPos ? NowPos->y : SpeedUpY + 1;
    // Returning for SpeedUpY <= 0 also keeps the division below from dividing by zero.
    if (row > SpeedUpY || SpeedUpY <= 0) return slow;
    // With SpeedUpY 10 and ratio 0.05, row 5 gives k 0.5 and 0.525 of NowMoveSpeed.
    const float k = float(SpeedUpY - row) / float(SpeedUpY);
    return slow + (NowMoveSpeed - slow) * k;
}
