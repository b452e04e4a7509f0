/*
 * Runs a typed gift code through a chain of early returns, so the first check that fails decides
 * both the answer and the toast. A code that passes them all is first recorded in the profile and
 * then dealt as loot from its row's two random tables.
 */
#include "screens/SettingUI.h"

#include <algorithm>

#include "data/GiftCodeData.h"
#include "data/Global.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "screens/BagUI.h"
#include "ui/ErrorMsg.h"

SettingUI::GiftCodeAnswer SettingUI::RedeemGiftCode(const std::string& code) {
    // The profile test comes first and refuses without a toast.
    if (!PlayerDataSave::Save) return GiftCodeAnswer::Refused;
    if (DataManager::IdleMapID() < 12) {
        ErrorMsg::ShowErrorMsg(1000052);
        return GiftCodeAnswer::Refused;
    }
    const auto it = GiftCodeData::GiftCodeDictionary.find(code);
    // Codes from 1000001 on have rules of their own, which this screen does not take yet.
    if (it == GiftCodeData::GiftCodeDictionary.end() || !it->second || it->second->m_Id >= 1000001) {
        ErrorMsg::ShowErrorMsg(1000044);
        return GiftCodeAnswer::Refused;
    }
    const GiftCodeData& row = *it->second;
    const std::vector<int>& used = DataManager::GetGiftCodeBeUsedList();
    // Tested before the switched-off flag, so a code that was redeemed and later switched off
    // still answers AlreadyUsed.
    if (std::find(used.begin(), used.end(), row.m_Id) != used.end()) {
        ErrorMsg::ShowErrorMsg(1000045);
        return GiftCodeAnswer::AlreadyUsed;
    }
    if (row.m_CanUse == 0) {
        ErrorMsg::ShowErrorMsg(1000047);
        return GiftCodeAnswer::Refused;
    }
    // The map must lie beyond the limit: with a limit of 20, map 20 is refused and map 21 passes.
    if (row.m_LevelLimit >= DataManager::IdleMapID()) {
        std::string text = Global::GetString(1000046);
        if (const size_t at = text.find("&1"); at != std::string::npos)
            text.replace(at, 2, std::to_string(row.m_LevelLimit));
        ErrorMsg::ShowErrorMsg(text);
        return GiftCodeAnswer::Refused;
    }
    // Recorded first: a crash while the popup deals cannot grant the code a second time.
    DataManager::GetItemByGiftCode(row.m_Id);
    BagUI::GetRandomLoot(row.m_RandomID1, row.m_RandomID2);
    return GiftCodeAnswer::Accepted;
}
