// The boss bar in the main scene as the game builds it: on the battle screen, found by its node
// name, registered once the battle screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BootScenes.h"
#include "MainSceneTest.h"
#include "battle/BattleManager.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "screens/ModelHooks.h"
#include "ui/BossHpBar.h"
#include "ui/BossHpBarHeadGroup.h"
#include "ui/MainUIButtonControl.h"
#include "ui/UIManager.h"

namespace {

class BossHpBarSceneTest : public uitest::MainSceneTest {};

TEST_F(BossHpBarSceneTest, SitsOnTheBattleScreenAndRegistersWhenItShows) {
    ASSERT_TRUE(LoadMainScene());
    ASSERT_TRUE(StepUntil([] { return MainUIButtonControl::Active && BattleManager::idleMapDataNow; }, 20))
        << "the main menu never started";
    engine::Object* node = world->Find("UIRoot/Screens/BattleUI/BossHpBar");
    ASSERT_NE(node, nullptr);
    auto* bar = node->GetComponent<BossHpBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->bossHpBarHeadGroup);
    EXPECT_EQ(bar->bossHpBarHeadGroup->gameObject(),
              world->Find("UIRoot/Screens/BattleUI/BossHpBar/BossHpBarHeadGroup"));
    EXPECT_EQ(bar->GearNum->gameObject(), world->Find("UIRoot/Screens/BattleUI/BossHpBar/GearGroup/GearNum"));
    UIManager::Active->ShowBattleUI();
    world->Step(kFrame);
    EXPECT_EQ(BossHpBar::Active, bar);
    EXPECT_TRUE(node->activeInHierarchy());
}

}  // namespace
