#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "data/IdleMapData.h"

namespace {

using Spawn = BattleManager::IdleSpawn;

class IdleMapSpawnTest : public flowtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        idle.m_NumMax = 6;
        BattleManager::idleMapDataNow = &idle;
        SetIdleMap(21);
        bm.IdleMapCreatEnemyDelay = 0;
        bm.IdleMapChestChance = 100;
    }
    static void SetIdleMap(int id) { PlayerDataSave::Save->IdleMapID = id - PlayerDataSave::IdleIDFix; }
    // One periodic check per call: a frame just over the 3 s between spawns.
    Spawn Check() { return bm.IdleMapSpawnCheck(3.25f); }

    IdleMapData idle;
    BattleManager bm;
};

TEST_F(IdleMapSpawnTest, FirstChestComesAtTheFifthCheckAndTheLimitRestartsTheChestTime) {
    flowtest::LogLines log;
    std::vector<Spawn> got;
    for (int i = 0; i < 22; ++i) got.push_back(Check());
    for (int i = 0; i < 22; ++i) {
        // 35 + 5 x 3 = 50 at check 5; after it 17 checks make 51 again, at check 22, where the
        // refresh window still holds the one chest allowed.
        const Spawn expected = i == 4 ? Spawn::Chest : Spawn::Enemy;
        EXPECT_EQ(got[size_t(i)], expected) << "check " << i + 1;
    }
    EXPECT_EQ(bm.IdleMapChestTime, 0);  // the limit hit restarted it
    EXPECT_EQ(PlayerDataSave::Save->FlyChestNum, 1);
    EXPECT_EQ(PlayerDataSave::Save->FlyChestDailyNum, 1);
    EXPECT_EQ(log.notes, std::vector<std::string>{"New FlyChest,  DataManager.FlyChestDailyNum = 1"});
}

TEST_F(IdleMapSpawnTest, NoChestBelowTheUnlockMapAndAFailedDrawKeepsTheChestTime) {
    SetIdleMap(20);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Check(), Spawn::Enemy);
    SetIdleMap(21);
    bm.IdleMapChestChance = 0;
    EXPECT_EQ(Check(), Spawn::Enemy);
    EXPECT_EQ(bm.IdleMapChestTime, 35 + 11 * 3);
    bm.IdleMapChestChance = 100;
    EXPECT_EQ(Check(), Spawn::Chest);
}

TEST_F(IdleMapSpawnTest, OfflineBonusIgnoresTheDailyLimit) {
    bm.IdleMapChestTime = 50;
    PlayerDataSave::Save->FlyChestDailyNum = 200;
    EXPECT_EQ(Check(), Spawn::Enemy);
    EXPECT_EQ(bm.IdleMapChestTime, 0);
    bm.IdleMapChestTime = 50;
    OfflineLootTime::OfflineTime = 60;
    EXPECT_EQ(Check(), Spawn::Chest);
    EXPECT_EQ(PlayerDataSave::Save->FlyChestDailyNum, 201);
}

TEST_F(IdleMapSpawnTest, AFullFieldHoldsEverythingAndTheFadeLetsTheCheckTimeGrow) {
    std::vector<EnemyController*> six(6, nullptr);
    BattleManager::enemys = six;
    bm.IdleCheckTime = 2;
    EXPECT_EQ(bm.IdleMapSpawnCheck(5), Spawn::None);
    EXPECT_EQ(bm.IdleCheckTime, 2);
    EXPECT_EQ(bm.IdleMapChestTime, 35);
    BattleManager::enemys.pop_back();

    bm.NextStageAnimationFlag = true;
    EXPECT_EQ(bm.IdleMapSpawnCheck(2), Spawn::None);
    EXPECT_EQ(bm.IdleMapSpawnCheck(2), Spawn::None);
    EXPECT_EQ(bm.IdleCheckTime, 6);
    bm.NextStageAnimationFlag = false;
    EXPECT_EQ(bm.IdleMapSpawnCheck(0.01f), Spawn::Enemy);  // at once after the fade
    EXPECT_EQ(bm.IdleCheckTime, 0);
}

TEST_F(IdleMapSpawnTest, TheDelayAfterABattleHoldsSpawningForHalfASecondOfUpdates) {
    bm.IdleMapCreatEnemyDelay = bm.IdleMapCreatEnemyDelayMax;
    int firstSpawnFrame = -1;
    for (int frame = 0; frame < 40 && firstSpawnFrame < 0; ++frame) {
        if (bm.IdleMapSpawnCheck(0.25f) != Spawn::None) firstSpawnFrame = frame;
    }
    // Two frames of delay, then the check time passes 3 s on the thirteenth frame after them.
    EXPECT_EQ(firstSpawnFrame, 14);
}

TEST(IdleEnemyPick, WeightedIndexTakesTheFirstSumAboveTheDraw) {
    // The draw itself comes from the seeded source; every index of a positive weight comes.
    bool seen[3] = {};
    for (int i = 0; i < 300; ++i) seen[BattleManager::IdleMapEnemyIDRand({70, 20, 10})] = true;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(BattleManager::IdleMapEnemyIDRand({0, 5, 0}), 1);
    EXPECT_EQ(BattleManager::IdleMapEnemyIDRand({}), 0);
    EXPECT_EQ(BattleManager::IdleMapEnemyIDRand({0, 0}), 0);
}

}  // namespace
