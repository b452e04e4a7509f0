/*
 * Runs each case through the same cycle: reset, probe, disturb, probe, reset, probe. The cases
 * work directly on process-wide statics, so the cycle starts with its own reset and does not
 * depend on what an earlier test left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "engine/core/Random.h"
#include "engine/resource/Files.h"
#include "profile/PlayerDataSave.h"
#include "screens/SettingUI.h"

namespace {

// One static of each layer, moved off its start-up value, comes back with the one reset: a reset
// file that stopped registering (or a layer left out) shows here.
struct ResetCase {
    // Becomes the last part of the test's name, as in
    // Layers/ProcessResetTest.PutsTheStaticBack/BattleState, so it must be unique in the list and
    // hold only letters, digits or underscores.
    const char* name;
    std::function<void()> disturb;
    // Called three times per case, so it must only read. It may test that the disturbed value is
    // gone instead of naming the default, as EngineFiles does with its folder.
    std::function<bool()> atStartUp;
};

class ProcessResetTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ProcessResetTest, PutsTheStaticBack) {
    testsupport::ResetProcessState();
    ASSERT_TRUE(GetParam().atStartUp());
    GetParam().disturb();
    // Proves that the disturbance took hold. Without it, a disturb that set the start-up value
    // again would let the last check pass even if the reset did nothing.
    ASSERT_FALSE(GetParam().atStartUp());
    testsupport::ResetProcessState();
    EXPECT_TRUE(GetParam().atStartUp());
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ProcessResetTest,
    ::testing::Values(
        ResetCase{"EngineRandom", [] { engine::Random::InitState(7); },
                  [] { return engine::Random::Seed() == engine::Random::DefaultSeed; }},
        ResetCase{"EngineFiles", [] { engine::Files::SetDataFolder("/tmp/ld-reset-check"); },
                  [] { return engine::Files::DataFolder() != "/tmp/ld-reset-check"; }},
        ResetCase{"ModelTables", [] { DataTables::WeaponTable.emplace(); },
                  [] { return !DataTables::WeaponTable.has_value(); }},
        ResetCase{"ModelProfile", [] { PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>(); },
                  [] { return PlayerDataSave::Save == nullptr; }},
        ResetCase{"CombatResearch", [] { Tech::ResetTechAttMap(); }, [] { return Tech::TechAttMap.empty(); }},
        ResetCase{"BattleState", [] { BattleManager::NowState = BattleManager::State::Boss; },
                  [] { return BattleManager::NowState == BattleManager::State::Idle; }},
        ResetCase{"ScreensSwitch", [] { SettingUI::ShowState = 1; },
                  [] { return SettingUI::ShowState == 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
