/*
 * Decides whether the battle tab has something to do. BattleDue gates on the map reached, runs the
 * unlock pass, tries the spirit refill and then asks ActivityRulesHold about each activity. That
 * method first rules out timed events that are closed, then judges by play count or by level
 * progress, depending on the activity's row.
 */
#include "data/BattleActivityInfoData.h"
#include "data/BattleActivityMainData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/DataManager.h"
#include "shop/BattleActivityUI.h"
#include "ui/RedPointRules.h"

bool RedPointRules::BattleDue(int battleOpenLevel) {
    if (battleOpenLevel > DataManager::IdleMapID()) return false;
    // The pass stands after the level gate, so a tab that is still locked does not run it.
    BattleActivityUI::CheckBattleActivity();
    if (DataManager::GetSpiritByAdTimer() == 0 && DataManager::Spirit() < Global::SpiritMax &&
        DataManager::IdleMapID() > 34)
        return true;
    for (int id : BattleActivityMainData::BattleActivityMainIDs)
        if (ActivityRulesHold(id)) return true;
    return false;
}

bool RedPointRules::ActivityRulesHold(int activityID) {
    const BattleActivityMainData* main = DataTables::GetBattleActivityMainData(activityID);
    auto& records = DataManager::BActivityInfos();
    const auto found = records.find(activityID);
    if (!main || found == records.end()) return false;
    const PlayerDataSave::BActivityInfo& info = found->second;
    const int64_t now = Now();
    if (main->m_Type != 0) {
        // A timed event is open for m_OpenTime seconds of every m_OpenTime + m_OpenTimeCD.
        const int64_t d = now - info.UnlockTime;
        const int64_t cycle = int64_t(main->m_OpenTime) + main->m_OpenTimeCD;
        // Both tests protect the remainder below: the time since opening is not negative and the
        // cycle is not zero. With a delay of 100, 50 open and 150 closed, d = 120 is open, 170 is
        // closed and 310 is open again.
        if (d < main->m_OpenDelayTime || cycle <= 0) return false;
        if ((d - main->m_OpenDelayTime) % cycle >= main->m_OpenTime) return false;
    }
    const int spirit = DataManager::Spirit();
    // Activities with a play limit are settled inside this block and never reach the level rules.
    // At the limit, activity 7 compares spirit with the cost in row 7001; below it, the advert
    // timer decides.
    if (main->m_TimesMax >= 1) {
        if (info.NowTimes >= main->m_TimesMax) {
            const BattleActivityInfoData* first =
                DataTables::GetBattleActivityInfoData(main->m_ID * 1000 + 1);
            return first && spirit >= first->m_Cost;
        }
        return now - info.AdCDStartTime >= main->m_ADGetTimesTimer && main->m_ADGetTimesNum > 0;
    }
    if (info.Progress > 99) return false;
    const auto levels = BattleActivityInfoData::BattleActivityInfoMap.find(main->m_ID);
    // LevelIndex comes from the profile, so its range and the entry itself are checked before the
    // dereference below.
    if (levels == BattleActivityInfoData::BattleActivityInfoMap.end() || info.LevelIndex < 0 ||
        size_t(info.LevelIndex) >= levels->second.size() || !levels->second[size_t(info.LevelIndex)])
        return false;
    const BattleActivityInfoData& level = *levels->second[size_t(info.LevelIndex)];
    return DataManager::IdleMapID() >= level.m_UnlockLevel && spirit >= level.m_Cost;
}
