/*
 * Drives UIManager through its public calls and checks what they leave behind: active objects,
 * requested sounds, the time scale and static game state. The base fixture builds a new world for
 * each test and fills the manager's screen fields with closed objects that carry a probe. Tables
 * of cases cover the open and close calls and the boss button, while single tests cover sequences
 * of calls. Much of the observed state is static and outlives the world, so each TearDown puts its
 * share back and the derived ones also run the base version.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "battle/BattleManager.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/ChestButton.h"
#include "screens/HeroInfo.h"
#include "ui/ErrorMsg.h"
#include "ui/ExitBattleUI.h"
#include "ui/UIManager.h"

namespace uitest {
namespace {

// Notes how many sounds had been requested when its screen was switched on or off.
class SwitchProbe : public engine::Behaviour {
public:
    std::vector<std::pair<bool, size_t>> switches;  // (on, sounds requested so far)

protected:
    // The count is taken at the moment of the switch, so a sound requested earlier in the same
    // call is already included and a later one is not.
    void OnEnable() override { switches.push_back({true, GlobalTestAccess::SoundRequests().size()}); }
    void OnDisable() override { switches.push_back({false, GlobalTestAccess::SoundRequests().size()}); }
};

class ScreenLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a manual clock, time passes only when a test advances the world, so delays can be
        // checked to a fraction of a second.
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        // ScreenFields pairs a name with a pointer to the manager's own field; writing through it
        // gives the manager an object to switch without loading a scene.
        for (auto& [name, field] : ui->ScreenFields()) {
            engine::Object* o = world->CreateObject(name);
            // Screens start closed, so an open call makes a real change that the probe can log.
            o->SetActive(false);
            o->AddComponent<SwitchProbe>();
            *field = o;
        }
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world is destroyed while the statics are still set; after that the active manager,
        // the sound log and the time scale are put back, or a paused test would leave the next one
        // at scale 0.
        world.reset();
        UIManager::Active = nullptr;
        GlobalTestAccess::ClearSoundRequests();
        engine::Time::setTimeScale(1);
    }
    // Keeps effects only, in the order requested; music requests stay in the raw log and have to
    // be read from there.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX") names.push_back(r.name);
        return names;
    }
    SwitchProbe* Probe(const UIManager::Obj& o) { return o->GetComponent<SwitchProbe>(); }

    std::unique_ptr<engine::World> world;
    UIManager* ui = nullptr;
};

struct OpenCase {
    const char* what;
    std::function<void(UIManager&)> call;
    // A pointer to member, because the table is built before any UIManager exists; the test
    // applies it to the fixture's manager.
    UIManager::Obj UIManager::*screen;
    bool on;
    const char* sound;  // "" for none
    bool soundFirst;    // played before the switch
};

class OpenCloseTest : public ScreenLayerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCloseTest, SwitchesTheScreenWithItsSound) {
    const OpenCase& c = GetParam();
    // A close case needs an open screen first, otherwise the call would change nothing and the
    // probe would stay empty.
    if (!c.on) (ui->*c.screen)->SetActive(true);
    GlobalTestAccess::ClearSoundRequests();
    // Drops the switch made by the preparation above, so that entry 0 belongs to the call under
    // test.
    Probe(ui->*c.screen)->switches.clear();
    c.call(*ui);
    EXPECT_EQ((ui->*c.screen)->activeSelf(), c.on);
    // A silent case has no order to check, so it ends after the state and the empty sound list.
    if (std::string(c.sound).empty()) {
        EXPECT_TRUE(Sounds().empty());
        return;
    }
    ASSERT_EQ(Sounds(), std::vector<std::string>{c.sound});
    const auto& switches = Probe(ui->*c.screen)->switches;
    // Exactly one switch is required, which also guards the index below and catches a screen that
    // flickers off and on.
    ASSERT_EQ(switches.size(), 1u);
    // The call makes one sound, so the probe saw 1 if it came before the switch and 0 if it came
    // after. For "deck close" the entry is {false, 1}; for "hero info open" it is {true, 0}.
    EXPECT_EQ(switches[0].second, c.soundFirst ? 1u : 0u);
}

// Opening and closing the same screen can differ: the weapon picker opens with "UIPop" after the
// switch but closes silently, so the two directions need separate rows.
INSTANTIATE_TEST_SUITE_P(
    Screens, OpenCloseTest,
    ::testing::Values(
        OpenCase{"hero info open", [](UIManager& u) { u.SetHeroInfoObjActive(true, 3, true); },
                 &UIManager::HeroInfoObj, true, "UIPop", false},
        OpenCase{"hero info close", [](UIManager& u) { u.SetHeroInfoObjActive(false, -1, false); },
                 &UIManager::HeroInfoObj, false, "", false},
        OpenCase{"equipment tips open", [](UIManager& u) { u.SetEquipTipsActive(true); },
                 &UIManager::EquipTipsObj, true, "UIPop", false},
        OpenCase{"deck close", [](UIManager& u) { u.SetDeckUIActive(false); }, &UIManager::DeckUIObj, false,
                 "Click", true},
        OpenCase{"hero rank-up close", [](UIManager& u) { u.OpenHeroRankUpUI(false); },
                 &UIManager::HeroRankUpUIObj, false, "RankUp", true},
        OpenCase{"team level-up open", [](UIManager& u) { u.OpenTeamLevelUpUI(true); },
                 &UIManager::TeamLevelUpUIObj, true, "RankUp", true},
        OpenCase{"chest opening", [](UIManager& u) { u.OpenChestOpenUIObj(true); },
                 &UIManager::ChestOpenUIObj, true, "", false},
        OpenCase{"chest item close", [](UIManager& u) { u.OpenGetChestItemUIObj(false); },
                 &UIManager::GetChestItemUIObj, false, "UIPop", true},
        OpenCase{"settings", [](UIManager& u) { u.OpenSettingUI(); }, &UIManager::SettingUIObj, true, "Click",
                 true},
        OpenCase{"research", [](UIManager& u) { u.OpenTechUI(); }, &UIManager::TechUIObj, true, "", false},
        OpenCase{"unlock popup", [](UIManager& u) { u.OpenUnlockFunctionUIObj(true); },
                 &UIManager::UnlockFunctionUIObj, true, "GetChestItemUIOpen", true},
        OpenCase{"leave battle close", [](UIManager& u) { u.OpenExitBattleUIObj(false); },
                 &UIManager::ExitBattleUIObj, false, "UIPop", true},
        OpenCase{"power-up", [](UIManager& u) { u.OpenWeaponPowerUpUIObj(true); },
                 &UIManager::WeaponPowerUpUIObj, true, "", false},
        OpenCase{"weapon picker open", [](UIManager& u) { u.OpenWeaponSelectUI(true, 2); },
                 &UIManager::WeaponSelectUIObj, true, "UIPop", false},
        OpenCase{"weapon picker close", [](UIManager& u) { u.OpenWeaponSelectUI(false, 2); },
                 &UIManager::WeaponSelectUIObj, false, "", false},
        OpenCase{"offline gold", [](UIManager& u) { u.OpenGetOfflineGoldUI(); },
                 &UIManager::GetOfflineGoldUIObj, true, "UIPop", true}),
    [](const auto& info) {
        // GoogleTest does not accept spaces or hyphens in parameter names, so "hero rank-up close"
        // becomes "hero_rank_up_close". Names must stay distinct after this replacement.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The close call passes -1 and false, and both must be ignored: the id stays 7 and the arrow flag
// stays true from the opening call.
TEST_F(ScreenLayerTest, OnlyAHeroIdSetsTheHeroScreen) {
    HeroInfo::NowHeroID = 0;
    ui->SetHeroInfoObjActive(true, 7, true);
    ui->SetHeroInfoObjActive(false, -1, false);
    EXPECT_EQ(HeroInfo::NowHeroID, 7);
    EXPECT_TRUE(HeroInfo::ShowArrow);
}

TEST_F(ScreenLayerTest, TheMenuAndTheBattleHudSwitchOnlyWhenNeeded) {
    ui->MainUIObj->SetActive(true);
    ui->ShowBattleUI();
    EXPECT_TRUE(ui->BattleUIObj->activeSelf());
    EXPECT_FALSE(ui->MainUIObj->activeSelf());
    EXPECT_FALSE(ui->ResourcesUIObj->activeSelf());
    ui->ShowMainUI();
    EXPECT_TRUE(ui->MainUIObj->activeSelf());
    EXPECT_TRUE(ui->ResourcesUIObj->activeSelf());
    EXPECT_FALSE(ui->BattleUIObj->activeSelf());
    // The menu is already showing here, so an empty log after the second call proves that it was
    // not hidden and shown again.
    Probe(ui->MainUIObj)->switches.clear();
    ui->ShowMainUI();
    EXPECT_TRUE(Probe(ui->MainUIObj)->switches.empty());
}

// Both requests come from the group's switch alone: on asks for the menu music, off for the battle
// music with half-second fades. The size is asserted first because the entries are then read by
// index.
TEST_F(ScreenLayerTest, TheMenuGroupChangesTheMusic) {
    ui->SetUIGroupActive(true);
    ui->SetUIGroupActive(false);
    const auto& r = GlobalTestAccess::SoundRequests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].operation, "PlayBGM");
    EXPECT_EQ(r[0].name, "MainUI");
    EXPECT_EQ(r[1].name, "Battle");
    EXPECT_FLOAT_EQ(r[1].fadeOutTime, 0.5f);
    EXPECT_FLOAT_EQ(r[1].fadeInTime, 0.5f);
    EXPECT_TRUE(r[1].loop);
    EXPECT_FALSE(ui->UIGroupObj->activeSelf());
}

TEST_F(ScreenLayerTest, TheStageCoverBlocksAtOnceAndAnimatesAfterTheDelay) {
    // The coroutine runs up to its first wait inside StartCoroutine, which is why the cover is
    // expected before any time has passed.
    ui->StartCoroutine(ui->ShowStageMoveAnimation(0.5f));
    EXPECT_TRUE(ui->CoverObj->activeSelf());
    // 0.45 s is still short of the 0.5 s delay; the next step brings the total to 0.55 s, just
    // past it.
    world->Advance(0.45);
    EXPECT_FALSE(ui->ChangeStageAnimationObj->activeSelf());
    world->Advance(0.1);
    EXPECT_TRUE(ui->ChangeStageAnimationObj->activeSelf());
    EXPECT_FALSE(ui->ChangeStageAnimationObj_Under->activeSelf());
}

// Chests may come while the main menu is hidden by a fight; its chest button counts them again
// when it is shown.
TEST_F(ScreenLayerTest, ShowingTheMainMenuOrTheChestButtonRedrawsTheChestCount) {
    // The save is static, so the one in place is set aside and moved back at the end. The checks
    // between are EXPECT, which do not return early and so cannot skip the restore.
    auto saved = std::move(PlayerDataSave::Save);
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    // As a child of the menu the button is enabled by the menu's own switch, even though its own
    // active flag is set while the menu is still hidden.
    ui->BoxButtonObj->SetParent(ui->MainUIObj.Get(), false);
    ui->BoxButtonObj->SetActive(true);
    auto* button = ui->BoxButtonObj->AddComponent<ChestButton>();
    PlayerDataSave::Save->ChestIDs = {11, 12};
    ui->ShowMainUI();
    EXPECT_EQ(button->ChestCount, 2);
    EXPECT_EQ(button->CountText, "2");
    ui->SetBoxButtonActive(false);
    // Id 11 is already in the list; the count must still go from 2 to 3, since it counts chests
    // and not different ids.
    PlayerDataSave::Save->ChestIDs.push_back(11);
    ui->SetBoxButtonActive(true);
    EXPECT_EQ(button->ChestCount, 3);
    EXPECT_FALSE(button->IsHide);
    PlayerDataSave::Save = std::move(saved);
}

// --- Pause dialogs ---

class PauseTest : public ScreenLayerTest {
protected:
    void SetUp() override {
        ScreenLayerTest::SetUp();
        exit = ui->ExitBattleUIObj->AddComponent<ExitBattleUI>();
        other = ui->BattleTipsUIObj->AddComponent<PauseDialog>();
    }
    // The hooks are static and hold lambdas that refer to locals of a finished test, so they are
    // cleared before the world goes down. The dialog statics are reset last, once the dialogs
    // themselves are gone.
    void TearDown() override {
        ExitBattleUI::Lose = nullptr;
        ExitBattleUI::HideAutoWeapon = nullptr;
        ScreenLayerTest::TearDown();
        PauseDialog::ResetStatics();
    }
    ExitBattleUI* exit = nullptr;
    PauseDialog* other = nullptr;
};

// The pause belongs to the open dialogs together: with two open, closing the first leaves the
// scale at 0, and only closing the second brings it back to 1.
TEST_F(PauseTest, ClosingOneDialogKeepsTheGamePausedUnderAnother) {
    ui->OpenExitBattleUIObj(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ui->OpenBattleTipsUIObj(true);
    ui->OpenExitBattleUIObj(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ui->OpenBattleTipsUIObj(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(PauseTest, LeavingTheBattleLosesItAndRunsTimeAgain) {
    std::vector<std::string> calls;
    ExitBattleUI::HideAutoWeapon = [&] { calls.push_back("hide guns"); };
    // Records the time scale at the moment of the call, which shows that the loss is reported
    // while the game is still paused and time resumes only afterwards.
    ExitBattleUI::Lose = [&](int result) {
        calls.push_back("lose " + std::to_string(result) + " at scale " +
                        std::to_string(int(engine::Time::timeScale())));
    };
    ui->OpenExitBattleUIObj(true);
    GlobalTestAccess::ClearSoundRequests();
    exit->ClickOk();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide guns", "lose 1 at scale 0"}));
    EXPECT_FALSE(ui->ExitBattleUIObj->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
}

// Close must not reach the Lose hook. It also has its own sound, "UIClose", unlike the "Click" of
// ClickOk or the "UIPop" of closing through the manager.
TEST_F(PauseTest, ClosingTheLeaveDialogOnlyResumes) {
    bool lost = false;
    ExitBattleUI::Lose = [&](int) { lost = true; };
    ui->OpenExitBattleUIObj(true);
    GlobalTestAccess::ClearSoundRequests();
    exit->Close();
    EXPECT_FALSE(lost);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIClose"});
}

struct BossButtonCase {
    const char* what;
    bool mapKnown;
    int kills;
    int idleMapID;
    int toast;  // 0: none, the fight starts
};

class BossButtonTest : public ScreenLayerTest, public ::testing::WithParamInterface<BossButtonCase> {
protected:
    // The running map is a static pointer to a local of the test body, which no longer exists
    // here, so the battle statics are reset before the world is destroyed.
    void TearDown() override {
        BattleManager::ResetStatics();
        PlayerDataSave::ResetStatics();
        ErrorMsgTestAccess::ClearShown();
        ScreenLayerTest::TearDown();
    }
};

TEST_P(BossButtonTest, RefusesWithAToastOrStartsTheFight) {
    const BossButtonCase& c = GetParam();
    IdleMapData map;
    map.m_KillNumMax = 200;
    // A map without a boss fight: the started fight is the map's win at once.
    world->CreateObject("Battle")->AddComponent<BattleManager>();
    BattleManager::idleMapDataNow = c.mapKnown ? &map : nullptr;
    BattleManager::KillNum = c.kills;
    BattleManager::NowIdleMapID = c.idleMapID;
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    // The profile stores the idle map id less IdleIDFix, while DataManager::IdleMapID is compared
    // with the full id at the end.
    PlayerDataSave::Save->IdleMapID = c.idleMapID - PlayerDataSave::IdleIDFix;
    ErrorMsgTestAccess::ClearShown();

    ui->ClickBossButton();

    if (c.toast) {
        ASSERT_EQ(ErrorMsgTestAccess::Shown().size(), 1u);
        EXPECT_EQ(ErrorMsgTestAccess::Shown()[0].MsgID, c.toast);
        for (const auto& r : GlobalTestAccess::SoundRequests())
            EXPECT_NE(r.name, "Click2");  // the toast's own only
        EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
        return;
    }
    EXPECT_TRUE(ErrorMsgTestAccess::Shown().empty());
    ASSERT_FALSE(GlobalTestAccess::SoundRequests().empty());
    EXPECT_EQ(GlobalTestAccess::SoundRequests()[0].name, "Click2");
    EXPECT_TRUE(GlobalTestAccess::SoundRequests()[0].isBattleSfx);
    EXPECT_EQ(BattleManager::KillNum, 0);
    // With no boss fight the win follows within the click, so the kills are back at 0 and the
    // profile has moved on one map, for example from 1800 to 1801.
    EXPECT_EQ(DataManager::IdleMapID(), c.idleMapID + 1);
}

// The need is 200 kills, so 199 is refused and 200 starts the fight. With 150 kills on map 1801
// both refusals apply and the one about kills wins. An unknown map gives that same toast even at
// 500 kills, so the null map has to be handled before its need is read.
INSTANTIATE_TEST_SUITE_P(Cases, BossButtonTest,
                         ::testing::Values(BossButtonCase{"OneKillShort", true, 199, 1800, 1000036},
                                           BossButtonCase{"KillsMetOnTheLastMap", true, 200, 1800, 0},
                                           BossButtonCase{"PastTheLastMap", true, 200, 1801, 1000042},
                                           BossButtonCase{"KillsCheckedFirst", true, 150, 1801, 1000036},
                                           BossButtonCase{"MapNotStartedYet", false, 500, 5, 1000036}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace uitest
