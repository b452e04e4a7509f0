// The main menu in the main scene as the game builds it, on the shipped tables and templates:
// winning an idle map up to a tab's opening level announces the tab, and its icon flies onto it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BootScenes.h"
#include "MainSceneTest.h"
#include "UiTest.h"
#include "battle/BattleManager.h"
#include "data/IdleMapData.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/ChestButton.h"
#include "screens/ModelHooks.h"
#include "ui/MainButton.h"
#include "ui/MainUIButtonControl.h"
#include "ui/ResourceUI.h"
#include "ui/UIManager.h"
#include "ui/UnlockFunctionUI.h"

namespace {

constexpr double kFrame = 1.0 / 45;
constexpr const char* kTabs = "UIRoot/Screens/MainUIObj/MainMenuBar/TabBar/";

class MainMenuSceneTest : public uitest::MainSceneTest {
protected:
    float Alpha(int k) const {
        return MainUIButtonControl::Active->MaimButtonGroup[size_t(k)]
            ->GetComponent<engine::CanvasGroup>()
            ->alpha;
    }
};

TEST_F(MainMenuSceneTest, WinningTheFirstIdleMapUnlocksTheShopTabWithItsPopup) {
    ASSERT_TRUE(LoadMainScene());
    ASSERT_TRUE(StepUntil(
        [] {
            return PlayerDataSave::Active && MainUIButtonControl::Active && BattleManager::idleMapDataNow &&
                   MainUIButtonControl::Active->NowIdleID != 0;
        },
        20))
        << "the main menu never started";
    MainUIButtonControl* control = MainUIButtonControl::Active;
    ASSERT_EQ(control->MaimButtonOpenLevelGroup.size(), 6u);
    ASSERT_EQ(DataManager::IdleMapID(), 1);
    const int shop = int(MainButton::UIType::Shop);
    ASSERT_EQ(control->MaimButtonOpenLevelGroup[size_t(shop)], 2);
    EXPECT_FLOAT_EQ(Alpha(shop), MainUIButtonControl::kLockedAlpha);
    EXPECT_EQ(Alpha(int(MainButton::UIType::Hero)), 1.f);
    // The bar and the chest button took their templates' widgets.
    ASSERT_NE(ResourceUI::Active, nullptr);
    ASSERT_TRUE(ResourceUI::Active->GoldText);
    EXPECT_EQ(ResourceUI::Active->GoldText->text, ResourceUI::Active->GoldShown);
    ASSERT_NE(ChestButton::Active, nullptr);
    EXPECT_TRUE(ChestButton::Active->ChestNum);

    // The idle map's kills are in: the win moves to map 2 through the lower fade.
    BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
    BattleManager::Active->Win_IdleMap();
    UIManager* ui = UIManager::Active;
    ASSERT_TRUE(StepUntil([&] { return ui->UnlockFunctionUIObj->activeInHierarchy(); }, 15))
        << "the unlock popup never opened";
    EXPECT_EQ(DataManager::IdleMapID(), 2);
    EXPECT_FLOAT_EQ(Alpha(shop), MainUIButtonControl::kLockedAlpha);
    auto* popup = ui->UnlockFunctionUIObj->GetComponent<UnlockFunctionUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name->text, "\xE5\x95\x86\xE5\xBA\x97");  // text 90016, the shop
    EXPECT_EQ(control->NowIdleID, 1);
    control->CheckGroupButtonRedPoint(shop);
    EXPECT_FALSE(control->MaimButtonRedPointGroup[size_t(shop)]->activeSelf());

    // A click on the popup hides it; its hide animation sends the icon on its flight.
    ASSERT_TRUE(engine::UiTest::Click(*world, "UIRoot/Screens/UnlockFunctionUI"));
    ASSERT_TRUE(StepUntil([&] { return control->NowIdleID == 2; }, 3)) << "the icon never landed";
    EXPECT_FALSE(ui->UnlockFunctionUIObj->activeInHierarchy());
    EXPECT_EQ(Alpha(shop), 1.f);

    // The shop tab opens now, and a new profile's empty random shop gives it a red point.
    ASSERT_TRUE(engine::UiTest::Click(*world, std::string(kTabs) + "Tab5"));
    EXPECT_EQ(MainButton::Active->NowType, MainButton::UIType::Shop);
    EXPECT_TRUE(ui->UIGroupObj->activeSelf());
    ASSERT_TRUE(PlayerDataSave::Save->shopRandomItemInfos.empty());
    EXPECT_TRUE(StepUntil([&] { return control->MaimButtonRedPointGroup[size_t(shop)]->activeSelf(); }, 1.5));
    ASSERT_TRUE(engine::UiTest::Click(*world, "UIRoot/Screens/MainUIObj/MainMenuBar/BackUpButton"));
    EXPECT_EQ(MainButton::Active->NowType, MainButton::UIType::None);
}

}  // namespace
