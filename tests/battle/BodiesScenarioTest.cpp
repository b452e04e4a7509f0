// A staged battle on the shipped tables and templates (map 41): an egg next to an exploding
// barrel, a zombie and, last, a tank. The barrel's blast hurts the egg, the egg bursts, the tank's
// wreck turns to ground, holds the win and drops the boss loot a second after its death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleLayers.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "enemies/EggController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ExplosionObstacleController.h"
#include "enemies/MBTController.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "profile/LootManager.h"
#include "projectiles/EnemyBomb.h"
#include "weapons/WeaponController.h"

namespace {

using DT = WeaponController::DamageType;

class BodiesScenario : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        BattleLayers::Name();
        bm = MakeField();
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3, int, int, LootManager::LootType,
                                          double,
                                          int) { pickupTimes.push_back(engine::Time::timeAsDouble()); };
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    template <class T>
    static T* Live() {
        for (EnemyController* e : BattleManager::enemys)
            if (auto* t = dynamic_cast<T*>(e)) return t;
        return nullptr;
    }
    static ExplosionObstacleController* Barrel() {
        for (ObstacleInfo* info : BattleManager::obstacles)
            if (auto* o = info->gameObject()->GetComponent<ExplosionObstacleController>()) return o;
        return nullptr;
    }
    static void Kill(EnemyController* e) { ASSERT_EQ(e->GetDamage(1e12, DT::Strike, 0), 2); }

    BattleManager* bm = nullptr;
    std::vector<double> pickupTimes;
};

TEST_F(BodiesScenario, BarrelEggAndTankOnMap41) {
    if (!Ready()) return;
    bm->BattleActiveStart(41, BattleManager::BossState::BossRush);
    ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));

    // The barrel stands on its cell; the egg comes next to it.
    ASSERT_TRUE(RunUntil([] { return Barrel() != nullptr; }, 1));
    ExplosionObstacleController* barrel = Barrel();
    EXPECT_EQ(BattleManager::MapPointInfo[2][10], int(EnemyMoveManager::ObstacleType::ObstacleCanJump));
    ASSERT_TRUE(RunUntil([] { return Live<EggController>() != nullptr; }, 5));
    EggController* egg = Live<EggController>();
    const engine::Handle<engine::Object> eggBody(egg->gameObject());
    ASSERT_DOUBLE_EQ(egg->Hp, egg->Hp_Max);

    // Shot apart, the barrel arms its bomb; its blast deals the idle level's enemy hit points at
    // the bomb row's 100 % against unarmoured bodies.
    auto* bomb = barrel->gameObject()->GetComponentInChildren<EnemyBomb>(true);
    ASSERT_TRUE(bomb);
    Kill(barrel);
    ASSERT_TRUE(RunUntil([bomb] { return bomb->isHit; }, 1)) << "the blast never reported";
    const HeroLevelData* idleLevel =
        DataTables::GetHeroLevelData(BattleManager::idleMapDataNow->m_EnemyLevel);
    ASSERT_TRUE(idleLevel);
    EXPECT_NEAR(egg->Hp, egg->Hp_Max - idleLevel->m_EnemyHp, 1e-6);
    EXPECT_EQ(BattleManager::MapPointInfo[2][10], 0);  // the grid let the barrel go

    // The egg bursts: its pieces and colliders catch nothing, and it fades away.
    Kill(egg);
    for (engine::Collider* c : egg->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(c->enabled()) << c->gameObject()->name();
    ASSERT_TRUE(RunUntil([&] { return !eggBody; }, 3));

    // The zombie goes first, the tank last.
    ASSERT_TRUE(RunUntil([] { return Live<MBTController>() && BattleManager::CreatEnemyFinishFlag; }, 5));
    MBTController* tank = Live<MBTController>();
    const std::vector<EnemyController*> others = BattleManager::enemys;
    for (EnemyController* e : others)
        if (e != tank) Kill(e);
    ASSERT_EQ(BattleManager::enemys.size(), 1u);
    pickupTimes.clear();
    const double death = engine::Time::timeAsDouble();
    Kill(tank);
    EXPECT_EQ(tank->BaseColliderObj->layer(), engine::LayerMask::NameToLayer("ColliderGround"));

    // The boss loot a second late; the win waits for the wreck.
    ASSERT_TRUE(RunUntil([this] { return !pickupTimes.empty(); }, 2)) << "no boss loot";
    EXPECT_NEAR(pickupTimes.front() - death, 1.0, 0.05);
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 3));
    EXPECT_GE(engine::Time::timeAsDouble() - death, 1.0);
    EXPECT_TRUE(BattleManager::GetBossLootFlag);
}

}  // namespace
