#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "data/IOHelper.h"
#include "engine/resource/BackgroundWriter.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {

using Save = PlayerDataSave::SaveData;

// A profile late in the game: every hero and weapon of a full release owned and levelled, every
// research group, event, achievement record and bag item in play.
Save LateGameProfile() {
    Save s;
    s.UserID = "U51234987650ABCDEFGH";
    s.Gold = 1.2345e25;
    s.Diamond = 123456;
    s.DiamondRed = 4567;
    s.TechPoint = {12000, 3400, 560};
    for (int i = 0; i < 10; ++i) s.ChestIDs.push_back(2 + i % 5);
    for (int i = 1; i <= 12; ++i) s.GiftCodeBeUsed.push_back(i * 100);
    s.IdleMapID = 1650 - 99999;
    s.TeamLevel = 60;
    for (int id = 1; id <= 40; ++id) {
        PlayerDataSave::HeroInfo h(id);
        h.HeroLevel = 200;
        h.HeroRank = 12;
        h.CardNum = 350;
        h.StarRank = 5;
        h.ItemNumList = {1200, 1300, 1400, 1500};
        h.ItemLevelList = {20, 20, 20, 20};
        h.ItemPointList = {50, 48, 47, 50};
        h.SkillLevelList = {5, 5, 4, 3};
        s.HeroInfos[id] = h;
    }
    for (int id = 1; id <= 60; ++id) {
        PlayerDataSave::WeaponInfo w(id, 0, 0);
        w.WeaponRank = 15;
        w.CardNum = 480;
        w.SkillLevelList = {5, 5, 5, 5};
        s.WeaponInfos[id] = w;
    }
    for (int i = 0; i < 12; ++i) {
        PlayerDataSave::TurretInfo t(10301 + i, 0, 1);
        t.Rank = 10;
        t.SkillLevelList = {3, 3, 2, 1};
        s.TurretInfos[t.ID] = t;
    }
    for (int id = 110001; id <= 200001; id += 10000) {
        PlayerDataSave::BActivityInfo e(1651334400, 3);
        e.LevelIndex = 14;
        e.MaxLevel = 14;
        e.GoldMost = 9.87654321e18;
        e.ShopItemID = {1, 2, 3, 4, 5, 6};
        e.ShopItemState = {0, 1, 0, 1, 0, 1};
        s.BActivityInfos[id] = e;
    }
    for (int k = 0; k < 24; ++k) s.Records[k] = 123456789.0 + k;
    for (int g = 1; g <= 30; ++g) s.RecordGroupLevels[g] = 12;
    for (int i = 0; i < 5; ++i) s.dailyRecords.emplace_back(20001001 + i, i);
    for (int t = 1; t <= 80; ++t) s.TalkFinishList.push_back(t);
    s.techInfos.resize(3);
    for (int g = 100; g < 145; ++g) s.techGroupLevels[g] = 10;
    for (int item = 1; item <= 100; ++item) s.ItemNums[item] = item * 37;
    for (int t = 1; t <= 25; ++t) s.GuideTips.push_back(t);
    for (int i = 0; i < 6; ++i) s.shopRandomItemInfos.emplace_back(i % 3, 100 + i);
    s.deckInfos.resize(5);
    s.APPversion = 0.54f;
    return s;
}

class SaveFolder {
public:
    SaveFolder()
        : dir_(std::filesystem::temp_directory_path() / ("ld_save_bench_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        engine::Files::SetDataFolder(dir_);
        engine::Prefs::Load();
        PlayerDataSave::ResetStatics();
        store_.GetSaveData();
        *PlayerDataSave::Save = LateGameProfile();
    }
    ~SaveFolder() {
        PlayerDataSave::ResetStatics();
        engine::Files::SetDataFolder({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path File(const std::string& name) const { return dir_ / "Save" / name; }

private:
    std::filesystem::path dir_;
    PlayerDataSave store_;
};

// The whole save, waited for: the copy, then JSON, cipher, Base64 and the atomic write of the
// current file on the writer thread.
void BM_SaveAndWait(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerDataSave::SaveAndWait());
    const auto bytes = std::filesystem::file_size(folder.File(PlayerDataSave::CurrentFileName));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveAndWait)->Unit(benchmark::kMicrosecond);

// What a save costs the frame: the profile copied and handed to the writer thread.
void BM_SavePlayerData(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerDataSave::SavePlayerData());
    engine::BackgroundWriter::Flush();
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond);

// What an idle kill costs the frame: the kill count stored and the profile saved. No idle map row
// is read, so the count is never held to a kill need.
void BM_IdleKillSave(benchmark::State& state) {
    SaveFolder folder;
    int kills = 0;
    for (auto _ : state) DataManager::IdleMapKillNum(++kills % 100);
    engine::BackgroundWriter::Flush();
}
BENCHMARK(BM_IdleKillSave)->Unit(benchmark::kMicrosecond);

// The same number of bytes through the same atomic write, with no profile work.
void BM_PlainAtomicWrite(benchmark::State& state) {
    SaveFolder folder;
    const std::string bytes =
        IOHelper::EncryptSaveText(IOHelper::SerializeObject(*PlayerDataSave::Save), true);
    const auto path = folder.File("plain.sav");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::AtomicWrite(path, bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_PlainAtomicWrite)->Unit(benchmark::kMicrosecond);

// The profile work alone: JSON, cipher and Base64 in memory.
void BM_SaveTextOnly(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            IOHelper::EncryptSaveText(IOHelper::SerializeObject(*PlayerDataSave::Save), true));
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
