#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;

// Ten idle-map enemies of 100 hit points under a burn of 10 % of their maximum every second:
// they all die in the tenth second, count ten kills, fade out and are gone 2.1 s later, and
// nothing of them is left in any battle list.
TEST_F(BattleFixture, TenBurningEnemiesDieFadeAndLeaveNoTrace) {
    Level(1, 100, 4);
    Enemy(1001);
    IdleMap(100, 100);
    EnemyBuffData& burn = Buff(600101, EnemyBuff::Type::GetDamage, 900, 1, 1);
    burn.m_Value1 = 0;
    burn.m_Value2 = 10;
    std::vector<engine::Handle<EnemyController>> spawned;
    BattleManager::EnemyBornInfo born;
    born.BuffIDs = {600101};
    for (int i = 0; i < 10; ++i) spawned.emplace_back(Spawn(1001, 1, i % 5, 18 - i / 5, born));
    ASSERT_EQ(BattleManager::enemys.size(), 10u);
    world->Advance(9.5, 45);
    EXPECT_EQ(BattleManager::enemys.size(), 10u);
    for (auto& e : spawned) EXPECT_NEAR(e->Hp, 10, 1e-9);
    world->Advance(1.0, 45);
    EXPECT_TRUE(BattleManager::enemys.empty());
    EXPECT_EQ(BattleManager::KillNum, 10);
    for (auto& e : spawned) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->IsDead());
        EXPECT_TRUE(e->Buffs.empty());
    }
    world->Advance(2.5, 45);
    for (auto& e : spawned) EXPECT_FALSE(e);
    for (const auto& lane : BattleManager::enemyControllerByAttackPos) EXPECT_TRUE(lane.empty());
}

}  // namespace
