// The battle panel and the main screen's weapon row as the game builds them, on the shipped tables
// and templates: the row after start-up, the panel of a staged battle, and its leave button.
#include <gtest/gtest.h>

#include "../battle/WholeGameTest.h"
#include "UiTest.h"
#include "battle/BattleManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "hero/HeroController.h"
#include "ui/BattleUI.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BattleWeaponButton_Idle.h"
#include "ui/SkillButton.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonGroup_Idle.h"

namespace {

constexpr const char* kRow = "UIRoot/Screens/MainUIObj/WeaponButtonGroup_Idle/";
constexpr const char* kPanel = "UIRoot/Screens/BattleUI/";

// Find takes a full path from the root and has to return switched-off objects too, since the
// checks on the empty slots read their inactive state through it.
class BattlePanelScene : public battletest::WholeGameTest {
protected:
    engine::Object* Find(const std::string& path) const { return world->Find(path); }
};

// One boot carries the whole test: the row is read first, then a battle is staged on the same
// world, then the panel is left. Each stage starts from the state the last one reached, so the
// order matters.
TEST_F(BattlePanelScene, TheRowShowsTheDeckAndTheStagedBattleShowsThePanel) {
    Boot("", 7);
    ASSERT_TRUE(RunUntil(
        [] { return WeaponButtonGroup_Idle::Active && WeaponButtonGroup_Idle::Active->InitFlag; }, 60));
    // A new player's deck: one weapon, two empty slots.
    engine::Object* first = Find(std::string(kRow) + "WeaponButton0");
    // Fatal, because the lines below dereference the button.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(first->FindChild("FlagObj")->activeSelf());
    EXPECT_TRUE(first->FindChild("WeaponIcon")->GetComponent<engine::Image>()->enabled());
    for (const char* slot : {"WeaponButton1", "WeaponButton2"})
        EXPECT_FALSE(Find(std::string(kRow) + slot)->activeSelf());
    for (const char* bg : {"EmptyBG1", "EmptyBG2"}) EXPECT_TRUE(Find(std::string(kRow) + bg)->activeSelf());

    // The battle is staged only once the idle map data is there and no stage animation is running.
    // Active is tested before its flag, so the condition can be polled before the manager exists.
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        60));
    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    // An existing panel is not enough: its parents must be active as well, and the stage change
    // must have ended on stage 1.
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleUI::Active && BattleUI::Active->gameObject()->activeInHierarchy() &&
                   !BattleManager::Active->NextStageAnimationFlag && BattleManager::StageID == 1;
        },
        20));
    BattleUI* panel = BattleUI::Active;
    // The panel that registered itself must be the one in the screen tree, not a second copy.
    EXPECT_EQ(panel->gameObject(), Find("UIRoot/Screens/BattleUI"));
    EXPECT_TRUE(panel->battleWeaponButtons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->battleWeaponButtons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->battleWeaponButtons[2]->gameObject()->activeSelf());
    // Searching backwards from position 0 makes this a prefix test: "0/12" gives 0, while "10/12"
    // finds nothing.
    EXPECT_EQ(panel->StageText->text.rfind("0/", 0), 0u) << panel->StageText->text;
    // Fatal, as the loop below indexes three entries.
    ASSERT_EQ(panel->SkillButtonList.size(), 3u);
    const SkillButton::Type inResearchOrder[] = {SkillButton::Type::Repair, SkillButton::Type::Bomb,
                                                 SkillButton::Type::WeaponSpeed};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(panel->SkillButtonList[i]->GetComponent<SkillButton>()->SkillButtonType,
                  inResearchOrder[i]);

    // The fade over the screens lets touches through once it has gone.
    ASSERT_TRUE(RunUntil([] { return !UIManager::Active->ChangeStageAnimationObj->activeInHierarchy(); }, 10));
    ASSERT_TRUE(engine::UiTest::Click(*world, std::string(kPanel) + "LeaveButton"));
    EXPECT_TRUE(UIManager::Active->ExitBattleUIObj->activeSelf());
}

}  // namespace
