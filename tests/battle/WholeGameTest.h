#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "AutoPlayer.h"
#include "GameApp.h"
#include "Options.h"
#include "ProcessReset.h"
#include "ShippedBattleTest.h"
#include "TempFolder.h"
#include "UiTest.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"

namespace battletest {

// The whole game booted headless as the front end boots it, on the shipped tables and templates,
// with a manual clock and a new player in a fresh data folder.
class WholeGameTest : public ::testing::Test {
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
    // `autoplay` is the stand-in player's aim: "win", "lose" or "" (none).
    void Boot(const char* autoplay, uint64_t seed) {
        Options options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = data.path().string();
        options.autoplay = autoplay;
        ASSERT_TRUE(PrepareGame(options));
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        StartGame(*world);
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        return StepUntil(*world, done, seconds);
    }
    // A map's tips stop the battle at stage 1 until they are tapped away, page by page.
    void TapAwayBattleTips() {
        UIManager* ui = UIManager::Active;
        ASSERT_TRUE(ui && ui->BattleTipsUIObj);
        engine::Object* tips = ui->BattleTipsUIObj.Get();
        ASSERT_TRUE(RunUntil([tips] { return tips->activeSelf(); }, 2)) << "the map's tips never opened";
        for (int frame = 0; frame < 200 && tips->activeSelf(); ++frame) {
            ASSERT_TRUE(engine::UiTest::Click(*world, "UIRoot/Screens/BattleTipsUI"));
            world->Step(1.0 / 45);
        }
        ASSERT_FALSE(tips->activeSelf());
    }

    TempFolder data{"ld-whole-game"};
    std::unique_ptr<engine::World> world;
};

}  // namespace battletest
