/*
 * Turns game events into stored achievement progress, and claims into team experience and levels.
 * Events raise the running records and the progress of the held dailies in memory, while claims
 * write the profile out. Init fills what a profile lacks and draws dailies, paced by one stored
 * clock that only moves forward. Claimed experience fills a bar with an overflow store beside it,
 * and PlayerGetItem moves that overflow into the bar when the team level rises. Without a loaded
 * profile, reads answer zero or an empty container and changes do nothing. The two candidate lists
 * are shared scratch, cleared before each fill.
 */
#include "profile/Achievment.h"

#include <algorithm>
#include <string>

#include "data/AchievmentData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile/DataManager.h"

namespace {

using DailyRecord = PlayerDataSave::DailyRecord;

void Record(const Achievment::Report& r) {
    if (Achievment::OnReport) Achievment::OnReport(r);
}

PlayerDataSave::SaveData* Profile() {
    return PlayerDataSave::Save.get();
}

// Decides whether one kill advances a daily. The row's m_Value1 must equal value1, with -1
// accepting any, and m_Value2 then picks the second test. Rules 0 and 1 compare the id bound at
// the draw, a hero or a weapon, with value2 or value3. For a row of -1 and 1 bound to 7, a kill
// counts when value3 is 7, whatever value1 and value2 are.
bool KillCounts(const AchievmentData& row, const DailyRecord& daily, int value1, int value2, int value3) {
    if (row.m_Value1 != value1 && row.m_Value1 != -1) return false;
    switch (row.m_Value2) {
        case -1:
            return true;
        case 0:
            return daily.AchValue == value2;
        case 1:
            return daily.AchValue == value3;
        case 2:
            return value3 == Global::SkilBoomID;
        case 3:
            return value3 == Global::AutoGunID;
        default:
            return false;
    }
}

// Kinds whose dailies advance by one per event with no further condition. KillEnemy, GetGold and
// UseSkillTimes are absent because UpdateAchievment gives them their own branches; another kind
// left out here changes its record but moves no daily.
bool CountsDaily(Achievment::Type type) {
    switch (int(type)) {
        case 2:
        case 3:
        case 7:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 18:
        case 19:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Achievment::UpdateAchievment(Type type, int value1, int value2, int value3, double Num) {
    // Reported before the checks, so the listener also hears events that are then dropped for an
    // unknown kind or for want of a profile.
    Record({false, false, type, Num});
    const int k = int(type);
    auto* save = Profile();
    if (k < 0 || k >= TypeCount || !save) return;

    double& record = save->Records[k];  // a kind the profile lacked starts from 0
    switch (type) {
        case Type::GetGold:
        case Type::UnlockHeroNum:
        case Type::UnlockWeaponNum:
            record += Num;
            break;
        case Type::IdleMapIndex:
            // Stores the map before the one reported, overwriting rather than adding: a report of
            // 41 leaves 40.
            record = Num - 1;
            break;
        case Type::HighestDamage:
        case Type::HighestHeroLevel:
        case Type::HeroMaxRank:
        case Type::WeaponMaxRank:
        case Type::HeroItemMaxLevel:
        case Type::TurretMaxRank:
            // Peak values: a lower report leaves the record as it is, so repeated or late reports
            // do no harm.
            if (Num > record) record = Num;
            break;
        case Type::GameTime:
            // Division in double keeps fractions, so a report of 90 adds 1.5 and short reports are
            // not lost.
            record += Num / 60;
            break;
        default:
            // The remaining kinds count events, not amounts: Num is ignored and each call adds
            // one.
            record += 1;
            break;
    }

    // A row's m_NeedType uses the same numbers as Type. One event may advance several dailies,
    // each judged by its own row, and an entry whose row is gone stays in the list without
    // progress.
    for (DailyRecord& daily : save->dailyRecords) {
        const AchievmentData* row = DataTables::GetAchievmentData(daily.AchID);
        if (!row) continue;
        if (type == Type::GetGold) {
            if (row->m_NeedType == 1) daily.AchRecord += Num;
        } else if (type == Type::UseSkillTimes) {
            // For skill use, Num carries the value to match against the row rather than an amount,
            // so progress still goes up by one.
            if (row->m_NeedType == 10 && row->m_Value2 == Num) daily.AchRecord += 1;
        } else if (type == Type::KillEnemy) {
            if (row->m_NeedType == 0 && KillCounts(*row, daily, value1, value2, value3)) daily.AchRecord += 1;
        } else if (CountsDaily(type) && row->m_NeedType == k) {
            daily.AchRecord += 1;
        }
    }
}

double Achievment::GetRecord(int k) {
    auto* save = Profile();
    // Find rather than the index operator, so asking for a record does not create it; Init depends
    // on absence to know what to seed.
    const double* v = save ? save->Records.Find(k) : nullptr;
    return v ? *v : 0.0;
}

void Achievment::SetRecord(int k, double v) {
    if (auto* save = Profile()) save->Records[k] = v;
}

const PlayerDataSave::Dictionary<double>& Achievment::GetRecords() {
    static const PlayerDataSave::Dictionary<double> none;
    return Profile() ? Profile()->Records : none;
}

int Achievment::GetNormalAchievmentLevel(int GroupID) {
    auto* save = Profile();
    const int* v = save ? save->RecordGroupLevels.Find(GroupID) : nullptr;
    return v ? *v : 0;
}

void Achievment::SetNormalAchievmentLevel(int GroupID, int k) {
    if (auto* save = Profile()) save->RecordGroupLevels[GroupID] = k;
}

const PlayerDataSave::Dictionary<int>& Achievment::GetNormalAchievmentLevels() {
    static const PlayerDataSave::Dictionary<int> none;
    return Profile() ? Profile()->RecordGroupLevels : none;
}

// Hands out the live list. A draw or a claim may move or remove elements, so pointers and
// iterators into it must not be kept across those calls.
const std::vector<PlayerDataSave::DailyRecord>& Achievment::GetDailyRecords() {
    static const std::vector<DailyRecord> none;
    return Profile() ? Profile()->dailyRecords : none;
}

int64_t Achievment::LastFinishTime() {
    return Profile() ? Profile()->DailyAchievmentFinishTime : 0;
}

void Achievment::LastFinishTime(int64_t value) {
    auto* save = Profile();
    if (save && value >= save->DailyAchievmentFinishTime) save->DailyAchievmentFinishTime = value;
}

int Achievment::GetAwardFlags(int k) {
    auto* save = Profile();
    if (!save || k < 0 || k >= int(save->TeamAwardFlag.size())) return 0;
    return save->TeamAwardFlag[size_t(k)];
}

void Achievment::SetGetAwardFlags(int k, int v) {
    auto* save = Profile();
    if (save && k >= 0 && k < int(save->TeamAwardFlag.size())) save->TeamAwardFlag[size_t(k)] = v;
}

// Derives first values for absent records from what the profile already holds, so existing cards,
// ranks and levels count at once. Seeding, the draw and the group lines all come before the one
// optional save, which is why the draw is told not to save.
void Achievment::Init(bool needSave) {
    Record({true, needSave, Type::KillEnemy, 0});
    auto* save = Profile();
    if (!save) return;
    auto& records = save->Records;
    auto seed = [&records](Type t, double v) {
        if (!records.contains(int(t))) records[int(t)] = v;
    };
    for (Type t : {Type::KillEnemy, Type::GetGold, Type::ShowAdvTimes, Type::OpenChestTimes,
                   Type::IdleMapIndex, Type::DestroyObstacle, Type::DestroyDrone, Type::HighestDamage,
                   Type::UseSkillTimes, Type::UpgradeTechTimes})
        seed(t, 0);
    seed(Type::UnlockHeroNum, 1);
    seed(Type::UnlockWeaponNum, 1);

    double heroCards = 0, heroItems = 0;
    // Ranks start at 1 and item and hero levels at 0; these are the seeds when the profile owns
    // nothing.
    int heroRank = 1, itemLevel = 0, heroLevel = 0;
    for (int id : HeroData::HeroIDs) {
        const auto* hero = save->HeroInfos.Find(id);
        // Entries without a card are not owned and add nothing to the card, rank or item figures.
        if (!hero || hero->CardNum <= 0) continue;
        heroCards += hero->CardNum;
        heroRank = std::max(heroRank, hero->HeroRank);
        for (int n : hero->ItemNumList) heroItems += n;
        for (int l : hero->ItemLevelList) itemLevel = std::max(itemLevel, l);
    }
    // Unlike the loop above, this looks at every stored hero, with or without cards.
    for (const auto& [id, hero] : save->HeroInfos) heroLevel = std::max(heroLevel, hero.HeroLevel);
    double weaponCards = 0;
    int weaponRank = 1;
    for (int id : WeaponData::WeaponIDs) {
        const auto* weapon = save->WeaponInfos.Find(id);
        if (!weapon || weapon->CardNum <= 0) continue;
        weaponCards += weapon->CardNum;
        weaponRank = std::max(weaponRank, weapon->WeaponRank);
    }
    int turretRank = 1;
    for (const auto& entry : TurretData::TurretList) {
        const auto* turret = save->TurretInfos.Find(entry.first);
        if (turret && turret->Rank > 0) turretRank = std::max(turretRank, turret->Rank);
    }
    seed(Type::HeroCardNum, heroCards);
    seed(Type::HeroMaxRank, heroRank);
    seed(Type::HeroItemCardNum, heroItems);
    seed(Type::HeroItemMaxLevel, itemLevel);
    seed(Type::WeaponCardNum, weaponCards);
    seed(Type::WeaponMaxRank, weaponRank);
    seed(Type::TurretMaxRank, turretRank);
    seed(Type::HighestHeroLevel, heroLevel);
    for (Type t : {Type::TapAttackTimes, Type::GameTime, Type::CritTimes, Type::HeadShotTimes}) seed(t, 0);

    InitRandomAchievmentList(false);

    for (int group : AchievmentData::NormalGroupIDList)
        if (!save->RecordGroupLevels.contains(group)) save->RecordGroupLevels[group] = 0;
    if (needSave) DataManager::SaveData();
}

// Refills the dailies from rows unlocked by the current idle map. Each pass costs one interval of
// the clock. With an interval of 100, a clock at 1000 and now at 1250, two passes run, the clock
// ends at 1200 and the 50 left over count towards the next daily.
void Achievment::InitRandomAchievmentList(bool needSave) {
    auto* save = Profile();
    if (!save) return;
    const int idleMap = DataManager::IdleMapID();
    TempIDList.clear();
    for (int id : AchievmentData::RandomIDList) {
        const AchievmentData* row = DataTables::GetAchievmentData(id);
        // Strictly below: a row with an unlock id of 20 joins the pool once the idle map is 21.
        if (row && row->m_UnlockIdleID < idleMap) TempIDList.push_back(id);
    }
    auto& dailies = save->dailyRecords;
    const int64_t now = DataManager::NowTimeStamp();
    while (int(dailies.size()) < Global::DailyAchievmentMax &&
           now >= LastFinishTime() + Global::GetNewDailyAchievmentTime) {
        bool adHeld = false;
        for (const DailyRecord& d : dailies) {
            // Held ids leave the pool, so a pool draw cannot give the same achievement twice.
            std::erase(TempIDList, d.AchID);
            if (d.AchID == Global::DailyAchievmentAdvID) adHeld = true;
        }
        // Nothing left to offer: stop rather than index an empty pool.
        if (TempIDList.empty()) break;
        int newId = Global::DailyAchievmentAdvID;
        int value = 0;
        // Range excludes its upper bound, as the index below also needs, giving 0 to 9. With the
        // ad daily not held, 5 to 9 draw from the pool and 0 to 4 give the ad daily; once it is
        // held, the pool is used each time.
        if (adHeld || engine::Random::Range(0, 10) > 4) {
            newId = TempIDList[size_t(engine::Random::Range(0, int(TempIDList.size())))];
            const AchievmentData* row = DataTables::GetAchievmentData(newId);
            if (!row) {
                engine::Log::Error("Can't get achievmentdata. id = " + std::to_string(newId));
                return;
            }
            // Kill rows with rule 0 or 1 need a target, picked among owned heroes or weapons so
            // the player can fulfil it. If none is owned, the value stays 0.
            if (row->m_NeedType == 0 && (row->m_Value2 == 0 || row->m_Value2 == 1)) {
                TempValIDList.clear();
                if (row->m_Value2 == 0) {
                    for (int id : HeroData::HeroIDs)
                        if (const auto* h = save->HeroInfos.Find(id); h && h->CardNum > 0)
                            TempValIDList.push_back(id);
                } else {
                    for (int id : WeaponData::WeaponIDs)
                        if (const auto* w = save->WeaponInfos.Find(id); w && w->CardNum > 0)
                            TempValIDList.push_back(id);
                }
                if (!TempValIDList.empty())
                    value = TempValIDList[size_t(engine::Random::Range(0, int(TempValIDList.size())))];
            }
        }
        dailies.emplace_back(newId, value);
        std::erase(TempIDList, newId);
        // Moves by one interval, not to now, so waiting time beyond it is kept and the loop can
        // end.
        LastFinishTime(LastFinishTime() + Global::GetNewDailyAchievmentTime);
    }
    if (needSave) DataManager::SaveData();
}

void Achievment::AddTeamExp(int a) {
    auto* save = Profile();
    if (!save) return;
    // Overflow is kept, not lost: with 90 in the bar, a gain of 25 leaves 100 there and puts 15
    // aside. A sum of exactly 100 fits and takes the other branch.
    if (save->TeamExpNow + a > TeamExpMax) {
        save->TeamExpAdditional += save->TeamExpNow + a - TeamExpMax;
        save->TeamExpNow = TeamExpMax;
    } else {
        save->TeamExpNow += a;
    }
}

void Achievment::FinishDailyAchievment(const PlayerDataSave::DailyRecord* dailyRecord) {
    auto* save = Profile();
    if (!save) return;
    auto& dailies = save->dailyRecords;
    if (!dailyRecord) {
        // Entries without an achievement are what a damaged list leaves behind.
        std::erase_if(dailies, [](const DailyRecord& d) { return d.AchID == 0; });
        return;
    }
    const DailyRecord claimed = *dailyRecord;  // the argument may be an element of the list
    auto it = std::find_if(dailies.begin(), dailies.end(), [&claimed](const DailyRecord& d) {
        return d.AchID == claimed.AchID && d.AchValue == claimed.AchValue;
    });
    if (it == dailies.end()) return;  // not held: nothing to give
    // A full list stops draws while time goes on, so the clock restarts here; otherwise the time
    // spent full would refill the freed place at once. It must come before the erase, which lowers
    // the size being tested.
    if (int(dailies.size()) >= Global::DailyAchievmentMax) LastFinishTime(DataManager::NowTimeStamp());
    const AchievmentData* row = DataTables::GetAchievmentData(claimed.AchID);
    const int award = row ? row->m_Award : 0;  // a row gone from the table gives nothing
    dailies.erase(it);
    AddTeamExp(award);
    DataManager::SaveData();
}

// Does not test whether the goal was met; the caller must do so. A group without a stored level
// starts from 0 and becomes 1.
void Achievment::FinishNormalAchievment(const AchievmentData& achievmentData) {
    auto* save = Profile();
    if (!save) return;
    save->RecordGroupLevels[achievmentData.m_GroupID] += 1;
    AddTeamExp(achievmentData.m_Award);
    DataManager::SaveData();
}

bool Achievment::PlayerGetItem(int Index, bool NeedSetFlag) {
    auto* save = Profile();
    if (!save) return false;
    if (NeedSetFlag) SetGetAwardFlags(Index, 1);
    const bool allClaimed =
        std::all_of(save->TeamAwardFlag.begin(), save->TeamAwardFlag.end(), [](int f) { return f != 0; });
    // Saves even when the level stays, since a flag may just have been set. At the last level in
    // the table the flags stay claimed.
    if (!allClaimed || !DataTables::GetTeamLevelData(save->TeamLevel + 1)) {
        DataManager::SaveData();
        return false;
    }
    // The next bar starts from the overflow. A store of 130 gives a full bar of 100 and keeps 30;
    // a store of 40 gives a bar of 40 and empties.
    if (save->TeamExpAdditional > TeamExpMax) {
        save->TeamExpAdditional -= TeamExpMax;
        save->TeamExpNow = TeamExpMax;
    } else {
        save->TeamExpNow = save->TeamExpAdditional;
        save->TeamExpAdditional = 0;
    }
    // Goes through the setter, which also rebuilds the loot unlock list and saves. The slots and
    // flags below change afterwards, hence the second save.
    DataManager::TeamLevel(save->TeamLevel + 1);
    for (size_t i = 0; i < save->techInfos.size() && i < Global::TechCardPosUnlockLevel.size(); ++i) {
        auto& slot = save->techInfos[i];
        // Only locked slots are opened; a slot in any other state keeps it.
        if (save->TeamLevel >= Global::TechCardPosUnlockLevel[i] &&
            slot.Type == PlayerDataSave::TechInfo::TechCardState::Lock)
            slot.Type = PlayerDataSave::TechInfo::TechCardState::Available;
    }
    // The new level's awards must be claimed afresh before the next rise.
    save->TeamAwardFlag.fill(0);
    DataManager::SaveData();
    return true;
}

bool Achievment::CheckLevel() {
    // The index is unused when no flag is set. This lets a rise go through that was held back for
    // want of a next level row.
    return PlayerGetItem(0, false);
}

void Achievment::ResetStatics() {
    TempIDList.clear();
    TempValIDList.clear();
}
