#pragma once
#include "battle/ObstacleInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A turret slot on the battlefield grid: the cell a turret is built on, and the turret standing
// there. This is the part the turrets read; building, upgrading, removing and the range display
// belong to the slot's own rules.
class ObstacleInfo_TurretBase : public ObstacleInfo {
public:
    int TurretID = 0;     // weapon-table id of the turret built here; 0 or less: empty
    int TurretLevel = 0;  // 1 upward; 0 when empty
    engine::Handle<engine::Object> TurretObj;

    ObstacleInfo_TurretBase() { ObstacleType = EnemyMoveManager::ObstacleType::NoObstacle; }

    bool IsBuiltATurret() const { return TurretID > 0; }
    int GetTurretID() const { return TurretID; }
    int GetTurretLevel() const { return TurretLevel; }
    bool IsTurretSlot() const override { return true; }
};
