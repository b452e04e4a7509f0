// The whole game on the shipped tables and templates, with the stand-in player firing: the turret
// street's battle, where kills drop gears and a slot builds, upgrades and removes a turret through
// the battle screen's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "GameApp.h"
#include "Options.h"
#include "ProcessReset.h"
#include "ShippedBattleTest.h"
#include "TempFolder.h"
#include "UiTest.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/ui/UiSystem.h"
#include "ui/BattleUI.h"
#include "ui/TurretButton.h"
#include "ui/TurretListUI.h"

namespace {

using OT = EnemyMoveManager::ObstacleType;

class TurretBattleScenario : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::string(LD_GENERATED_CONTENT_DIR) + "/DataTable"))
            GTEST_SKIP() << "the tables have not been built";
        testsupport::ResetProcessState();
    }
    void TearDown() override {
        world.reset();
        AutoPlayer::mode = AutoPlayer::Mode::Off;
        testsupport::ResetProcessState();
    }
    void Boot() {
        Options options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = data.path().string();
        options.autoplay = "win";
        ASSERT_TRUE(PrepareGame(options));
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        StartGame(*world);
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    static std::vector<ObstacleInfo_TurretBase*> Slots() {
        std::vector<ObstacleInfo_TurretBase*> slots;
        for (ObstacleInfo* o : BattleManager::obstacles)
            if (auto* s = dynamic_cast<ObstacleInfo_TurretBase*>(o)) slots.push_back(s);
        return slots;
    }
    // Touches the list's button of that kind (and turret) through the interface.
    bool Press(TurretButton::ButtonType type, int id = 10301) {
        TurretListUI* list = BattleUI::Active ? BattleUI::Active->turretListUI.Get() : nullptr;
        if (!list) return false;
        for (const auto& b : list->turretButtons) {
            if (!b || b->nowType != type || b->TurretID != id) continue;
            // The buttons share one name, so the touch goes to where the layout put this one.
            auto* ui = world->FindService<engine::UiSystem>();
            for (const engine::UiSystem::Node& n : ui->Layout()) {
                if (n.object != b->gameObject()) continue;
                const glm::vec4 p = n.localToWorld * glm::vec4(n.rect.center(), 0.f, 1.f);
                const glm::vec2 at = glm::vec2(p) / engine::UiTest::ToScreen(glm::vec2(1.f));
                engine::Object* expected = b->gameObject();
                engine::Object* hit = engine::UiTest::ClickAt(*world, at.x, at.y);
                if (hit != expected)
                    ADD_FAILURE() << "the touch at " << at.x << ", " << at.y << " reached "
                                  << (hit ? hit->name() : std::string("nothing"));
                return hit == expected;
            }
        }
        return false;
    }

    TempFolder data{"ld-turret-battle"};
    std::unique_ptr<engine::World> world;
};

TEST_F(TurretBattleScenario, KillsPayGearsThatBuildUpgradeAndRemoveATurretOnTheStreetSlots) {
    Boot();
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::idleMapDataNow && BattleManager::Active &&
                   !BattleManager::Active->NextStageAnimationFlag;
        },
        60));
    const WeaponData* gun = DataTables::GetWeaponData(10301);
    ASSERT_NE(gun, nullptr);
    if (!engine::Resources::LoadTemplate(gun->m_Prefab)) GTEST_SKIP() << "no template for turret 10301 yet";

    BattleManager::Active->BattleActiveStart(5101, BattleManager::BossState::TurretNormal);
    ASSERT_TRUE(RunUntil(
        [] {
            return BattleManager::NowState == BattleManager::State::Boss && BattleUI::Active &&
                   BattleUI::Active->gameObject()->activeInHierarchy() &&
                   !BattleManager::Active->NextStageAnimationFlag && BattleManager::StageID == 1;
        },
        20));
    EXPECT_EQ(BattleManager::NowBossStateType, BattleManager::BossStateType::Turret);
    const std::vector<ObstacleInfo_TurretBase*> slots = Slots();
    ASSERT_EQ(slots.size(), 6u);
    for (ObstacleInfo_TurretBase* s : slots) {
        EXPECT_EQ(BattleManager::MapPointInfo[size_t(s->RootVector2[0])][size_t(s->RootVector2[1])], 0);
        EXPECT_TRUE(s->ColliderObj->activeSelf());
    }
    ASSERT_TRUE(RunUntil([] { return BattleManager::GearNum > 0; }, 60)) << "the kills' gear pickups";

    // The gears for the exact sums below: a build of 100 and an upgrade of 150.
    BattleManager::GearNum = 300;
    ObstacleInfo_TurretBase* slot = slots[2];
    const auto [x, y] = slot->RootVector2;
    slot->Click();
    ASSERT_TRUE(Press(TurretButton::ButtonType::Build));
    ASSERT_TRUE(Press(TurretButton::ButtonType::Build));
    ASSERT_EQ(slot->TurretID, 10301);
    EXPECT_EQ(BattleManager::GearNum, 200);
    ASSERT_TRUE(Press(TurretButton::ButtonType::Upgrade)) << "200 covers level 2: the upgrade list";
    ASSERT_TRUE(Press(TurretButton::ButtonType::Upgrade));
    EXPECT_EQ(slot->TurretLevel, 2);
    EXPECT_EQ(BattleManager::GearNum, 50);
    EXPECT_TRUE(BattleUI::Active->turretListUI->turretButtons.empty()) << "50 does not cover level 3";
    world->Step(1.0 / 45);
    EXPECT_EQ(BattleManager::MapPointInfo[size_t(x)][size_t(y)], int(OT::ObstacleCanJump));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[size_t(x)][size_t(y)], 2);
    EXPECT_GE(BattleUI::Active->gearChecks, 2);

    slot->Click();
    ASSERT_TRUE(Press(TurretButton::ButtonType::Destroy));
    ASSERT_TRUE(Press(TurretButton::ButtonType::Destroy));
    EXPECT_FALSE(slot->IsBuiltATurret());
    world->Step(1.0 / 45);
    EXPECT_EQ(BattleManager::MapPointInfo[size_t(x)][size_t(y)], 0);
    // Level 2 reclaims 75 at 50 %: five pickups of 7 fly back.
    ASSERT_TRUE(RunUntil([] { return BattleManager::GearNum >= 85; }, 10));
    EXPECT_EQ(Slots().size(), 6u);
}

}  // namespace
