// The boss bar in the main scene as the game builds it: on the battle screen, found by its node
// name, registered once the battle screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../profile/ProfileTestSupport.h"
#include "BootScenes.h"
#include "battle/BattleManager.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "screens/ModelHooks.h"
#include "ui/BossHpBar.h"
#include "ui/BossHpBarHeadGroup.h"
#include "ui/MainUIButtonControl.h"
#include "ui/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 45;

class BossHpBarSceneTest : public profiletest::ShippedContentTest {
protected:
    void TearDown() override {
        world.reset();
        ShippedContentTest::TearDown();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }

    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
};

TEST_F(BossHpBarSceneTest, SitsOnTheBattleScreenAndRegistersWhenItShows) {
    InstallModelHooks();
    boot::RegisterScenes();
    ASSERT_TRUE(world->scenes().LoadScene(boot::kMainScene));
    ASSERT_TRUE(StepUntil([] { return MainUIButtonControl::Active && BattleManager::idleMapDataNow; }, 20))
        << "the main menu never started";
    engine::Object* node = world->Find("UIRoot/Screens/BattleUI/BossHpBar");
    ASSERT_NE(node, nullptr);
    auto* bar = node->GetComponent<BossHpBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->bossHpBarHeadGroup);
    EXPECT_EQ(bar->bossHpBarHeadGroup->gameObject(),
              world->Find("UIRoot/Screens/BattleUI/BossHpBar/BossHpBarHeadGroup"));
    EXPECT_EQ(bar->GearNum->gameObject(),
              world->Find("UIRoot/Screens/BattleUI/BossHpBar/GearGroup/GearNum"));
    UIManager::Active->ShowBattleUI();
    world->Step(kFrame);
    EXPECT_EQ(BossHpBar::Active, bar);
    EXPECT_TRUE(node->activeInHierarchy());
}

}  // namespace
