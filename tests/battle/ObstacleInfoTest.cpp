// A footprint's place on the field and its registration over the object's life.
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "battle/ObstacleInfo.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Transform.h"

namespace {

using battletest::BattleFixture;
using OT = EnemyMoveManager::ObstacleType;

// Counts the rebuilds it has seen the end of.
class CountingFootprint : public ObstacleInfo {
public:
    int ends = 0;
    void InitMapPointInfoEnd() override { ++ends; }
};

// One footprint puts its object on its root cell. The other has InitPosFlag false, so its object
// stays at (9, 1, 9), yet cell (0, 0) is still taken for it.
TEST_F(BattleFixture, FootprintStandsOnItsRootCellAndLeavesWithItsObject) {
    engine::Object* o = world->CreateObject("Crate");
    o->AddComponent<ObstacleController>()->Hp = 10;
    auto* info = o->AddComponent<CountingFootprint>();
    info->RootVector2 = {3, 7};
    info->CanNotPassVector2 = {0, 0};
    engine::Object* kept = world->CreateObject("Kept");
    kept->transform()->setPosition({9, 1, 9});
    kept->AddComponent<ObstacleController>()->Hp = 10;
    auto* keptInfo = kept->AddComponent<ObstacleInfo>();
    keptInfo->InitPosFlag = false;
    keptInfo->CanNotPassVector2 = {0, 0};
    world->Advance(0.02);
    EXPECT_EQ(o->transform()->position(), glm::vec3(2, 0, 19));  // (3 x 2 - 4, 0, 7 x 2 + 5)
    EXPECT_EQ(kept->transform()->position(), glm::vec3(9, 1, 9));
    EXPECT_EQ(BattleManager::MapPointInfo[3][7], int(OT::ObstacleCanJump));
    EXPECT_EQ(BattleManager::MapPointInfo[0][0], int(OT::ObstacleCanJump));
    // Two footprints appear in the same frame, yet this one sees a single rebuild end.
    EXPECT_EQ(info->ends, 1);
    world->Destroy(o);
    world->Advance(0.02);
    world->Advance(0.02);
    // The list holds raw pointers, so the entry of the destroyed object must be gone. Comparing
    // the whole vector also shows that the survivor is listed once.
    EXPECT_EQ(BattleManager::obstacles, std::vector<ObstacleInfo*>{keptInfo});
    EXPECT_EQ(BattleManager::MapPointInfo[3][7], 0);
    // The rebuild that frees (3, 7) must leave the other object's cell as it was, both here and in
    // the path cells below.
    EXPECT_EQ(BattleManager::MapPointInfo[0][0], int(OT::ObstacleCanJump));
    EXPECT_EQ(EnemyMoveManager::PathPosInfoArray[3][7]->Type, OT::NoObstacle);  // the paths follow
    EXPECT_EQ(EnemyMoveManager::PathPosInfoArray[0][0]->Type, OT::ObstacleCanJump);
    // Without a health-bar point the cells have no height.
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[0][0], 0);
}

}  // namespace
