// The exploding obstacle on its shipped template: destroyed, it arms its bomb with the map's enemy
// attack and its own radius, leaves the grid and stops catching shots, and breaks no other way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "battle/ObstacleInfo.h"
#include "data/EnemyInfoData_Stage.h"
#include "enemies/ExplosionObstacleController.h"
#include "engine/physics/Collider.h"
#include "profile/Achievment.h"
#include "profile/LootManager.h"
#include "projectiles/EnemyBomb.h"
#include "weapons/WeaponController.h"

namespace {

using battletest::BattleFixture;
using DT = WeaponController::DamageType;

// Level 3 carries enemy attack 12 and level 7 carries 28, so the attack a bomb ends up with tells
// which map's level was used. Pickups are counted through the SpawnPickup hook, and old
// achievement reports are cleared because they are kept outside the fixture.
class ExplodingObstacleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Level(3, 300, 12);
        Level(7, 700, 28);
        IdleMap(100, 100).m_EnemyLevel = 3;
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3, int, int, LootManager::LootType,
                                          double, int) { ++drops; };
        AchievmentTestAccess::ClearReports();
    }
    void TearDown() override {
        // The hook captures this fixture, so it must not outlive it.
        LootManager::SpawnPickup = nullptr;
        BattleFixture::TearDown();
    }
    // The zero-length step runs the start code without letting any fuze or fade time pass. Returns
    // null if the template could not be made, so callers assert on it.
    ExplosionObstacleController* Barrel() {
        engine::Object* o = engine::Instantiate("MapPrefab/Obstacle/Barrel_Explosive");
        world->Step(0.0);  // starts: the footprint registers
        return o ? o->GetComponent<ExplosionObstacleController>() : nullptr;
    }
    // Adds up the reported amounts rather than the number of reports, and leaves out initialising
    // ones.
    int DestroyReports() const {
        int n = 0;
        for (const auto& r : AchievmentTestAccess::Reports())
            if (!r.isInit && r.type == Achievment::Type::DestroyObstacle) n += int(r.Num);
        return n;
    }
    int drops = 0;
};

// The bomb's attack is the level row's enemy attack: the battle map's level in a staged battle,
// the idle map's otherwise.
struct ArmCase {
    const char* name;
    bool staged;
    double attack;
};

class ExplodingObstacleArms : public ExplodingObstacleTest, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(ExplodingObstacleArms, ArmsItsBombInsteadOfBreaking) {
    MapData map;
    map.m_EnemyLevel = 7;
    map.m_ObstacleHPFix = 100;
    auto script = std::make_shared<EnemyInfoData>();
    // A staged battle needs the state, map, script and stage id together; without them the attack
    // comes from the idle map's level.
    if (GetParam().staged) {
        auto stage = std::make_shared<EnemyInfoData_Stage>();
        stage->m_HpPercent = 100;
        script->enemyInfoData_Stages[1] = stage;
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::MapID_Now = &map;
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 1;
    }
    ExplosionObstacleController* barrel = Barrel();
    ASSERT_TRUE(barrel);
    // Changed after the barrel has started, so the bomb can only match it if the radius is handed
    // over when it is armed.
    barrel->radiusOfBlast = 5;
    auto* bomb = barrel->gameObject()->GetComponentInChildren<EnemyBomb>();
    ASSERT_TRUE(bomb);
    ASSERT_EQ(BattleManager::obstacles.size(), 1u);
    // The handle turns false once the object is destroyed, which makes it possible to check later
    // that the barrel is still there.
    const engine::Handle<engine::Object> body(barrel->gameObject());

    // A single hit for full health destroys the barrel and returns 2. Arming, leaving the grid and
    // the report happen within this call, before any frame runs.
    EXPECT_EQ(barrel->GetDamage(barrel->Hp_Max, DT::Strike, 0), 2);
    EXPECT_TRUE(bomb->isFuzeActive);
    EXPECT_DOUBLE_EQ(bomb->SelfAttck, GetParam().attack);
    EXPECT_FLOAT_EQ(bomb->radiusOfBlast, 5);
    EXPECT_TRUE(BattleManager::obstacles.empty());
    // Passing true also collects colliders on inactive children, so none is left to stop a shot.
    for (engine::Collider* c : barrel->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(c->enabled()) << c->gameObject()->name();
    EXPECT_EQ(DestroyReports(), 1);

    world->Advance(0.2, 50);
    EXPECT_TRUE(bomb->isDetonated);
    EXPECT_FALSE(bomb->BombObj->activeSelf());  // the barrel's model goes with the blast
    world->Advance(3, 50);
    EXPECT_TRUE(body);  // no fade: it is not taken away
    EXPECT_EQ(drops, 0);
    // The object still exists, but a destroyed barrel refuses further damage with -1 and cannot
    // arm its bomb twice.
    EXPECT_EQ(barrel->GetDamage(10, DT::Strike, 0), -1);
    // MapID_Now points at the map local to this test, so it is cleared before that map goes out of
    // scope.
    BattleManager::MapID_Now = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Battles, ExplodingObstacleArms,
                         ::testing::Values(ArmCase{"IdleMapLevel", false, 12},
                                           ArmCase{"BattleMapLevel", true, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplodingObstacleTest, WithoutABombItOnlyLeavesTheGrid) {
    ExplosionObstacleController* barrel = Barrel();
    ASSERT_TRUE(barrel);
    // The bomb sits on a child object, so removing that object leaves the barrel itself whole.
    // Destruction must then work with no bomb to arm, and still report once and drop nothing.
    world->DestroyImmediate(barrel->gameObject()->GetComponentInChildren<EnemyBomb>()->gameObject());
    EXPECT_EQ(barrel->GetDamage(barrel->Hp_Max, DT::Strike, 0), 2);
    EXPECT_TRUE(BattleManager::obstacles.empty());
    EXPECT_EQ(DestroyReports(), 1);
    world->Advance(1, 50);
    EXPECT_EQ(drops, 0);
}

}  // namespace
