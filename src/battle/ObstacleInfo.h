#pragma once
#include <array>
#include <string>
#include <vector>

#include "enemies/EnemyMoveManager.h"
#include "engine/core/Behaviour.h"

// An obstacle's footprint on the battlefield grid: the root cell, the cells it blocks as offsets
// from the root, and how enemies may pass them. It registers when it starts and leaves the
// register when it is removed or destroyed.
class ObstacleInfo : public engine::Behaviour {
public:
    std::array<int, 2> RootVector2{0, 0};  // column, row
    // Offset pairs (dx0, dy0, dx1, dy1, ...); an odd last element is ignored, and the root cell
    // is blocked only when (0, 0) is listed.
    std::vector<int> CanNotPassVector2;
    EnemyMoveManager::ObstacleType ObstacleType = EnemyMoveManager::ObstacleType::ObstacleCanJump;
    std::string DistroySfxName;
    bool InitPosFlag = true;  // place the object on its root cell when it starts

    // Leaves the register; the grid frees the cells on its next rebuild.
    virtual void RemoveObstacle();
    // Runs after every grid rebuild.
    virtual void InitMapPointInfoEnd() {}
    // Turret slots register like footprints but take no cell in the rebuild.
    virtual bool IsTurretSlot() const { return false; }

protected:
    void Start() override;
    void OnDestroy() override;
};
