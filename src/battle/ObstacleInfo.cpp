/*
 * Reads an obstacle's footprint from template data and ties its place in BattleManager's register
 * to the component's life. Start enters it and may move the object onto its root cell;
 * RemoveObstacle or OnDestroy takes it out.
 */
#include "battle/ObstacleInfo.h"

#include "battle/BattleManager.h"
#include "battle/ObstacleInfoFields.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

// The root cell is written as a two-number list.
engine::FieldInfo ObstacleInfoFields::RootCell() {
    return {"RootVector2", [](engine::Component& c, const nlohmann::json& j, engine::FieldContext& ctx) {
                std::vector<int> cell;
                if (!engine::fields::Read(j, cell, ctx, "RootVector2")) return false;
                // A list of any other length fails before the assignment, so the previous root
                // cell stays and both reads below are in range.
                if (cell.size() != 2) {
                    ctx.Fail("field 'RootVector2' must list a column and a row");
                    return false;
                }
                static_cast<ObstacleInfo&>(c).RootVector2 = {cell[0], cell[1]};
                return true;
            }};
}

REGISTER_COMPONENT(ObstacleInfo, ObstacleInfoFields::RootCell(), FIELD(CanNotPassVector2),
                   FIELD(ObstacleType), FIELD(DistroySfxName), FIELD(InitPosFlag));

void ObstacleInfo::Start() {
    BattleManager::AddNewObstacle(this);
    if (InitPosFlag) transform()->setPosition(BattleManager::CellToWorld(RootVector2[0], RootVector2[1]));
}

void ObstacleInfo::RemoveObstacle() {
    BattleManager::RemoveObstacle(this);
}

void ObstacleInfo::OnDestroy() {
    // Only a footprint still registered changes the grid.
    for (ObstacleInfo* o : BattleManager::obstacles)
        if (o == this) {
            // The removal may alter the list being walked, so the loop ends straight after it.
            BattleManager::RemoveObstacle(this);
            break;
        }
}
