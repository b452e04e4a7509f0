/*
 * Drops pickups through the object pool and checks their waiting time, their flight to the hero's
 * chest and what they grant. Rewards land in static state such as PlayerDataSave::Save,
 * BattleManager::GearNum and RoadBlockGroup::RoadBlockHp, so the fixture swaps in a fresh save for
 * each test. One test lets world frames carry the pickup to its grant; others call GetLoot
 * directly, which needs no frames.
 */
#include <gtest/gtest.h>

#include "BackgroundWriterTestAccess.h"
#include "BattleTestSupport.h"
#include "GameRecorders.h"
#include "TempFolder.h"
#include "battle/LootObj.h"
#include "battle/RoadBlockGroup.h"
#include "data/IOHelper.h"
#include "data/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/resource/Files.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/GuideTipsManager.h"

namespace {

using battletest::BattleFixture;
using LT = LootObj::LootType;

class Pickups : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The static save is parked here and comes back in TearDown after the base teardown, so
        // grants never reach the save that was there before.
        savedSave = std::move(PlayerDataSave::Save);
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        world->CreateObject("Pool")->AddComponent<ObjectPool>();
        hero = std::make_unique<HeroController>();
        hero->ChestObj = world->CreateObject("Chest");
        hero->ChestObj->transform()->setPosition(glm::vec3(0, 1, 1));
        HeroController::Active = hero.get();
        // The count is static and would carry over from an earlier test; the hundredth-pickup test
        // needs it to start at 0.
        LootObj::GoldCount = 0;
        LootGrantSeam::TotalHeroAtt_DropGoldAdd = [] { return 1.0; };
    }
    void TearDown() override {
        // Active is a raw pointer to the hero this fixture owns, so it is cleared before the hero
        // is destroyed.
        HeroController::Active = nullptr;
        LootGrantSeam::TotalHeroAtt_DropGoldAdd = nullptr;
        BattleFixture::TearDown();
        PlayerDataSave::Save = std::move(savedSave);
    }
    LootObj* Drop(LT type, double value, int index = 0, int count = 1) {
        // The cast goes through int, so both LootType enums must keep the same numbers.
        engine::Object* o =
            ObjectPool::LoadFromResources(*LootManager::PickupPath(LootManager::LootType(int(type))), true);
        o->transform()->setPosition(glm::vec3(0, 1, 20));
        auto* loot = o->GetComponent<LootObj>();
        loot->Init(index, count, type, value, 1);
        return loot;
    }
    std::unique_ptr<HeroController> hero;
    std::unique_ptr<PlayerDataSave::SaveData> savedSave;
};

TEST_F(Pickups, WaitingTimesSpreadOverSiblings) {
    struct Row {
        int index, count;
        LT type;
        float delay;
    };
    // With three siblings each index adds 0.15 s to 1.5 s; with ten the step is 0.075 s, so index
    // 9 waits 1.5 + 0.675 = 2.175 s. The bullet waits half as long as the diamond at the same
    // place, 0.9 s against 1.8 s.
    for (Row r : {Row{0, 3, LT::Diamond, 1.5f}, Row{1, 3, LT::Diamond, 1.65f}, Row{2, 3, LT::Diamond, 1.8f},
                  Row{9, 10, LT::Diamond, 2.175f}, Row{2, 3, LT::Bullet, 0.9f}}) {
        LootObj* loot = Drop(r.type, 1, r.index, r.count);
        EXPECT_NEAR(loot->FlyDelay, r.delay, 1e-5) << r.index << "/" << r.count;
    }
}

TEST_F(Pickups, FliesToTheChestAndGrantsOnce) {
    Drop(LT::Diamond, 7);
    world->Advance(1.0, 45);
    EXPECT_EQ(PlayerDataSave::Save->Diamond, 0);  // still waiting
    world->Advance(4.0, 45);
    EXPECT_EQ(PlayerDataSave::Save->Diamond, 7);
    // Four more seconds would show a second grant as 14.
    world->Advance(4.0, 45);
    EXPECT_EQ(PlayerDataSave::Save->Diamond, 7);
}

TEST_F(Pickups, EveryHundredthGoldPickupSaves) {
    TempFolder data;
    engine::Files::SetDataFolder(data.path());
    PlayerDataSave::IsSaveDataExist();  // the file names, as the boot sets them
    const std::filesystem::path file = PlayerDataSave::filename;
    LootObj* loot = Drop(LT::Gold, 0);
    loot->LootValue = 3;
    for (int i = 1; i <= 99; ++i) loot->GetLoot();
    EXPECT_EQ(LootObj::GoldCount, 99);
    EXPECT_DOUBLE_EQ(PlayerDataSave::Save->Gold, 297);
    // Saves are written in the background; without this wait a missing file could just mean a
    // write still pending.
    engine::BackgroundWriterTestAccess::WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(file));  // 99 pickups saved nothing
    loot->GetLoot();
    EXPECT_EQ(LootObj::GoldCount, 0);
    engine::BackgroundWriterTestAccess::WaitIdle();
    EXPECT_DOUBLE_EQ(IOHelper::GetData<PlayerDataSave::SaveData>(file.string(), true).Gold, 300);
    PlayerDataSave::filename = PlayerDataSave::filename_old = PlayerDataSave::filename_Copy = "";
    engine::Files::SetDataFolder({});
}

TEST_F(Pickups, BattleOnlyRewardsGrantNothingInTheIdleMap) {
    RoadBlockGroup::RoadBlockHpMax = 200;
    RoadBlockGroup::RoadBlockHp = 100;
    LootObj* life = Drop(LT::LifePlus, 10);
    life->GetLoot();
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 100);
    LootObj* gear = Drop(LT::TurretGear, 10);
    gear->GetLoot();
    EXPECT_EQ(BattleManager::GearNum, 0);
    BattleManager::NowState = BattleManager::State::Boss;
    // The same pickup grants now that the state is Boss, so the state at the time of GetLoot
    // decides, not the state at the drop.
    life->GetLoot();
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 120);  // 10 % of 200
    BattleManager::GearNum = 95;
    GuideTipsManagerTestAccess::BuildTurretTipsRequests() = 0;
    // The gears go from 95 to 105 to 115, yet the two pickups make one tips request between them.
    gear->GetLoot();
    gear->GetLoot();
    EXPECT_EQ(BattleManager::GearNum, 115);
    EXPECT_EQ(GuideTipsManagerTestAccess::BuildTurretTipsRequests(), 1);
}

TEST_F(Pickups, GoldIsAPercentOfTheLevelsDrop) {
    auto& lv1 = (*DataTables::HeroLevelTable)[1];
    lv1 = std::make_shared<HeroLevelData>();
    lv1->m_GoldDrop = 5;
    auto lv2 = std::make_shared<HeroLevelData>();
    lv2->m_GoldDrop = 10;
    (*DataTables::HeroLevelTable)[2] = lv2;
    IdleMap(100, 100).m_GoldDropFix = 50;
    LootObj* loot = Drop(LT::Gold, 80);
    loot->SetLootValue(LT::Gold, 80, 2);  // (10 x 50 + 50 x 5) / 100 = 7.5, 80 % of it
    EXPECT_DOUBLE_EQ(loot->LootValue, 6);
}

}  // namespace
