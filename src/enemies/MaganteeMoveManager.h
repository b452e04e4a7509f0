#pragma once
#include "enemies/EnemyMoveManager.h"

// A jumper that turns into a walker after JumpTimesMax jumps, or at the next cell after a hit.
class MaganteeMoveManager : public EnemyMoveManager {
public:
    int JumpTimesMax = 1;
    int JumpTimes = 0;
    bool WalkState = false;
    bool WalkAfterDamage = true;

    float GetTargetPosHeight(int x, int y) override;
    void SetNowPos(int x, int y, bool isBorn) override;
    void BeAttck(double damage) override;
    EnemyMoveType GetEnemyMoveType() const override;
    void AddNewNeighbour(PathPosInfo* ParentInfo, PathPosInfo* posInfo, int DirWeight) override;
};
