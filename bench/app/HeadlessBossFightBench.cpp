#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "AutoPlayer.h"
#include "GameApp.h"
#include "Options.h"
#include "battle/BattleManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/BackgroundWriter.h"

namespace {

constexpr double kFrame = 1.0 / 45;

// The whole game headless, as `lanedefence_headless --autoplay win` runs it, on one core: the
// stand-in player clears idle map 1 and starts its boss fight; the fight alone is timed, from its
// first frame to the frame it ends (won, here), against the game time it covers.
void BM_HeadlessBossFight(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ld_headless_boss_bench";
    double fightSeconds = 0;
    double wallSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = dir.string();
        options.autoplay = "win";
        if (!PrepareGame(options)) {
            state.SkipWithError("the game did not start");
            return;
        }
        engine::World world(std::make_unique<engine::ManualClock>());
        StartGame(world);
        auto inFight = [] { return BattleManager::NowState == BattleManager::State::Boss; };
        for (int i = 0; i < 45 * 600 && !inFight(); ++i) world.Step(kFrame);
        if (!inFight()) {
            state.SkipWithError("no boss fight started within ten minutes of game time");
            return;
        }
        const int mapBefore = BattleManager::NowIdleMapID;
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        for (; frames < 45 * 600 && inFight(); ++frames) world.Step(kFrame);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        fightSeconds = frames * kFrame;
        wallSeconds = wall.count();
        won = BattleManager::NowIdleMapID > mapBefore;
        AutoPlayer::mode = AutoPlayer::Mode::Off;
    }
    state.counters["fight_game_s"] = fightSeconds;
    state.counters["times_real_time"] = wallSeconds > 0 ? fightSeconds / wallSeconds : 0;
    state.counters["won"] = won;
    // The last saves may still be on the writer thread: removing the folder under it throws.
    engine::BackgroundWriter::Flush();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
// One fight per process: the game keeps its battle in statics, as it does in play.
BENCHMARK(BM_HeadlessBossFight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
