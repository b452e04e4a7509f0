/*
 * Adds a saved record for each battle activity that has newly unlocked, and writes the profile
 * once at the end if at least one was added.
 */
#include "shop/BattleActivityUI.h"

#include "data/BattleActivityMainData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

void BattleActivityUI::CheckBattleActivity() {
    if (!PlayerDataSave::Save) return;
    auto& records = DataManager::BActivityInfos();
    const int idleMap = DataManager::IdleMapID();
    bool made = false;
    for (int id : BattleActivityMainData::BattleActivityMainIDs) {
        const BattleActivityMainData* row = DataTables::GetBattleActivityMainData(id);
        // Existing records are skipped, so running this again keeps their contents. An unlock
        // level of 10 passes from idle map 11 on.
        if (!row || records.count(id) != 0 || row->m_UnlockLevel >= idleMap) continue;
        PlayerDataSave::BActivityInfo info(Global::DefaultUnlockActivityTime, row->m_TimsRefresh);
        if (id == Global::BoltActivityID) info.ShopRefreshTime = DataManager::NowTimeStamp();
        records[id] = info;
        made = true;
    }
    if (made) PlayerDataSave::SavePlayerData();
}
