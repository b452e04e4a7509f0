/*
 * Sets up the process for a run, drives the run without a window, and answers what a frame loop
 * asks between frames. PrepareGame has to succeed before StartGame, since it registers the scenes
 * that StartGame loads from. The loop then steps the world, stops on StopRequested or on a false
 * TablesUsable, and its exit code goes through FinishRun, which saves. The battle, the profile and
 * the tables are read from statics, so the queries here take no world.
 */
#include "GameApp.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "AutoPlayer.h"
#include "BootScenes.h"
#include "battle/BattleLayers.h"
#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "data/IOHelper.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/ChestButton.h"
#include "screens/LoadAsyncScene.h"
#include "screens/ModelHooks.h"
#include "ui/PP_SoundWave.h"
#include "ui/PP_TapCrit.h"

namespace {

// Written by the signal handler and read by the loop condition, so a signal lets the current frame
// finish and the final save still runs.
std::atomic<bool> gStop{false};

void OnSignal(int) {
    gStop = true;
}

}  // namespace

// What a player would see of the battle: its state, map, stage, live enemies, barricade and gold.
std::string BattleStatusLine() {
    const bool boss = BattleManager::NowState == BattleManager::State::Boss;
    // In a boss fight the map comes from a pointer, and 0 is printed while that is null.
    const int map =
        boss ? (BattleManager::MapID_Now ? BattleManager::MapID_Now->m_ID : 0) : BattleManager::NowIdleMapID;
    const int need = BattleManager::idleMapDataNow ? BattleManager::idleMapDataNow->m_KillNumMax : 0;
    char line[192];
    // snprintf cuts a line longer than the buffer and still terminates it. Gold reads 0 until a
    // profile exists.
    std::snprintf(line, sizeof line,
                  "state=%s map=%d stage=%d enemies=%zu kills=%d/%d roadblock=%.0f gold=%.0f",
                  boss ? "Boss" : "Idle", map, BattleManager::StageID, BattleManager::enemys.size(),
                  BattleManager::KillNum, need, RoadBlockGroup::RoadBlockHp,
                  PlayerDataSave::Save ? DataManager::GetNowGold() : 0.0);
    return line;
}

bool PrepareGame(const Options& options) {
    namespace fs = std::filesystem;
    const fs::path dataDir =
        options.dataDir.empty() ? engine::Files::DefaultDataFolder("lanedefence") : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::error_code isFolder;
    // This test decides, not the result of the creation; ec is kept apart so that the message can
    // give the first cause, as when a parent folder refuses the new one.
    if (!fs::is_directory(dataDir, isFolder)) {
        const std::string why = ec         ? ec.message()
                                : isFolder ? isFolder.message()
                                           : std::make_error_code(std::errc::not_a_directory).message();
        std::fprintf(stderr, "Cannot use the data folder %s: %s\n", dataDir.string().c_str(), why.c_str());
        return false;
    }
    // A folder that takes no file would let the player play a run that is never stored.
    const fs::path probe = dataDir / ".write-check";
    if (!engine::Files::AtomicWrite(probe, "")) {
        // Copied at once, because later library calls may overwrite errno.
        const int err = errno;  // the write keeps the system's reason
        std::fprintf(
            stderr, "Cannot write in the data folder %s: %s\n", dataDir.string().c_str(),
            err ? std::strerror(err) : "a file made there cannot be written in full and put in place");
        return false;
    }
    fs::remove(probe, ec);
    engine::Files::SetDataFolder(dataDir);
    // Set before the seed is logged below.
    engine::Log::SetFile(dataDir / "engine.log");
    engine::Prefs::Load();

    std::vector<fs::path> roots;
    // One missing root is tolerated; the run is refused when neither folder exists.
    for (const char* dir : {LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR})
        if (fs::is_directory(dir, ec)) roots.emplace_back(dir);
    if (roots.empty()) {
        std::fprintf(stderr, "The game's resource folder is missing (%s)\n", LD_CONTENT_DIR);
        return false;
    }
    engine::Resources::SetRoots(roots);
    BattleLayers::Name();
    IOHelper::PrepareCipher();  // OpenSSL's first-use set-up, before the first frame reads a table

    // The optional is tested, not the number, so --seed 0 counts as a given seed. A drawn seed is
    // logged, and passing it back with --seed repeats the random sequence.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::InitState(seed);
    engine::Log::Info("Random seed " + std::to_string(seed));
    // An empty option, the default, falls through to Off.
    AutoPlayer::mode = options.autoplay == "win"    ? AutoPlayer::Mode::Win
                       : options.autoplay == "lose" ? AutoPlayer::Mode::Lose
                                                    : AutoPlayer::Mode::Off;

    InstallModelHooks();
    boot::RegisterScenes();
    // Until here a signal keeps its earlier action; from here on it just sets the flag, which
    // takes effect once a loop polls StopRequested.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return true;
}

void StartGame(engine::World& world) {
    world.scenes().LoadScene(boot::kLoaderScene);
}

bool StartupShown() {
    return ChestButton::Active && !LoadAsyncScene::Active;
}

bool FullScreenEffectRunning() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Object* o = camera->gameObject();
    const auto* flash = o->GetComponent<PP_TapCrit>();
    const auto* wave = o->GetComponent<PP_SoundWave>();
    // Having the component is not enough: it counts while it is enabled.
    return (flash && flash->enabled()) || (wave && wave->enabled());
}

bool StopRequested() {
    return gStop || engine::Application::IsQuitRequested();
}

bool TablesUsable() {
    // Tables still being read are no fault, so the loop has to ask again after every step.
    if (!DataTables::TablesReadFinish) return true;
    const std::string fault = DataTables::NeededTableFault();
    if (fault.empty()) return true;
    std::fprintf(stderr, "The game could not start: cannot read the table %s\n", fault.c_str());
    return false;
}

int RunHeadless(const Options& options) {
    // Nothing is heard headless: the clips keep their lengths and are never synthesised.
    engine::SoundBank::LoadMainSilent();
    // Nothing draws headless, so no draw list is built.
    engine::World world(std::make_unique<engine::ManualClock>());
    StartGame(world);

    // Read once, so the step stays fixed for the whole run; a rate of zero or less gives 45 frames
    // per game second. No sleep follows a step, so game time runs as fast as the machine allows.
    const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 45;
    const double frame = 1.0 / fps;
    double elapsed = 0;
    int printed = 0;
    while (!StopRequested()) {
        world.Step(frame);
        if (!TablesUsable()) return 1;
        elapsed += frame;
        // Summed steps can fall just short of a whole second, and the small tolerance keeps the
        // line from coming a frame late. At 45 frames per second, the first line comes after frame
        // 45.
        if (int(std::floor(elapsed + 1e-9)) > printed) {
            printed = int(std::floor(elapsed + 1e-9));
            std::printf("t=%ds frame=%lld objects=%zu %s\n", printed,
                        static_cast<long long>(engine::Time::frameCount()), world.objectCount(),
                        BattleStatusLine().c_str());
            std::fflush(stdout);
        }
        // The same tolerance makes --seconds 2 at 45 frames per second end after 90 steps, not 91.
        if (options.seconds && elapsed + 1e-9 >= *options.seconds) break;
    }
    return 0;
}

int FinishRun(int code) {
    // Saving comes first, so that a failure of this last save is reported too.
    PlayerDataSave::SaveBeforeLeaving();
    const std::string problem = PlayerDataSave::DataProblem();
    if (problem.empty()) return code;
    std::fprintf(stderr, "The player's data was not kept: %s\n", problem.c_str());
    // An earlier failure keeps its code: 1 stays 1, while 0 becomes 3.
    return code != 0 ? code : 3;
}
