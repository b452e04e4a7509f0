// A boss fight of the first idle map on the shipped tables, from the boss button back to the
// idle map, won and lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/RoadBlockGroup.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Text.h"
#include "ui/BattleUI.h"
#include "ui/UIManager.h"

namespace {

// Stands in for a deck that kills whatever enters the field at once.
class StrongDeck : public engine::Behaviour {
public:
    bool firing = true;
    int kills = 0;

protected:
    void Update() override {
        if (!firing) return;
        const std::vector<EnemyController*> live = BattleManager::enemys;
        for (EnemyController* e : live)
            if (e && !e->IsDead() && e->GetDamage(1e12, WeaponController::DamageType::Strike, 0) >= 2)
                ++kills;
    }
};

class BossFightTest : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        bm = MakeField();
        deck = world->CreateObject("Deck")->AddComponent<StrongDeck>();
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        ASSERT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 1);
    }
    // The boss button once the idle kills are in.
    void StartBossFight() {
        world->Advance(1.5);  // the deck clears the idle map's seeded enemies
        deck->kills = 0;
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        DataManager::IdleMapKillNum(BattleManager::KillNum);
        bm->BossFightStart(0);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    }
    // Frames until `done` holds or `seconds` have passed; answers whether it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }

    BattleManager* bm = nullptr;
    StrongDeck* deck = nullptr;
};

TEST_F(BossFightTest, WonFightRaisesTheIdleMapAndComesBackToIt) {
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    EXPECT_EQ(BattleManager::MapID_Now->m_ID, 1);
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 60));
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 60));
    EXPECT_EQ(deck->kills, 16);  // ten, then five and the boss
    EXPECT_EQ(DataManager::IdleMapID(), 2);
    EXPECT_EQ(DataManager::IdleMapKillNum(), 0);
    EXPECT_EQ(BattleManager::KillNum, 0);
    EXPECT_EQ(ReadProfile("GameDataNew.sav").IdleMapID, PlayerDataSave::Save->IdleMapID);  // saved
    // The fade brings the next idle map.
    ASSERT_TRUE(RunUntil(
        [] { return BattleManager::idleMapDataNow && BattleManager::idleMapDataNow->m_IdleMapID == 2; }, 5));
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_EQ(BattleManager::SkillEnegy, 0);
}

// The battle panel's counter goes up as the battle counts the cleared stage: two stages here.
TEST_F(BossFightTest, TheBattlePanelCountsEachClearedStage) {
    engine::Object* panelObj = world->CreateObject("BattleUI");
    panelObj->SetActive(false);
    auto* panel = panelObj->AddComponent<BattleUI>();
    panel->StageText = world->CreateObject("StageText", panelObj)->AddComponent<engine::Text>();
    panelObj->SetActive(true);
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 60));
    EXPECT_EQ(panel->StageText->text, "1/2");
}

// A stage is not cleared while the talk screen is up, however empty the field.
TEST_F(BossFightTest, AShownTalkHoldsTheStageClear) {
    auto* ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
    ui->TalkUIObj = world->CreateObject("TalkUI");
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    ASSERT_TRUE(
        RunUntil([] { return BattleManager::CreatEnemyFinishFlag && BattleManager::enemys.empty(); }, 60));
    EXPECT_FALSE(RunUntil([] { return BattleManager::StageID == 2; }, 5));
    ui->TalkUIObj->SetActive(false);
    EXPECT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 10));
}

TEST_F(BossFightTest, LostFightKeepsTheIdleMapAndComesBackToIt) {
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    deck->firing = false;
    ASSERT_TRUE(RunUntil([] { return !BattleManager::enemys.empty(); }, 10));
    const engine::Handle<EnemyController> fighter = BattleManager::enemys.front();
    const int fades = BattleManager::ChangeStageTimes();
    RoadBlockGroup::RoadBlockHp = 1;
    bm->Lose(1);  // what the barricade reports when its pool empties
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    // The battle's field stays until the fade's black moment rebuilds the idle map.
    ASSERT_TRUE(bm->NextStageAnimationFlag);
    EXPECT_TRUE(fighter);
    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_EQ(BattleManager::ChangeStageTimes(), fades + 1);
    EXPECT_FALSE(fighter);
    EXPECT_EQ(DataManager::IdleMapID(), 1);
    EXPECT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 1);
}

// Idle map 1 seeds 1001 in bands 3 and 2 (its third seeded id is 0) and three random enemies: five.
// Rebuilt after a loss on the same map, only the newest seeding goes on; and a boss fight begun
// during the seeding takes no more idle enemies.
TEST_F(BossFightTest, OnlyTheNewestSeedingOfTheSameMapGoesOnAndNoneIntoTheBossFight) {
    StartBossFight();
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    deck->firing = false;
    const int times = BattleManager::ChangeStageTimes();
    bm->Lose(1);
    ASSERT_TRUE(RunUntil([times] { return BattleManager::ChangeStageTimes() > times; }, 5))
        << "the fade rebuilds idle map 1";
    ASSERT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, 1);
    bm->StartIdleMap();  // the same map built again while its seeding has just begun
    world->Advance(1.5);
    EXPECT_EQ(BattleManager::enemys.size(), 5u);

    ASSERT_TRUE(RunUntil([this] { return !bm->NextStageAnimationFlag; }, 5));
    bm->StartIdleMap();
    world->Advance(0.25);
    const size_t seeded = BattleManager::enemys.size();
    EXPECT_LT(seeded, 5u);
    BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
    bm->BossFightStart(0);
    ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    world->Advance(1);  // stage 1 has not loaded yet
    EXPECT_EQ(BattleManager::StageID, 0);
    EXPECT_EQ(BattleManager::enemys.size(), seeded);
}

}  // namespace
