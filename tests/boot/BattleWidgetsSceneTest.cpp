// The battle banner, the tips popup and the road-block bar in the main scene as the game builds it.
#include <gtest/gtest.h>

#include <memory>

#include "../profile/ProfileTestSupport.h"
#include "BootScenes.h"
#include "battle/RoadBlockGroup.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/ChestButton.h"
#include "screens/ModelHooks.h"
#include "ui/BattleResultText.h"
#include "ui/BattleTipsUI.h"
#include "ui/MainHPBar.h"
#include "ui/UIManager.h"

namespace {

class BattleWidgetsSceneTest : public profiletest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        if (IsSkipped()) return;
        InstallModelHooks();
        boot::RegisterScenes();
        ASSERT_TRUE(world_->scenes().LoadScene(boot::kMainScene));
        for (int frame = 0; frame < 300 && !(PlayerDataSave::Active && ChestButton::Active); ++frame)
            world_->Step(1.0 / 60);
        ASSERT_NE(ChestButton::Active, nullptr) << "the main screen never came up";
        ui = UIManager::Active;
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        world_.reset();
        ShippedContentTest::TearDown();
    }
    static int Index(const UIManager::Obj& o) { return o->transform()->GetSiblingIndex(); }

    std::unique_ptr<engine::World> world_ =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    UIManager* ui = nullptr;
};

TEST_F(BattleWidgetsSceneTest, TheWidgetsStandWhereTheBattleAndTheIdleMapReachThem) {
    // The banner: under the screens' root, over the screens and under the fades and their cover.
    engine::Object* bannerObj = world_->Find("UIRoot/Screens/BattleResultText");
    ASSERT_NE(bannerObj, nullptr);
    ASSERT_NE(BattleResultText::Active, nullptr);
    EXPECT_EQ(BattleResultText::Active->gameObject(), bannerObj);
    const int banner = bannerObj->transform()->GetSiblingIndex();
    EXPECT_GT(banner, Index(ui->MainUIObj));
    EXPECT_GT(banner, Index(ui->BattleUIObj));
    EXPECT_LT(banner, Index(ui->CoverObj));
    EXPECT_LT(banner, Index(ui->ChangeStageAnimationObj));
    EXPECT_LT(banner, Index(ui->ChangeStageAnimationObj_Under));
    EXPECT_TRUE(BattleResultText::Active->image1 && BattleResultText::Active->image2);

    // The tips popup in place of its placeholder, waiting hidden and not holding the game.
    ASSERT_TRUE(ui->BattleTipsUIObj);
    EXPECT_EQ(world_->Find("UIRoot/Screens/BattleTipsUI"), ui->BattleTipsUIObj.Get());
    EXPECT_EQ(world_->Find("UIRoot/Screens/BattleTipsUIObj"), nullptr);
    EXPECT_NE(ui->BattleTipsUIObj->GetComponent<BattleTipsUI>(), nullptr);
    EXPECT_FALSE(ui->BattleTipsUIObj->activeSelf());
    EXPECT_EQ(PauseDialog::OpenCount(), 0);

    // The road-block bar on the battle screen, shown with it.
    engine::Object* barObj = ui->BattleUIObj->FindChild("MainHPBar");
    ASSERT_NE(barObj, nullptr);
    auto* bar = barObj->GetComponent<MainHPBar>();
    ASSERT_NE(bar, nullptr);
    RoadBlockGroup::RoadBlockHp = RoadBlockGroup::RoadBlockHpMax / 2;
    ui->ShowBattleUI();
    ASSERT_TRUE(barObj->activeInHierarchy());
    EXPECT_FLOAT_EQ(bar->Bar->fillAmount, 0.5f);
}

}  // namespace
