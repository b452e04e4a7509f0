/*
 * Answers which menu tabs and the deck button should show a red point, by reading the profile, the
 * shop state and the data tables. TabDue picks the rule set for a tab, and each set returns at the
 * first rule that holds, so the order of rules changes the cost but not the answer. Deck works
 * apart from the tabs and also decides whether its button is shown.
 */
#include "ui/RedPointRules.h"

#include "data/AchievmentData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "shop/Shop.h"

int64_t RedPointRules::Now() {
    return DataManager::NowTimeStamp();
}

bool RedPointRules::TabDue(int k, const std::vector<int>& openLevels) {
    // The rules below read the profile, so without a save no tab is due.
    if (!PlayerDataSave::Save) return false;
    switch (k) {
        case 0:
            return TeamDue();
        case 1:
            return HeroDue();
        case 2:
            return WeaponDue();
        case 3:
            return TalentDue();
        case 4:
            // The size test comes first: a list too short to hold this tab's level makes it not
            // due.
            return size_t(k) < openLevels.size() && BattleDue(openLevels[size_t(k)]);
        case 5:
            return ShopDue();
        default:
            return false;
    }
}

bool RedPointRules::TeamDue() {
    const int exp = DataManager::TeamExpNow();
    // Award c waits at a quarter mark of the experience bar, 25 points each.
    for (int c = 3; c >= 0; --c)
        if (exp >= 25 * (c + 1) && Achievment::GetAwardFlags(c) == 0) return true;
    // The row looked up is the next level's: group 3 at level 2 reads row 3003. Past the last
    // level there is no row, and the group is skipped.
    for (int g : AchievmentData::NormalGroupIDList) {
        const AchievmentData* row =
            DataTables::GetAchievmentData(g * 1000 + Achievment::GetNormalAchievmentLevel(g) + 1);
        if (row && row->m_Need <= Achievment::GetRecord(row->m_NeedType)) return true;
    }
    for (const PlayerDataSave::DailyRecord& r : Achievment::GetDailyRecords()) {
        const AchievmentData* row = DataTables::GetAchievmentData(r.AchID);
        if (row && r.AchRecord >= row->m_Need) return true;
    }
    return false;
}

bool RedPointRules::ShopDue() {
    const int64_t now = Now();
    if (Shop::RandomItemInfos().empty()) return true;
    // The chest needs a count of at least 1 and a finished cooldown: last opened at 1000 with a
    // cooldown of 600, it is due from 1600 on. Gold and the equipment chest follow the same
    // pattern.
    if (Shop::ChestTimes() >= 1 && Shop::LastOpenChestTime() + Global::ShopChest_ADCD <= now) return true;
    if (Shop::GoldTimes() >= 1 && Shop::LastGetGoldTime() + Global::ShopGold_ADCD <= now) return true;
    if (DataManager::GetItemNum(Global::SilverKeyItemID) > 0 ||
        DataManager::GetItemNum(Global::GoldKeyItemID) > 0)
        return true;
    if (Shop::EquipChestTimes() >= 1 && Shop::LastOpenEquipChestTime() + Global::EquipChest_ADCD <= now)
        return true;
    return DataManager::GetItemNum(Global::EquipSilverKeyItemID) > 0 ||
           DataManager::GetItemNum(Global::EquipGoldKeyItemID) >= 1;
}

RedPointRules::DeckButton RedPointRules::Deck() {
    DeckButton answer;
    const double heroes = Achievment::GetRecord(int(Achievment::Type::UnlockHeroNum));
    const double weapons = Achievment::GetRecord(int(Achievment::Type::UnlockWeaponNum));
    if (heroes <= 1 && weapons <= 1) return answer;
    answer.shown = true;
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    if (!deck) return answer;
    int openHero = 0, filledHero = 0, filledWeapon = 0;
    for (int id : deck->Deck_HeroIds) {
        if (id >= 0) ++openHero;
        if (id > 0) ++filledHero;
    }
    for (int id : deck->Deck_WeaponIds)
        if (id > 0) ++filledWeapon;
    // An id of 0 counts as an open but empty slot, and a negative one as not open. Hero slots 5,
    // 0, -1 give two open and one filled, so owning two heroes makes the button due. Weapons count
    // only while at most two are placed and more are owned.
    answer.due =
        (openHero > filledHero && heroes > filledHero) || (filledWeapon <= 2 && weapons > filledWeapon);
    return answer;
}
