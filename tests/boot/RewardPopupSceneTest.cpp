// The reward popups in the main scene as the game builds it, on the shipped tables and templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../profile/ProfileTestSupport.h"
#include "BootScenes.h"
#include "data/DataTables.h"
#include "data/GiftCodeData.h"
#include "data/Global.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "screens/ChestButton.h"
#include "screens/ClearGiftUI.h"
#include "screens/GetChestItem.h"
#include "screens/ModelHooks.h"
#include "screens/OpenChest.h"
#include "ui/UIManager.h"

namespace {

// Boots the main scene on the shipped content and drives the reward popups as a player would, by
// taps and elapsed time. SetUp steps the world until the profile and the chest button are both up,
// then marks the network time as known, which the chest test relies on. The tests change the
// profile through DataManager and PlayerDataSave, run button handlers through Tap and let
// animations play through Seconds. The world runs on a manual clock, so nothing moves between
// those steps.
class RewardPopupSceneTest : public profiletest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // scene would load with no content.
        if (IsSkipped()) return;
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        InstallModelHooks();
        boot::RegisterScenes();
        ASSERT_TRUE(world_->scenes().LoadScene(boot::kMainScene));
        // At most 300 frames, five seconds of game time. The asserts below tell which of the two
        // never appeared.
        for (int frame = 0; frame < 300 && !(PlayerDataSave::Active && ChestButton::Active); ++frame)
            world_->Step(1.0 / 60);
        ASSERT_NE(PlayerDataSave::Active, nullptr) << "the main scene never loaded the profile";
        ASSERT_NE(ChestButton::Active, nullptr) << "the main screen never came up";
        ui = UIManager::Active;
        ASSERT_NE(ui, nullptr);
        // The network time, as a reachable time service would give it.
        WebTime::GetNetTimeOver = true;
        // A positive time keeps the later comparison with the ad's open time from being met by
        // zero on both sides.
        ASSERT_GT(OpenChest::Now(), 0);
    }
    void TearDown() override {
        // The scene's objects go first, while the statics they may still use are in place.
        world_.reset();
        LootGrantSeam::ResetStatics();
        LootManager::ResetStatics();
        ShippedContentTest::TearDown();
    }
    // The button under `root` at `path`, as a tap on it would run it.
    static void Tap(engine::Object* root, const char* path) {
        // The handler is invoked directly, with no check here that the button is visible or
        // enabled. A failed ASSERT leaves Tap but not the calling test.
        engine::Object* node = root->FindChild(path);
        ASSERT_NE(node, nullptr) << path;
        auto* button = node->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }
    // Whole frames, rounded down: 1.2 seconds gives 72 steps.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) world_->Step(1.0 / 60);
    }

    std::unique_ptr<engine::World> world_ =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    UIManager* ui = nullptr;
};

TEST_F(RewardPopupSceneTest, AWoodenChestOpensThroughTheStandInAdWithItsBonusRow) {
    const int diamondsBefore = DataManager::GetNowDiamond();
    DataManager::GetNewChest(51, true);
    ASSERT_EQ(DataManager::GetChestList(), (std::vector<int>{51}));
    ChestButton::Active->ChestButtonClick();
    ASSERT_TRUE(ui->ChestOpenUIObj->activeInHierarchy());
    ASSERT_NE(OpenChest::Active, nullptr);
    EXPECT_EQ(OpenChest::Active->NowChestID, 51);

    Seconds(1.2f);  // past the open click's guard
    Tap(ui->ChestOpenUIObj.Get(), "AdOpenButton");
    // No frame runs between the tap and this line, so the ad's time must be recorded within the
    // click itself.
    EXPECT_EQ(DataManager::DropChestOpenTime_Ad(), OpenChest::Now());  // the ad's time opens the window
    Seconds(1.0f);  // the chest's opening animation and its events
    EXPECT_TRUE(DataManager::GetChestList().empty());
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());
    ASSERT_TRUE(ui->GetChestItemUIObj->activeInHierarchy());
    GetChestItem* popup = ui->GetChestItemUIObj->GetComponent<GetChestItem>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nowOpenType, GetChestItem::OpenType::OfflineChest);
    EXPECT_FALSE(popup->BaseLootList.empty());
    // The wooden chest's bonus row: gold and 5 diamonds (its base row holds no diamonds).
    ASSERT_EQ(popup->BonusLootList.size(), 2u);
    EXPECT_EQ(DataManager::GetNowDiamond(), diamondsBefore + 5);
    EXPECT_EQ(PlayerDataSave::Save->TADBTimes, 1);

    Seconds(2.0f);
    // The OK button is tapped once the popup has finished its reveal; the two seconds above give
    // it 120 frames.
    ASSERT_TRUE(popup->OverFlag);
    Tap(ui->GetChestItemUIObj.Get(), "ButtonGroup0/OKButton");
    EXPECT_FALSE(ui->GetChestItemUIObj->activeSelf());
    EXPECT_FALSE(ui->ChestOpenUIObj->activeSelf());  // no chest left to show
}

TEST_F(RewardPopupSceneTest, TheShippedMilestoneCodesMatchTheBuiltInCodes) {
    // Milestone m is tied to level m x 100, so code 1 needs level 100 and code 2 level 200. Each
    // code must also be usable and point to an existing loot row.
    for (int m = 1; m <= ClearGiftUI::Milestones(); ++m) {
        const auto it = GiftCodeData::GiftCodeDictionary.find(ClearGiftUI::MilestoneCode(m));
        ASSERT_NE(it, GiftCodeData::GiftCodeDictionary.end()) << ClearGiftUI::MilestoneCode(m);
        EXPECT_EQ(it->second->m_LevelLimit, m * 100) << "typed in early, the code must not work";
        EXPECT_NE(it->second->m_CanUse, 0);
        EXPECT_NE(DataTables::GetLootRandomData(it->second->m_RandomID1), nullptr);
    }

    // Chosen so that IdleMapID plus IdleIDFix is 101, one past the level 100 of the first
    // milestone.
    PlayerDataSave::Save->IdleMapID = 101 - PlayerDataSave::IdleIDFix;
    ClearGiftUI::CheckClearGiftUI();
    ASSERT_TRUE(ui->ClearGiftUIObj->activeSelf());
    ClearGiftUI* gift = ui->ClearGiftUIObj->GetComponent<ClearGiftUI>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(ClearGiftUI::ClearLevel, 1);
    const double diamonds = DataManager::GetNowDiamond();
    Tap(ui->ClearGiftUIObj.Get(), "Panel/ClaimButton");
    // The claim is recorded as milestone 1, besides paying the diamonds and opening the item
    // popup.
    EXPECT_EQ(DataManager::ClearTopGift(), 1);
    EXPECT_GT(DataManager::GetNowDiamond(), diamonds);
    EXPECT_TRUE(ui->GetChestItemUIObj->activeSelf());
}

}  // namespace
