/*
 * Tells whether a hero, weapon or turret can be improved now. HeroDue and WeaponDue walk the id
 * lists and stop at the first card whose rules hold. Each card's rules compare what the player
 * owns with the row for the next rank, level, skill or item step, and a missing row skips only
 * that one rule. Weapons and turrets share SkillSlotReady, while heroes have their own skill rule
 * because equipment points count there too.
 */
#include <vector>

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/HeroItemData.h"
#include "data/HeroLevelData.h"
#include "data/RankInfoData.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "profile/DataManager.h"
#include "screens/HeroInfo.h"
#include "ui/RedPointRules.h"

namespace {

// Cost lists are indexed by quality. A quality outside the list gives null, which callers take as
// no such upgrade rather than as a free one.
template <class T>
const T* AtQuality(const std::vector<T>& list, int quality) {
    if (quality < 0 || size_t(quality) >= list.size()) return nullptr;
    return &list[size_t(quality)];
}

}  // namespace

bool RedPointRules::SkillSlotReady(const std::array<int, 4>& levels, int points) {
    // Levels 3, 3, 3, 1 are not ready with one point, since only slot 3 is still low enough and it
    // needs two.
    for (size_t s = 0; s < levels.size(); ++s)
        if (levels[s] <= 2 && points >= (s <= 2 ? 1 : 2)) return true;
    return false;
}

bool RedPointRules::HeroDue() {
    for (int id : HeroData::HeroIDs)
        if (HeroRulesHold(id)) return true;
    return false;
}

bool RedPointRules::HeroRulesHold(int heroID) {
    const PlayerDataSave::HeroInfo* info = DataManager::GetHeroInfo(heroID);
    const HeroData* hero = DataTables::GetHeroData(heroID);
    if (!info || !hero || info->CardNum < 1) return false;
    const int q = hero->m_Quality;
    const double gold = DataManager::GetNowGold();

    // The row of the next rank holds the cards needed; at the top rank there is none and the rule
    // is passed over.
    if (const RankInfoData* rank = DataTables::GetRankInfoData(info->HeroRank + 1))
        if (const int* need = AtQuality(rank->CardNumList_Hero, q); need && info->CardNum >= *need)
            return true;

    const HeroLevelData* level = DataTables::GetHeroLevelData(info->HeroLevel);
    const HeroLevelData* next = DataTables::GetHeroLevelData(info->HeroLevel + 1);
    // The cost of levelling up stands in the current level's row; the next row only proves that
    // there is a level to reach.
    if (level && next)
        if (const double* cost = AtQuality(level->GoldCostList, q); cost && gold >= *cost) return true;
    // Stars come into play only at the last level. A need of zero or less counts as no star
    // upgrade.
    if (level && !next) {
        const double star = HeroInfo::GetStarUpgradeNeed(info->StarRank + 1, q);
        if (star > 0 && star <= gold && HeroInfo::GetStarUpgradeEquipLimit(*info)) return true;
    }

    const int p = DataManager::GetHeroSkillPointCanUse(heroID);
    const int e = DataManager::GetHeroSkillPointCanUse_Equip(heroID);
    for (size_t s = 0; s < info->SkillLevelList.size(); ++s) {
        const int L = info->SkillLevelList[s];
        // Levels 3 and 4 are reached with equipment points only.
        const int need = s <= 2 ? 1 : 2;
        // Slot 3 at level 2 is due with one ordinary and one equipment point, as the two kinds add
        // up. At level 3 the same points are not enough, because two equipment points are needed.
        if ((p + e >= need && L <= 2) || ((L == 3 || L == 4) && e >= need)) return true;
    }

    const int coins = DataManager::GetItemNum(Global::EquipCoinItemID);
    for (size_t s = 0; s < info->ItemNumList.size(); ++s) {
        const int c = info->ItemNumList[s];
        if (c < 1) continue;
        // Item rows are numbered from 1 within a hero: hero 12, slot 0 reads row 1201.
        const HeroItemData* item = DataTables::GetHeroItemData(heroID * 100 + int(s) + 1);
        // An item at level 1 uses entry 0 of its upgrade list. Level 0 gives -1 and is skipped, as
        // is a level past the end of the list.
        const int step = info->ItemLevelList[s] - 1;
        if (!item || step < 0 || size_t(step) >= item->AddAttList.size()) continue;
        const HeroItemAddAtt& r = item->AddAttList[size_t(step)];
        if (c >= r.Num && r.GoldCost <= coins) return true;
    }
    return false;
}

bool RedPointRules::WeaponDue() {
    for (int id : WeaponData::WeaponIDs)
        if (WeaponRulesHold(id)) return true;
    // Turrets count toward the weapon tab, but only beyond the unlock map and when the weapon row
    // with the same id is open to the team's level.
    if (DataManager::IdleMapID() > Global::TurretUIUnlock) {
        const int teamLevel = DataManager::TeamLevel();
        for (const auto& [id, rows] : TurretData::TurretList) {
            const WeaponData* weapon = DataTables::GetWeaponData(id);
            if (weapon && weapon->m_UnlockLevel <= teamLevel && TurretRulesHold(id)) return true;
        }
    }
    return false;
}

bool RedPointRules::WeaponRulesHold(int weaponID) {
    const PlayerDataSave::WeaponInfo* info = DataManager::GetWeaponInfo(weaponID);
    const WeaponData* weapon = DataTables::GetWeaponData(weaponID);
    if (!info || !weapon || info->CardNum < 1) return false;
    if (const RankInfoData* rank = DataTables::GetRankInfoData(info->WeaponRank + 1))
        if (const int* need = AtQuality(rank->CardNumList_Weapon, weapon->m_Quality);
            need && info->CardNum >= *need)
            return true;
    return SkillSlotReady(info->SkillLevelList, DataManager::GetWeaponSkillPointCanUse(weaponID));
}

bool RedPointRules::TurretRulesHold(int turretID) {
    const PlayerDataSave::TurretInfo* info = DataManager::GetTurretInfo(turretID);
    if (!info) return false;
    // Unlike heroes and weapons, a turret ranks up by team level and a shared upgrade item, not by
    // its own cards.
    if (const RankInfoData* rank = DataTables::GetRankInfoData(info->Rank + 1))
        if (DataManager::TeamLevel() >= rank->m_TurretRank_TeamLevel &&
            DataManager::GetItemNum(Global::TurretUpgradeItemID) >= rank->m_TurretRank_Cost)
            return true;
    return SkillSlotReady(info->SkillLevelList, DataManager::GetTurretSkillPointCanUse(turretID));
}
