// An idle map with obstacles on the shipped tables and templates: the obstacles stand on their
// cells, enemies neither start on them nor walk through the blocked one, and a destroyed obstacle
// frees its cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ObstacleInfo.h"
#include "data/IdleMapData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "weapons/WeaponController.h"

namespace {

using OT = EnemyMoveManager::ObstacleType;

class ObstacleMapTest : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        DataManager::IdleMapID(3);  // a barrel and a crate
        bm = MakeField();
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        ASSERT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 3);
    }
    ObstacleController* Named(const std::string& name) const {
        for (ObstacleInfo* info : BattleManager::obstacles)
            if (info->gameObject()->name() == name)
                return info->gameObject()->GetComponent<ObstacleController>();
        return nullptr;
    }

    BattleManager* bm = nullptr;
};

TEST_F(ObstacleMapTest, ObstaclesBlockTheirCellsUntilDestroyed) {
    ASSERT_EQ(BattleManager::obstacles.size(), 2u);
    ObstacleController* crate = Named("Crate");
    ObstacleController* barrel = Named("Barrel");
    ASSERT_TRUE(crate && barrel);
    EXPECT_EQ(crate->gameObject()->transform()->parent(), bm->MapRoot->transform());
    EXPECT_EQ(crate->gameObject()->transform()->position(), glm::vec3(-2, 0, 23));  // cell (1, 9)
    EXPECT_EQ(barrel->gameObject()->transform()->position(), glm::vec3(0, 0, 33));  // cell (2, 14)
    EXPECT_GT(crate->Hp, 0);
    EXPECT_EQ(crate->Hp, crate->Hp_Max);
    EXPECT_EQ(crate->Level, BattleManager::idleMapDataNow->m_EnemyLevel);
    for (EnemyController* e : BattleManager::enemys) EXPECT_FALSE(dynamic_cast<ObstacleController*>(e));
    EXPECT_EQ(BattleManager::MapPointInfo[1][9], int(OT::HighObstacle));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[1][9], 1.9f);
    EXPECT_EQ(BattleManager::MapPointInfo[2][14], int(OT::ObstacleCanJump));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[2][14], 1.3f);

    // Enemies come and walk; none stands on the crate's cell or plans through it.
    int seen = 0;
    for (int frame = 0; frame < 45 * 20; ++frame) {
        world->Step(1.0 / 45);
        for (EnemyController* e : BattleManager::enemys) {
            const EnemyMoveManager* m = e->enemyMoveManager.Get();
            if (!m || !m->NowPos) continue;
            ++seen;
            EXPECT_FALSE(m->NowPos->x == 1 && m->NowPos->y == 9) << e->gameObject()->name();
            for (const auto* p : m->FinalPathPosList) EXPECT_FALSE(p->x == 1 && p->y == 9);
        }
    }
    EXPECT_GT(seen, 0);

    // Shot to pieces, the crate frees its cell and goes; the barrel stays.
    EXPECT_EQ(crate->GetDamage(crate->Hp_Max, WeaponController::DamageType::Strike, 0), 2);
    engine::Handle<engine::Object> gone(crate->gameObject());
    for (int frame = 0; frame < 45 * 4; ++frame) world->Step(1.0 / 45);
    EXPECT_FALSE(gone);
    EXPECT_EQ(BattleManager::MapPointInfo[1][9], 0);
    EXPECT_EQ(BattleManager::MapPointInfo[2][14], int(OT::ObstacleCanJump));
    EXPECT_EQ(EnemyMoveManager::PathPosInfoArray[1][9]->Type, OT::NoObstacle);
    ASSERT_EQ(BattleManager::obstacles.size(), 1u);
}

}  // namespace
