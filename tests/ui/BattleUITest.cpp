// The staged battles' panel: skill buttons packed by research, the slide toggle, the stage counter,
// the energy and hit-point numbers, the leave button and the weapon buttons it shows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SettingLogTestAccess.h"
#include "WeaponButtonTestSupport.h"
#include "battle/RoadBlockGroup.h"
#include "combat/Tech.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/MapData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BattleUI.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BossHpBar.h"
#include "ui/UIManager.h"

namespace {

// The tests build the battle panel by hand from bare world objects, set the static battle state it
// reads and check what it shows or hides. The panel stays inactive while the shared fixture fills
// its fields, so a test first arranges research, map, deck or stage script, then calls Show to
// activate the panel and run one frame. Clicks and stage changes are direct calls on the panel,
// with results read from object activity, positions, texts and counted sounds. The gear tests call
// the panel without showing it and look at a separate boss bar.
constexpr float kFrame = 1.0f / 32;
// The three positions differ, so a button's position alone tells its slot. SetUp hands the same
// list to the panel that Packing later compares against.
const std::vector<glm::vec2> kSlots{{100, 700}, {100, 550}, {100, 400}};

// Holds the panel and the map that the battle's static state points to. Members used here but not
// declared, such as world, battle and DeckSet, come from the base fixture.
class BattlePanelTest : public hudtest::WeaponButtonFixture {
protected:
    void SetUp() override {
        // Must run first, because the lines below already use what the base fixture provides.
        WeaponButtonFixture::SetUp();
        BattleManager::Active = &battle;
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::MapID_Now = &map;
        panelObj = world->CreateObject("BattleUI");
        // Switched off before the component is added, so the panel is not activated until Show,
        // when every field below has been filled.
        panelObj->SetActive(false);
        panel = panelObj->AddComponent<BattleUI>();
        panel->StageText = Node("StageText")->AddComponent<engine::Text>();
        panel->EnegyText = Node("EnegyText")->AddComponent<engine::Text>();
        panel->HpText = Node("HpText")->AddComponent<engine::Text>();
        engine::Object* group = Node("SkillIconGroup");
        panel->SkillIconGroupRT = group->AddComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            engine::Object* b = world->CreateObject("SkillButton" + std::to_string(i), group);
            // This position is none of the slots, so a visible button that the panel never placed
            // reads as '?' in Packing.
            b->AddComponent<engine::RectTransform>()->setAnchoredPosition({-1, -1});
            panel->SkillButtonList.emplace_back(b);
        }
        panel->SkillButtonPosList = kSlots;
        panel->SkillEnegyObj = Node("SkillEnegyObj");
        panel->SkillEnegyLockObj = Node("SkillEnegyLockObj");
        panel->SkillIconShowButton = Node("SkillIconShowButton");
        panel->SkillIconShowButtonIcon = Node("SkillIconShowButtonIcon");
        panel->GearObj = Node("GearObj");
        for (int i = 0; i < 3; ++i) {
            engine::Object* o = Node(("WeaponButton" + std::to_string(i)).c_str());
            // Starts hidden, so a weapon button seen active later was switched on by the panel.
            o->SetActive(false);
            auto* b = o->AddComponent<BattleWeaponButton>();
            // Ties button i to deck slot i, which is why the tests compare it with
            // weaponAttInfos[i].
            b->InfoIndex = i;
            panel->battleWeaponButtons[size_t(i)] = b;
        }
        // Everything is researched by default. The array is static, so setting it for each test
        // also wipes out what an earlier case left there.
        Tech::TechSkillUnlock = {true, true, true};
    }
    void TearDown() override {
        // The static pointer refers to this fixture's own map member and would dangle once the
        // test object is gone.
        BattleManager::MapID_Now = nullptr;
        WeaponButtonFixture::TearDown();
    }
    // Creates the object as a child of the panel, so it goes inactive and active in the hierarchy
    // along with it.
    engine::Object* Node(const char* name) { return world->CreateObject(name, panelObj); }
    // After a SetActive(false) this gives the panel a fresh activation; on a panel that is already
    // active it only runs one more frame.
    void Show() {
        panelObj->SetActive(true);
        world->Step(kFrame);
    }
    // Where each skill button went: the slot index, or '-' when hidden.
    std::string Packing() const {
        std::string s;
        // The string follows the order of the buttons, not of the slots: button 0 hidden, button 1
        // in slot 0 and button 2 in slot 1 give "-01".
        for (const auto& b : panel->SkillButtonList) {
            if (!b->activeSelf()) {
                s += '-';
                continue;
            }
            const glm::vec2 at = b->GetComponent<engine::RectTransform>()->anchoredPosition();
            // Stays '?' when a visible button stands on none of the slots, which matches no
            // expected string and so fails the test.
            char slot = '?';
            // Exact float comparison is fine here, since the positions are whole numbers that are
            // copied and not computed.
            for (size_t k = 0; k < kSlots.size(); ++k)
                if (at == kSlots[k]) slot = char('0' + k);
            s += slot;
        }
        return s;
    }
    glm::vec2 GroupAt() const { return panel->SkillIconGroupRT->anchoredPosition(); }

    MapData map;
    engine::Object* panelObj = nullptr;
    BattleUI* panel = nullptr;
};

// One row of the packing table. The name becomes part of the test's name, so it must be unique and
// hold only characters that googletest accepts there.
struct PackCase {
    const char* name;
    std::array<bool, 3> research;  // repair, air strike, speed-up
    int hideSkillButton;
    const char* packing;
    bool energyShown;
};

class SkillPacking : public BattlePanelTest, public ::testing::WithParamInterface<PackCase> {};

// In the row with a gap, button 0 takes slot 0, button 1 is hidden without using up a slot, and
// button 2 moves up to slot 1, giving "0-1".
TEST_P(SkillPacking, FillsTheFirstSlotsInResearchOrder) {
    const PackCase& c = GetParam();
    // Research and the map's flag are set before Show, because the packing is checked after that
    // single activation.
    Tech::TechSkillUnlock = c.research;
    map.m_HideSkillButton = c.hideSkillButton;
    Show();
    EXPECT_EQ(Packing(), c.packing);
    EXPECT_EQ(panel->SkillEnegyObj->activeSelf(), c.energyShown);
    EXPECT_EQ(panel->SkillIconShowButton->activeSelf(), c.energyShown);
    // The lock is the opposite of the energy display: it shows when no skill button does, whether
    // research or the map is the cause.
    EXPECT_EQ(panel->SkillEnegyLockObj->activeSelf(), !c.energyShown);
}

// The last two rows use 1 and 2 to pin down that any value but 0 hides the buttons. The toggle
// cases further down treat 2 differently from 1.
INSTANTIATE_TEST_SUITE_P(Research, SkillPacking,
                         ::testing::Values(PackCase{"AllThree", {true, true, true}, 0, "012", true},
                                           PackCase{"NoRepair", {false, true, true}, 0, "-01", true},
                                           PackCase{"OnlySpeedUp", {false, false, true}, 0, "--0", true},
                                           PackCase{"GapInTheMiddle", {true, false, true}, 0, "0-1", true},
                                           PackCase{"NoneResearched", {false, false, false}, 0, "---", false},
                                           PackCase{"MapHidesThem", {true, true, true}, 1, "---", false},
                                           PackCase{"AnyNonZeroHides", {true, true, true}, 2, "---", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the toggle table; slides tells whether the first click moves the group.
struct ToggleCase {
    const char* name;
    int hideSkillButton;
    bool slides;
};

class SkillToggle : public BattlePanelTest, public ::testing::WithParamInterface<ToggleCase> {};

// The first click moves the group to x = -500 and the second brings it back to 0. With a map value
// of 1 it stays at 0 through both clicks, so the same final checks hold for every row.
TEST_P(SkillToggle, SlidesTheGroupOutAndBackUnlessTheMapSaysExactlyOne) {
    const ToggleCase& c = GetParam();
    map.m_HideSkillButton = c.hideSkillButton;
    Show();
    panel->ClickSkillShowButton();
    EXPECT_EQ(GroupAt(), c.slides ? glm::vec2(-500, 0) : glm::vec2(0, 0));
    EXPECT_EQ(panel->SkillIconShowButtonIcon->activeSelf(), c.slides);
    // The flag is true while the group is slid in, so it is the reverse of the icon checked above
    // it.
    EXPECT_EQ(panel->SkillIconShowFlag, !c.slides);
    panel->ClickSkillShowButton();
    EXPECT_EQ(GroupAt(), glm::vec2(0, 0));
    EXPECT_FALSE(panel->SkillIconShowButtonIcon->activeSelf());
    // Both clicks sound, even on the map where nothing slides.
    EXPECT_EQ(Sounds("Click"), 2);
}

// The value 2 still slides although it hides the skill buttons in the packing cases, so the two
// rules must not be merged into one test for non-zero.
INSTANTIATE_TEST_SUITE_P(Maps, SkillToggle,
                         ::testing::Values(ToggleCase{"SkillsShown", 0, true},
                                           ToggleCase{"ExactlyOne", 1, false}, ToggleCase{"Two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaves the group slid out, switches the panel off and on again, and expects position, flag and
// icon all back at their starting values.
TEST_F(BattlePanelTest, EveryActivationStartsSlidIn) {
    Show();
    panel->ClickSkillShowButton();
    // An assertion that stops the test: had the group never moved, the reset checked below would
    // prove nothing.
    ASSERT_EQ(GroupAt(), glm::vec2(-500, 0));
    panelObj->SetActive(false);
    Show();
    EXPECT_EQ(GroupAt(), glm::vec2(0, 0));
    EXPECT_TRUE(panel->SkillIconShowFlag);
    EXPECT_FALSE(panel->SkillIconShowButtonIcon->activeSelf());
    // SetUp does not hide this object, so finding it inactive shows that the panel did.
    EXPECT_FALSE(panel->GearObj->activeSelf());
}

// Has no name field, so googletest numbers these cases instead of naming them.
struct StageCase {
    int cleared, stages;
    const char* shown;
};

class StageCounter : public BattlePanelTest, public ::testing::WithParamInterface<StageCase> {};

// The total is the number of entries in the script's stage map. Below a hundred stages it is shown
// after the cleared count; from a hundred on it is dropped.
TEST_P(StageCounter, ShowsClearedOfAllOrClearedAloneFromAHundred) {
    const StageCase& c = GetParam();
    auto script = std::make_shared<EnemyInfoData>();
    // Stage keys start at 1, so c.stages entries run from 1 to c.stages.
    for (int k = 1; k <= c.stages; ++k)
        script->enemyInfoData_Stages[k] = std::make_shared<EnemyInfoData_Stage>();
    BattleManager::EnemyInfoData_Now = script;
    // Activation happens with one stage fewer, so the text it writes differs from the expected
    // one. For 7 of 99 the panel is activated with 6 cleared, and only EnterNewStage can produce
    // "7/99".
    battle.ClearStageNum = c.cleared - 1;
    Show();
    battle.ClearStageNum = c.cleared;
    panel->EnterNewStage();
    EXPECT_EQ(panel->StageText->text, c.shown);
}

// 99 and 100 stages sit on either side of the limit. The row 120 of 150 shows that a three-digit
// cleared count is printed whole.
INSTANTIATE_TEST_SUITE_P(Counts, StageCounter,
                         ::testing::Values(StageCase{7, 99, "7/99"}, StageCase{7, 100, "7"},
                                           StageCase{1, 3, "1/3"}, StageCase{120, 150, "120"}));

// Here EnterNewStage is not called, so the text must come from the activation itself, also with
// nothing cleared yet.
TEST_F(BattlePanelTest, ActivationShowsTheClearedStagesOfTheScript) {
    auto script = std::make_shared<EnemyInfoData>();
    for (int k = 1; k <= 5; ++k) script->enemyInfoData_Stages[k] = std::make_shared<EnemyInfoData_Stage>();
    BattleManager::EnemyInfoData_Now = script;
    battle.ClearStageNum = 0;
    Show();
    EXPECT_EQ(panel->StageText->text, "0/5");
}

// 37.9 would round to 38, so "37" proves the cut. 1500 hit points become "1.5K", and the maximum
// of 2000 does not appear in the text.
TEST_F(BattlePanelTest, EnergyIsCutToWholePointsAndHitPointsShortened) {
    BattleManager::SkillEnegy = 37.9f;
    RoadBlockGroup::RoadBlockHpMax = 2000;
    RoadBlockGroup::RoadBlockHp = 1500;
    Show();
    EXPECT_EQ(panel->EnegyText->text, "37");
    EXPECT_EQ(panel->HpText->text, "1.5K");
}

// stageChange is the value given to NextStageAnimationFlag, and opens says whether the exit dialog
// must appear.
struct LeaveCase {
    const char* name;
    BattleManager::State state;
    bool stageChange;
    bool opens;
};

class LeaveButton : public BattlePanelTest, public ::testing::WithParamInterface<LeaveCase> {};

// The dialog needs both a staged battle and no stage change under way; either condition failing
// keeps it closed.
TEST_P(LeaveButton, OpensTheDialogOnlyInARunningStagedBattleAndAlwaysClicks) {
    const LeaveCase& c = GetParam();
    // Nothing hands this manager to the panel, so the panel has to find it by itself when the
    // button is pressed.
    engine::Object* layer = world->CreateObject("UIManager");
    UIManager* ui = layer->AddComponent<UIManager>();
    ui->ExitBattleUIObj = world->CreateObject("ExitBattleUI");
    ui->ExitBattleUIObj->SetActive(false);
    Show();
    // Changed only after Show, so the panel is activated in a staged battle in each row and the
    // press is judged by the state at that moment.
    BattleManager::NowState = c.state;
    battle.NextStageAnimationFlag = c.stageChange;
    panel->ExitBattle();
    EXPECT_EQ(ui->ExitBattleUIObj->activeSelf(), c.opens);
    // The sound is expected in the refused rows too, so it cannot depend on the dialog opening.
    EXPECT_EQ(Sounds("Click"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, LeaveButton,
    ::testing::Values(LeaveCase{"BattleOver", BattleManager::State::Idle, false, false},
                      LeaveCase{"StageChanging", BattleManager::State::Boss, true, false},
                      LeaveCase{"StagedBattleRuns", BattleManager::State::Boss, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots 0 and 2 are filled and slot 1 is empty, so the first round gives "x.x". Filling slot 1
// later must add its button without touching the two already shown.
TEST_F(BattlePanelTest, WeaponButtonsShowForFilledSlotsAndKeepTheirSetUp) {
    DeckSet(0);
    EmptySlot(1);
    DeckSet(2);
    panel->InitWeaponButtons();
    Show();
    const auto shown = [this] {
        std::string s;
        for (const auto& b : panel->battleWeaponButtons) s += b->gameObject()->activeSelf() ? 'x' : '.';
        return s;
    };
    EXPECT_EQ(shown(), "x.x");
    EXPECT_EQ(panel->battleWeaponButtons[2]->weaponAttInfo, AttClass::weaponAttInfos[2]);

    // An already shown button is not set up again.
    const std::shared_ptr<WeaponAttInfo> before = AttClass::weaponAttInfos[0];
    // Slot 0 is filled a second time while its button is visible. The shared pointer taken above
    // keeps the earlier weapon alive, so the comparison below is with a live object.
    DeckSet(0);
    DeckSet(1);
    panel->InitWeaponButtons();
    EXPECT_EQ(shown(), "xxx");
    EXPECT_EQ(panel->battleWeaponButtons[0]->weaponAttInfo, before);
    EXPECT_EQ(panel->battleWeaponButtons[1]->weaponAttInfo, AttClass::weaponAttInfos[1]);
}

TEST_F(BattlePanelTest, SelectionCallsOutsideTheThreeSlotsChangeNothing) {
    for (int i = 0; i < 3; ++i) DeckSet(i);
    // The flags must exist before the buttons are set up and activated, since that is when the
    // starting selection is applied.
    for (auto& b : panel->battleWeaponButtons) b->FlagObj = world->CreateObject("FlagObj", b->gameObject());
    panel->InitWeaponButtons();
    Show();
    const auto flags = [this] {
        std::string s;
        for (const auto& b : panel->battleWeaponButtons) s += b->FlagObj->activeSelf() ? 'x' : '.';
        return s;
    };
    // Slot 0 starts selected, which gives the calls below a selection they could wrongly disturb.
    ASSERT_EQ(flags(), "x..");
    // The nearest indices outside the valid range 0 to 2, one at each end.
    for (int k : {-1, 3}) {
        panel->ResetSelectWeaponButton(k);
        panel->CancelSelectWeaponButton(k);
        EXPECT_EQ(flags(), "x..") << k;
    }
    // Valid indices through the same two calls do move the selection, so the unchanged result
    // above is not due to calls that never do anything.
    panel->CancelSelectWeaponButton(0);
    panel->ResetSelectWeaponButton(2);
    EXPECT_EQ(flags(), "..x");
}

// Button 0 is destroyed and the panel is activated twice. One error in total shows that the report
// is not repeated on the second activation.
TEST_F(BattlePanelTest, AMissingSkillButtonIsLoggedOnceAndTheOthersStillPack) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&errors](bool error, std::string_view line) {
        // Keeps only the lines flagged as errors, so ordinary log output cannot change the count.
        if (error) errors.emplace_back(line);
    });
    world->DestroyImmediate(panel->SkillButtonList[0].Get());
    Show();
    panelObj->SetActive(false);
    Show();
    // Stops the test here on a wrong count, because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SkillButtonList"), std::string::npos) << errors[0];
    const glm::vec2 first =
        panel->SkillButtonList[1]->GetComponent<engine::RectTransform>()->anchoredPosition();
    // Button 1 moves up to the first slot: a missing button uses no slot, just like one not
    // researched.
    EXPECT_EQ(first, kSlots[0]);
}

}  // namespace

// The gear count reaches the boss bar only in a staged battle with a count of 0 or more.
struct GearCase {
    const char* name;
    BattleManager::State state;
    int gears;
    const char* shown;
};

class GearCheck : public BattlePanelTest, public ::testing::WithParamInterface<GearCase> {};

// The panel is never shown here; CheckGear is called on it directly, and the bar is not passed in
// but has to be found by the panel.
TEST_P(GearCheck, CopiesTheCountIntoTheBossBar) {
    const GearCase& c = GetParam();
    engine::Object* barObj = world->CreateObject("BossHpBar");
    auto* bar = barObj->AddComponent<BossHpBar>();
    bar->GearNum = world->CreateObject("GearNum", barObj)->AddComponent<engine::Text>();
    // A marker no gear count can produce, so finding it afterwards proves that the text was not
    // written.
    bar->GearNum->text = "before";
    BattleManager::State saved = BattleManager::NowState;
    BattleManager::NowState = c.state;
    BattleManager::GearNum = c.gears;
    panel->CheckGear();
    EXPECT_EQ(bar->GearNum->text, c.shown);
    // State and count are static and outlive the test, so both are put back for the cases that
    // follow.
    BattleManager::NowState = saved;
    BattleManager::GearNum = 0;
}

// Zero is still written while -1 is not, which fixes the limit. The last row has a valid count and
// fails on the state alone.
INSTANTIATE_TEST_SUITE_P(Gears, GearCheck,
                         ::testing::Values(GearCase{"Staged", BattleManager::State::Boss, 150, "150"},
                                           GearCase{"ShortenedFromAThousand", BattleManager::State::Boss,
                                                    1500, "1.5K"},
                                           GearCase{"Zero", BattleManager::State::Boss, 0, "0"},
                                           GearCase{"BelowZero", BattleManager::State::Boss, -1, "before"},
                                           GearCase{"IdleMap", BattleManager::State::Idle, 150, "before"}),
                         [](const auto& info) { return std::string(info.param.name); });
