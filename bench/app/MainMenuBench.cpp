#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BootScenes.h"
#include "GameApp.h"
#include "Options.h"
#include "battle/BattleManager.h"
#include "data/BattleActivityMainData.h"
#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/IdleMapData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "shop/BattleActivityUI.h"
#include "ui/MainUIButtonControl.h"

namespace {

constexpr double kFrame = 1.0 / 45;

// The game's main scene headless on a fresh profile, moved to the shipped idle map with the most enemies at
// once, with the main menu up; false when it did not get there.
bool StartOnFullestIdleMap(engine::World& world, const char* folder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / folder;
    fs::remove_all(dir);
    // An earlier run's battle and profile, whose rows the new table read frees, are not this one's.
    BattleManager::ResetStatics();
    PlayerDataSave::ResetStatics();
    DataTables::UnloadAll();
    Options options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = dir.string();
    if (!PrepareGame(options)) return false;
    // Straight into the main scene: its driver reads the tables once, with nothing holding rows.
    if (!world.scenes().LoadScene(boot::kMainScene)) return false;
    auto ready = [] {
        return PlayerDataSave::Active && BattleManager::Active && BattleManager::idleMapDataNow &&
               MainUIButtonControl::Active && MainUIButtonControl::Active->gameObject()->activeInHierarchy();
    };
    for (int i = 0; i < 45 * 60 && !ready(); ++i) world.Step(kFrame);
    if (!ready()) return false;
    int fullest = 1, most = 0;
    for (const auto& [id, row] : *DataTables::IdleMapTable)
        if (row && row->m_NumMax > most) {
            most = row->m_NumMax;
            fullest = id;
        }
    DataManager::IdleMapID(fullest);
    BattleManager::Active->StartIdleMap();
    // The idle map seeds its bands and spawns up to its cap.
    for (int i = 0; i < 45 * 30; ++i) world.Step(kFrame);
    return true;
}

// A late-game profile in which nothing is due, so every rule runs to its end: every hero, weapon
// and turret held with one card, the battle tab and every activity unlocked, three research
// slots free with no points, a full random shop.
void MakeLateGameProfile() {
    PlayerDataSave::SaveData& s = *PlayerDataSave::Save;
    for (int id : HeroData::HeroIDs) {
        PlayerDataSave::HeroInfo info(id);
        info.ID = id;
        info.CardNum = 1;
        info.HeroRank = 1;
        info.HeroLevel = 1;
        s.HeroInfos[id] = info;
    }
    for (int id : WeaponData::WeaponIDs) {
        PlayerDataSave::WeaponInfo info(id);
        info.CardNum = 1;
        info.WeaponRank = 1;
        s.WeaponInfos[id] = info;
    }
    for (const auto& [id, rows] : TurretData::TurretList) s.TurretInfos[id] = PlayerDataSave::TurretInfo(id);
    s.IdleMapID = 500 - PlayerDataSave::IdleIDFix;
    s.TeamLevel = 30;
    s.Gold = 0;
    s.TeamAwardFlag = {1, 1, 1, 1};
    s.SpiritNow = 0;
    s.techInfos.assign(3, PlayerDataSave::TechInfo(PlayerDataSave::TechInfo::TechCardState::Available));
    s.TechPoint = {0, 0, 0};
    s.shopRandomItemInfos.assign(5, PlayerDataSave::ShopRandomItemInfo(1, 1));
    s.ItemNums.clear();
    s.Records[int(Achievment::Type::UnlockHeroNum)] = double(HeroData::HeroIDs.size());
    s.Records[int(Achievment::Type::UnlockWeaponNum)] = double(WeaponData::WeaponIDs.size());
    BattleActivityUI::CheckBattleActivity();
    if (MainUIButtonControl::Active) MainUIButtonControl::Active->NowIdleID = DataManager::IdleMapID();
}

// One 45-fps frame of the whole headless game on its fullest idle map with the main menu up and
// its unlock and red-point driver running (goal: 0.44 ms in a release build on one core).
void BM_IdleFrameWithMainMenu(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!StartOnFullestIdleMap(world, "ld_main_menu_frame_bench")) {
        state.SkipWithError("the idle map with the main menu did not come up");
        return;
    }
    MakeLateGameProfile();
    for (auto _ : state) world.Step(kFrame);
    state.counters["enemies"] = double(BattleManager::enemys.size());
    FinishRun(0);
}
BENCHMARK(BM_IdleFrameWithMainMenu)->Unit(benchmark::kMicrosecond)->Iterations(900);

// A full red-point round: the six tabs and the deck button, with the late-game profile.
void BM_RedPointRound(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    if (!StartOnFullestIdleMap(world, "ld_red_point_round_bench")) {
        state.SkipWithError("the idle map with the main menu did not come up");
        return;
    }
    MakeLateGameProfile();
    MainUIButtonControl* control = MainUIButtonControl::Active;
    for (auto _ : state) {
        for (int k = 0; k < 6; ++k) control->CheckGroupButtonRedPoint(k);
        control->CheckChangeHeroButton();
    }
    state.counters["heroes"] = double(HeroData::HeroIDs.size());
    state.counters["weapons"] = double(WeaponData::WeaponIDs.size());
    FinishRun(0);
}
BENCHMARK(BM_RedPointRound)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
