// A new profile's defaults and the pass that brings a loaded profile up to the running game.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "data/BattleActivityInfoData.h"
#include "data/BattleActivityMainData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/TurretData.h"
#include "engine/core/Log.h"
#include "engine/resource/Prefs.h"
#include "profile/PlayerDataSave.h"

namespace {

// Edited files may hold any count; sums never wrap around.
int SaturatingAdd(int a, int64_t b) {
    const int64_t sum = int64_t(a) + b;
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AddMissingTurrets(PlayerDataSave::SaveData& save) {
    for (const auto& [id, rows] : TurretData::TurretList)
        if (!save.TurretInfos.contains(id)) save.TurretInfos[id] = PlayerDataSave::TurretInfo(id, 0, 1);
}

// The table's key nearest to key from below (from above when none is below): the value a saved
// id or level takes when the table has no row for it. None when the table is not read.
template <class T>
std::optional<int> IntoTable(const std::optional<TableOf<T>>& table, int64_t key) {
    if (!table || table->empty()) return std::nullopt;
    const int k =
        int(std::clamp<int64_t>(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    auto above = table->upper_bound(k);
    return above == table->begin() ? above->first : std::prev(above)->first;
}

void Mended(const std::string& field, int64_t was, int64_t now, const std::string& why) {
    engine::Log::Warning("Profile: " + field + " " + std::to_string(was) + " " + why + "; set to " +
                         std::to_string(now));
}

}  // namespace

void PlayerDataSave::DefaltData() {
    SaveData& s = *Save;
    s.UserID = Global::GetUserID();
    engine::Prefs::SetInt("OfflineTime", 0);
    engine::Prefs::SetInt("AdErrorTimes", 0);
    s.APPversion = RunningVersionNumber();
    s.IdleMapID = s.IdleMapID - IdleIDFix;

    HeroInfo hero(1);
    hero.ChangeLevel(1);
    hero.ChangeRank(1);
    hero.ChangeCardNum(1);
    s.HeroInfos[1] = hero;

    WeaponInfo weapon(1, 0, 1);
    weapon.ChangeRank(1);
    weapon.ChangeCardNum(1);
    s.WeaponInfos[1] = weapon;

    for (int i = 0; i < 5; ++i) s.deckInfos.emplace_back();
    s.techInfos = {TechInfo(TechInfo::TechCardState::Available), TechInfo(TechInfo::TechCardState::Lock),
                   TechInfo(TechInfo::TechCardState::Lock)};
    AddMissingTurrets(s);
}

void PlayerDataSave::UpdateData() {
    SaveData& s = *Save;
    const float running = RunningVersionNumber();
    if (s.APPversion + 0.001f < running) {
        UpdateSaveByAPPversion(s.APPversion, running);
        s.APPversion = running;
    } else if (running < s.APPversion) {
        // Writing now would drop whatever the newer game stored that this one does not know.
        DataLock = true;
        ReportProblem("the profile was written by a newer version of the game (" +
                      std::to_string(s.APPversion) + ") and was left untouched");
        Global::QuitGame();
    }

    for (int pass = 0; pass < 2; ++pass)
        if (s.deckInfos.size() <= 4) s.deckInfos.emplace_back();

    if (const BActivityInfo* first = s.BActivityInfos.Find(110001)) {
        const int64_t unlock = first->UnlockTime;  // the lookup is gone once the dictionary grows
        for (int id : {160001, 170001, 180001}) {
            if (s.BActivityInfos.contains(id)) continue;
            // An event the table does not know gets no record rather than a made-up attempt count.
            if (const BattleActivityMainData* row = DataTables::GetBattleActivityMainData(id))
                s.BActivityInfos[id] = BActivityInfo(unlock, row->m_TimsRefresh);
        }
    }

    for (int id : BattleActivityMainData::BattleActivityMainIDs) {
        BActivityInfo* info = s.BActivityInfos.Find(id);
        if (!info || !DataTables::GetBattleActivityMainData(id)) continue;
        if (info->UnlockTime != Global::DefaultUnlockActivityTime)
            info->UnlockTime = Global::DefaultUnlockActivityTime;
        auto levels = BattleActivityInfoData::BattleActivityInfoMap.find(id);
        const size_t levelCount =
            levels == BattleActivityInfoData::BattleActivityInfoMap.end() ? 0 : levels->second.size();
        if (info->StarNum >= 3 && int64_t(info->LevelIndex) + 1 < int64_t(levelCount)) {
            info->LevelIndex += 1;
            info->StarNum = 0;
            info->Progress = 0;
            if (info->MaxLevel < info->LevelIndex) info->MaxLevel = info->LevelIndex;
        }
    }

    if (s.IdleMapID >= 1) s.IdleMapID = s.IdleMapID - IdleIDFix;
    AddMissingTurrets(s);
}

void PlayerDataSave::UpdateSaveByAPPversion(float version, float APPversion) {
    SaveData& s = *Save;
    const float v = version + 0.001f;
    auto crossing = [&](float x) { return v < x && APPversion >= x; };

    if (crossing(0.29f)) {
        const int id = s.IdleMapID < 0 ? s.IdleMapID + IdleIDFix : s.IdleMapID;
        const int E = Global::EquipShopUnlockIdleMapID;
        if (id > E) {
            s.ItemNums[211] = (id - E) / 25 + 1;
            s.ItemNums[212] = (id - E) / 100 + 1;
        }
        return;
    }
    if (crossing(0.47f)) {
        const int64_t levels = int64_t(s.TeamLevel) - 1;
        s.Diamond = SaturatingAdd(s.Diamond, 140 * levels);
        s.DiamondRed = SaturatingAdd(s.DiamondRed, 70 * levels);
        for (auto& [id, info] : s.BActivityInfos) info.GoldMost = 0.0;
    }
    if (crossing(0.52f)) {
        if (TurretInfo* turret = s.TurretInfos.Find(10301); turret && turret->Rank >= 2) {
            // Ranks without a row cost nothing; the table's last rank bounds the walk.
            int64_t cost = 0;
            const int lastRank = DataTables::RankInfoTable && !DataTables::RankInfoTable->empty()
                                     ? DataTables::RankInfoTable->rbegin()->first
                                     : 0;
            for (int rank = 2; rank <= std::min(turret->Rank, lastRank); ++rank)
                if (const RankInfoData* row = DataTables::GetRankInfoData(rank))
                    cost += row->m_TurretRank_Cost;
            int& items = s.ItemNums[Global::Activity_TurretEXPID];
            items = SaturatingAdd(items, cost);
            turret->Rank = 1;
            turret->SkillLevelList = {0, 0, 0, 0};
        }
        return;
    }
    if (crossing(0.54f)) {
        for (auto& [id, info] : s.BActivityInfos) {
            if (id < 710001 || id > 740001) continue;
            info.LevelIndex = 0;
            info.StarNum = 0;
            info.Progress = 0;
            info.MaxLevel = 0;
            info.ProgressGiftIndex = 0;
            info.GoldMost = 0.0;
        }
    }
}

void PlayerDataSave::MendRanges() {
    SaveData& s = *Save;
    // Stored as id - IdleIDFix; an id without a row leaves no idle map to play.
    const int64_t idleMap = int64_t(s.IdleMapID) + IdleIDFix;
    if (const auto into = IntoTable(DataTables::IdleMapTable, idleMap); into && *into != idleMap) {
        const int stored = *into - IdleIDFix;
        Mended("IdleMapID", s.IdleMapID, stored, "names no idle map");
        s.IdleMapID = stored;
    }
    auto noNegativeCount = [](const std::string& field, int& count) {
        if (count >= 0) return;
        Mended(field, count, 0, "is below 0");
        count = 0;
    };
    noNegativeCount("IdleMapKillNum", s.IdleMapKillNum);
    noNegativeCount("BossFightTimes", s.BossFightTimes);
    for (auto& [id, hero] : s.HeroInfos) {
        const std::string name = "HeroInfos[" + std::to_string(id) + "].";
        // Level 0 is a hero not yet owned; any other level is one of the level table.
        if (const auto into = IntoTable(DataTables::HeroLevelTable, hero.HeroLevel);
            into && hero.HeroLevel != 0 && *into != hero.HeroLevel) {
            Mended(name + "HeroLevel", hero.HeroLevel, *into, "is not a level of the level table");
            hero.HeroLevel = *into;
        }
        noNegativeCount(name + "CardNum", hero.CardNum);
    }
    for (auto& [id, weapon] : s.WeaponInfos)
        noNegativeCount("WeaponInfos[" + std::to_string(id) + "].CardNum", weapon.CardNum);
    for (auto& [id, count] : s.ItemNums) noNegativeCount("ItemNums[" + std::to_string(id) + "]", count);

    // Every deck starts from hero 1: a profile that owns no hero gets it as a new profile has it.
    const bool ownsAHero = std::any_of(s.HeroInfos.begin(), s.HeroInfos.end(),
                                       [](const auto& entry) { return entry.second.HeroLevel >= 1; });
    if (!ownsAHero && DataTables::GetHeroData(1)) {
        engine::Log::Warning("Profile: HeroInfos owns no hero; hero 1 is given as a new profile has it");
        HeroInfo* hero = s.HeroInfos.Find(1);
        if (!hero) hero = &(s.HeroInfos[1] = HeroInfo(1));
        hero->ChangeLevel(1);
        hero->ChangeRank(std::max(hero->HeroRank, 1));
        hero->ChangeCardNum(std::max(hero->CardNum, 1));
    }
}
