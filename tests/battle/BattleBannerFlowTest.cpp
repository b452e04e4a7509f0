// The battle flow's banners and tips on the shipped tables: the start, stage and win banners of a
// boss fight, its tips at stage 1, the loss when the player leaves, and the idle-map win with the
// hero's cheer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "data/BattleTipsData.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "ui/BattleResultText.h"
#include "ui/BattleTipsUI.h"
#include "ui/ExitBattleUI.h"
#include "ui/UIManager.h"

namespace {

// Kills whatever enters the field.
class Slayer : public engine::Behaviour {
protected:
    void Update() override {
        // Walks a copy, so a kill that changes the shared enemy list cannot upset the loop.
        const std::vector<EnemyController*> live = BattleManager::enemys;
        for (EnemyController* e : live)
            if (e && !e->IsDead()) e->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    }
};

// The battle field, the shipped banner and tips popup in a screen layer, and a deck that wins.
class BattleBannerFlowTest : public battletest::ShippedBattleTest {
protected:
    // The banner is picked up through its static Active, so the prefab has to be instantiated
    // first. The field comes last, when the banner and the tips popup it will drive already exist.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        if (!Ready()) return;
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ASSERT_NE(engine::Instantiate("UI/UIPrefab/Battle/BattleResultText", canvas), nullptr);
        banner = BattleResultText::Active;
        ASSERT_NE(banner, nullptr);
        ui->BattleTipsUIObj = engine::Instantiate("UI/UIPrefab/Battle/BattleTipsUI", canvas);
        ASSERT_TRUE(ui->BattleTipsUIObj);
        bm = MakeField();
    }
    // The map ID goes into the profile before the world advances, because the battle manager picks
    // its idle map during that half second. A call after the map has loaded would be too late.
    void BootIdleMap(int id) {
        DataManager::IdleMapID(id);
        world->Advance(0.5);
        ASSERT_NE(BattleManager::idleMapDataNow, nullptr);
        ASSERT_EQ(BattleManager::idleMapDataNow->m_IdleMapID, id);
    }
    void StartBossFight() {
        BootIdleMap(1);
        // The Slayer stays in the world for the whole fight, so it also clears the boss stages
        // without further help from the test.
        world->CreateObject("Deck")->AddComponent<Slayer>();
        world->Advance(1.5);
        // Fills the kill count to the map's maximum instead of waiting for that many kills.
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        bm->BossFightStart(0);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    bool TipsOpen() const { return ui->BattleTipsUIObj->activeSelf(); }
    // Taps the popup away page by page, once it takes touches.
    void DismissTips() {
        auto* tips = ui->BattleTipsUIObj->GetComponent<BattleTipsUI>();
        // Steps before each tap, since a tap the popup does not take yet is simply repeated on the
        // next frame. The limit of 120 frames, about 2.7 s, turns a popup that never closes into a
        // failure instead of an endless loop.
        for (int i = 0; i < 120 && TipsOpen(); ++i) {
            world->Step(1.0 / 45);
            tips->Click();
        }
        ASSERT_FALSE(TipsOpen());
    }
    // The banner's first picture, by its sprite's short name ("Boss1"), and its stage text.
    std::string Shown() const {
        const std::string& s = banner->image1->sprite;
        // Keeps what follows the last underscore, so a sprite ending in "_Boss1" gives "Boss1";
        // without an underscore, npos + 1 wraps to 0 and the whole name stays. An enabled stage
        // label is appended after a space, as in "StageStart 1 / 2".
        std::string name = s.substr(s.rfind('_') + 1);
        if (banner->StageStartText->enabled()) name += " " + banner->StageStartText->text;
        return name;
    }

    UIManager* ui = nullptr;
    BattleManager* bm = nullptr;
    BattleResultText* banner = nullptr;
};

TEST_F(BattleBannerFlowTest, ABossFightAnnouncesItsStartItsStagesAndItsWinAndOpensItsTips) {
    StartBossFight();
    EXPECT_EQ(Shown(), "Boss1");  // over the stage banner of the opening clear
    ASSERT_EQ(BattleManager::MapID_Now->m_BattleTipsID, 100101);

    ASSERT_TRUE(RunUntil([this] { return TipsOpen(); }, 10));
    EXPECT_EQ(BattleManager::StageID, 1);
    EXPECT_EQ(BattleTipsUI::GroupID, 100101);
    EXPECT_EQ(BattleTipsUI::NowIndex, 0);
    // The open popup holds game time at zero; the check after DismissTips proves that closing it
    // lets time run again.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto* tips = ui->BattleTipsUIObj->GetComponent<BattleTipsUI>();
    EXPECT_EQ(tips->Pic->sprite, "UI/Icon/BattleTips/Tips_1001011");
    EXPECT_EQ(tips->AimDesc->text, Global::GetString(180110));
    EXPECT_EQ(BattleTipsData::BattleTipsMap.at(100101).size(), 2u);
    // The group has two tips, so the page group has to be visible.
    EXPECT_TRUE(tips->PageGroupObj->activeSelf());
    DismissTips();
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Waits on the cleared-stage count and reads the banner at once, because the win banner later
    // replaces it on the same object.
    ASSERT_TRUE(RunUntil([this] { return bm->ClearStageNum == 1; }, 60));
    EXPECT_EQ(Shown(), "StageStart 1 / 2");
    ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 2; }, 10));
    EXPECT_FALSE(TipsOpen());
    ASSERT_TRUE(RunUntil([] { return BattleManager::NowState == BattleManager::State::Idle; }, 60));
    EXPECT_EQ(Shown(), "Win1");
}

TEST_F(BattleBannerFlowTest, LeavingTheFightShowsTheLoss) {
    StartBossFight();
    ASSERT_TRUE(RunUntil([this] { return TipsOpen(); }, 10));
    DismissTips();
    engine::Object* leave = world->CreateObject("ExitBattleUI");
    auto* dialog = leave->AddComponent<ExitBattleUI>();
    // No frame runs between this call and the checks, so leaving has to change both the state and
    // the banner within ClickOk itself.
    dialog->ClickOk();
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    EXPECT_EQ(Shown(), "Fail1");
}

// One idle-map win: the map it starts from, and whether reaching the next map should play the
// hero's voice.
struct IdleWinCase {
    const char* name;
    int from;
    bool cheers;
};

class IdleMapWinBanner : public BattleBannerFlowTest, public ::testing::WithParamInterface<IdleWinCase> {};

TEST_P(IdleMapWinBanner, ShowsTheWinAndTheHeroCheersEveryFewMaps) {
    const IdleWinCase& c = GetParam();
    BootIdleMap(c.from);
    auto* hero = world->CreateObject("Hero")->AddComponent<HeroController>();
    hero->HeroIndex = 1;
    BattleResultText::ShowResultText(9, 1, 1);
    // Drops requests recorded while the map booted, so the count below covers the win alone.
    GlobalTestAccess::ClearSoundRequests();
    BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
    // The new map ID, the banner and the voice request are all checked without another step, so
    // they must be in place when this returns.
    bm->Win_IdleMap();
    EXPECT_EQ(BattleManager::NowIdleMapID, c.from + 1);
    EXPECT_EQ(Shown(), "Win1");
    int cheers = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name == "Voice_Hero1") {
            ++cheers;
            EXPECT_TRUE(r.isBattleSfx);
        }
    EXPECT_EQ(cheers, c.cheers ? 1 : 0);
}

// The cases pair wins with and without a cheer: reaching maps 2 and 5 plays it, reaching 3 and 6
// does not. The name becomes the test's suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(NewMaps, IdleMapWinBanner,
                         ::testing::Values(IdleWinCase{"ToTwo", 1, true}, IdleWinCase{"ToThree", 2, false},
                                           IdleWinCase{"ToFive", 4, true}, IdleWinCase{"ToSix", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
