/*
 * Compares the idle map with the one seen at the last check and offers the trial weapon of the map
 * left behind.
 */
#include "shop/TrailWeaponUI.h"

#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/UIManager.h"

void TrailWeaponUI::CheckShowUI() {
    if (!PlayerDataSave::Save) return;
    const int now = DataManager::IdleMapID();
    // The first check only sets the starting point, so it opens no offer.
    if (NowIdleID == 0) NowIdleID = now;
    if (NowIdleID < now) {
        // After a jump from map 5 to map 8 only map 5's row is looked up.
        const IdleMapData* left = DataTables::GetIdleMapData(NowIdleID);
        if (left && left->m_TrialWeaponID > 0 && UIManager::Active) {
            UIManager::Active->OpenTrialWeaponUIObj(true);
            WeaponID = left->m_TrialWeaponID;
        }
    }
    NowIdleID = now;
}
