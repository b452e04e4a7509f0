/*
 * Rolls loot tables into concrete loot, then either spawns it as pickups or grants it to the
 * profile through LootGrantSeam. GetLootList adds its results to the shared lootItemInfos;
 * EnemyLoot and GetChestRandomItems clear that list first and read it afterwards, so one roll must
 * be used up before the next starts. Random card elements draw from the quality lists built by
 * CreatUnlockList, which therefore has to run first, and again after a team level change if newly
 * unlocked cards are to appear.
 */
#include "profile/LootManager.h"

#include <algorithm>
#include <climits>

#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile/DataManager.h"
#include "profile/LootGrantSeam.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"

namespace {

using LootType = LootManager::LootType;

// A missing profile or record counts as 0 cards, which gives the card the largest gap in
// RandomCard and keeps the hero out of RandomOwnedHero.
int CardNumOf(bool heroes, int id) {
    if (!PlayerDataSave::Save) return 0;
    if (heroes) {
        const auto* info = PlayerDataSave::Save->HeroInfos.Find(id);
        return info ? info->CardNum : 0;
    }
    const auto* info = PlayerDataSave::Save->WeaponInfos.Find(id);
    return info ? info->CardNum : 0;
}

int TeamLevel() {
    return PlayerDataSave::Save ? DataManager::TeamLevel() : 1;
}

// The types a card grants straight through the profile (gold and the special cards aside).
bool IsGrantedType(LootType type) {
    switch (type) {
        case LootType::Diamond:
        case LootType::DiamondRed:
        case LootType::Spirit:
        case LootType::Book1:
        case LootType::Book2:
        case LootType::Book3:
        case LootType::HeroCard:
        case LootType::HeroEquip:
        case LootType::WeaponCard:
        case LootType::Item:
            return true;
        default:
            return false;
    }
}

// A hero id below 0 and a weapon id of 0 or below grant a random one. A card of a hero or weapon
// the tables do not know would leave the profile without a record, so such cards are neither
// granted nor shown.
bool IsGrantedCard(LootType type, int value) {
    if (!IsGrantedType(type)) return false;
    if (type == LootType::HeroCard) return value < 0 || DataTables::GetHeroData(value) != nullptr;
    if (type == LootType::WeaponCard) return value <= 0 || DataTables::GetWeaponData(value) != nullptr;
    return true;
}

int EnemyLevelOfIdleMap() {
    const IdleMapData* map = DataTables::GetIdleMapData(LootGrantSeam::CurrentIdleMapID());
    return map ? map->m_EnemyLevel : 0;
}

}  // namespace

void LootManager::InitPath() {
    // The map is built once, on the first lookup. Types left out of it, such as Spirit or
    // HeroCard, have no pickup and never spawn in the world.
    if (PathInit) return;
    LootPathDictionry = {
        {LootType::Gold, "MapPrefab/LootPrefab/Loot_Coin"},
        {LootType::Diamond, "MapPrefab/LootPrefab/Loot_Diamond"},
        {LootType::DiamondRed, "MapPrefab/LootPrefab/Loot_DiamondRed"},
        {LootType::Bullet, "MapPrefab/LootPrefab/Loot_Bullet"},
        {LootType::Book1, "MapPrefab/LootPrefab/Loot_Book"},
        {LootType::Book2, "MapPrefab/LootPrefab/Loot_Book1"},
        {LootType::Book3, "MapPrefab/LootPrefab/Loot_Book2"},
        {LootType::TurretGear, "MapPrefab/LootPrefab/Loot_Gear"},
        {LootType::AttPlus, "MapPrefab/LootPrefab/Loot_AttPlus"},
        {LootType::LifePlus, "MapPrefab/LootPrefab/Loot_LifePlus"},
        {LootType::Chest, "MapPrefab/LootPrefab/Loot_Box"},
    };
    PathInit = true;
}

const std::string* LootManager::PickupPath(LootType type) {
    InitPath();
    auto it = LootPathDictionry.find(type);
    // The pointer leads into the shared map, so it must not be kept across ResetStatics, which
    // clears that map.
    return it == LootPathDictionry.end() ? nullptr : &it->second;
}

void LootManager::CreatOneLoot(float Pos_x, float Pos_y, float Pos_z, LootType lootType, double val,
                               int lootIndex, int lootCount) {
    const std::string* path = PickupPath(lootType);
    if (!path || !SpawnPickup) return;
    SpawnPickup(*path, glm::vec3(Pos_x, Pos_y, Pos_z), lootIndex, lootCount, lootType, val,
                EnemyLevelOfIdleMap());
}

void LootManager::EnemyLoot(int LootID, const LootSource& enemy) {
    if (LootID <= 0) return;
    const ProfileSeam::HeroLoot hero = ProfileSeam::HeroLootBonus();
    const float dropBox = hero.DropBoxPercent;
    const float rareBox = hero.rareBoxPercent;
    const float pickMoreGold = hero.PickMoreGold;
    // Only table 1 can be swapped. Winning the box roll gives table 2, and winning the rare roll
    // as well gives 3, or 6 once the idle map is past the equipment shop's. Without a box, offline
    // idle loot uses its own gold table.
    if (LootID == 1) {
        if (dropBox > 0 && engine::Random::Range(0.0f, 100.0f) < dropBox) {
            LootID = 2;
            if (rareBox > 0 && engine::Random::Range(0.0f, 100.0f) < rareBox)
                LootID = LootGrantSeam::CurrentIdleMapID() > Global::EquipShopUnlockIdleMapID ? 6 : 3;
        } else if (ProfileSeam::OfflineIdleLoot()) {
            LootID = Global::OfflineGoldLootID;
        }
    }
    lootItemInfos.clear();
    GetLootList(LootID);

    const int n = int(lootItemInfos.size());
    glm::vec3 position = enemy.aimPoint;
    if (enemy.isTank) position.y += 1.0f;
    for (int i = 0; i < n; ++i) {
        const LootItemInfo entry = lootItemInfos[size_t(i)];
        const std::string* path = PickupPath(entry.Type);
        // A type without a pickup is passed over but still counts in i and n, so the spawn hook
        // may see gaps in the index.
        if (!path) continue;
        float value = float(entry.Value);
        if (entry.Type == LootType::Gold) {
            const float buff = ProfileSeam::KillGoldBuff(enemy.KilledByWeaponID);
            // The bonuses multiply one another instead of adding up: 100 gold with a kill buff of
            // 50 and a drop bonus of 20 becomes 100 * 1.5 * 1.2 = 180.
            value *= (buff + 100.0f) / 100.0f;
            const float autoGun =
                float(ProfileSeam::Tech(ProfileSeam::TechAtt::AutoWeaponKillEnemyGoldAddPercent));
            if (autoGun > 0 && enemy.KilledByWeaponID == Global::AutoGunID)
                value *= (autoGun + 100.0f) / 100.0f;
            const float dropGold = float(ProfileSeam::Tech(ProfileSeam::TechAtt::EnemyDropGoldAddPercent));
            if (dropGold > 0) value *= (dropGold + 100.0f) / 100.0f;
            if (pickMoreGold > 0) value *= (pickMoreGold + 100.0f) / 100.0f;
        } else if (entry.Type == LootType::TurretGear) {
            value *= float(ProfileSeam::Tech(ProfileSeam::TechAtt::TurretGearGetAddPercent)) / 100.0f + 1.0f;
        }
        if (SpawnPickup) SpawnPickup(*path, position, i, n, entry.Type, double(value), enemy.Level);
    }
}

void LootManager::GetLootList(int LootID) {
    RollTable(LootID, 0);
}

void LootManager::RollTable(int LootID, int depth) {
    if (LootID <= 0) return;
    const LootRandomData* table = DataTables::GetLootRandomData(LootID);
    if (!table) return;

    // A winning group element rolls another table in its place, and its loot joins the same list.
    // The depth limit ends the recursion when tables name each other in a circle; a group beyond
    // it adds nothing.
    auto win = [depth](const LootElement& e) {
        if (e.Type == int(LootType::Group)) {
            if (depth >= MaxGroupDepth) {
                engine::Log::Warning("loot table " + std::to_string(e.ID) + " nests too deep; dropped");
                return;
            }
            RollTable(e.ID, depth + 1);
        } else {
            AddElementToLootInfos(LootType(e.Type), e.ID);
        }
    };

    if (table->m_GroupType == 0) {
        // Here the elements roll independently, so several may win or none. The upper bound is
        // exclusive: a chance of 2500 wins one time in four, and 10000 wins every time.
        for (const LootElement& e : table->lootElements) {
            if (e.Type < 0) continue;
            if (engine::Random::Range(0, 10000) < e.Chance) win(e);
        }
    } else if (table->m_GroupType == 1) {
        // Here one element wins by weight. With chances 10, 30 and 60 the draw is 1 to 100; a draw
        // of 35 passes the running total 10 and stops at 40, the second element. Starting at 1
        // keeps an element with chance 0 from winning.
        int64_t sum = 0;
        for (const LootElement& e : table->lootElements)
            if (e.Type >= 0) sum += e.Chance;
        if (sum <= 0) return;
        // Ten elements of int chances fit an int for any sane table; clamp the rest.
        const int draw = engine::Random::Range(1, int(std::min<int64_t>(sum, INT_MAX - 1)) + 1);
        int64_t running = 0;
        for (const LootElement& e : table->lootElements) {
            if (e.Type < 0) continue;
            running += e.Chance;
            if (running >= draw) {
                win(e);
                return;
            }
        }
    }
}

void LootManager::AddElementToLootInfos(LootType lootType, int ID) {
    switch (lootType) {
        case LootType::Gold:
        case LootType::Diamond:
        case LootType::DiamondRed:
        case LootType::Bullet:
        case LootType::Spirit:
        case LootType::Book1:
        case LootType::Book2:
        case LootType::Book3:
        case LootType::TurretGear:
        case LootType::AttPlus:
        case LootType::LifePlus:
        case LootType::Chest:
        case LootType::Item:
            lootItemInfos.emplace_back(lootType, ID);
            return;
        case LootType::HeroCard:
        case LootType::WeaponCard: {
            // A plain id stands as it is (below 0 for a hero, 0 or below for a weapon: a random one
            // when granted); the 99900 and 999900 ranges draw from the unlock lists.
            if (ID < 99900) {
                lootItemInfos.emplace_back(lootType, ID);
                return;
            }
            const bool heroes = lootType == LootType::HeroCard;
            const int id = RandomCard(heroes ? HeroUnlockList_Color : WeaponUnlockList_Color, ID, heroes);
            // An empty quality list or an id outside the known ranges comes back as -1, and then
            // nothing is added.
            if (id >= 0) lootItemInfos.emplace_back(lootType, id);
            return;
        }
        case LootType::HeroEquip: {
            const int value = RandomEquip(ID);
            if (value >= 0) lootItemInfos.emplace_back(lootType, value);
            return;
        }
        // Other types are dropped without a message.
        default:
            return;
    }
}

// The card id for a card element, or -1 for none.
int LootManager::RandomCard(const std::array<std::vector<int>, 4>& lists, int ID, bool heroes) {
    if (ID < 99900) return ID;
    if (ID <= 99903) {
        // The offset from the start of the range is the quality: 99902 picks evenly from list 2.
        const std::vector<int>& list = lists[size_t(ID - 99900)];
        if (list.empty()) return -1;
        return list[size_t(engine::Random::Range(0, int(list.size())))];
    }
    if (ID < 999900 || ID > 999903) return -1;

    // Favour the cards the player holds few of.
    const std::vector<int>& list = lists[size_t(ID - 999900)];
    if (list.empty()) return -1;
    int64_t most = 0;
    for (int id : list) most = std::max<int64_t>(most, CardNumOf(heroes, id));
    // Weights are kept in 64 bits and capped so that their total still fits one draw.
    const int64_t cap = (INT_MAX - 1) / int64_t(list.size());
    TempRandomChance.clear();
    int64_t total = 0;
    for (int id : list) {
        // The weight grows with the distance to the best-stocked card, squared for heroes. With 5,
        // 3 and 0 cards held and a minimum chance of 10, hero weights are 10, 14 and 35, while
        // weapon weights are 10, 12 and 15. The minimum lets even the best-stocked card be drawn.
        const int64_t gap = most - CardNumOf(heroes, id);
        int64_t weight = (heroes ? gap * gap : gap) + Global::ShopChestCardMinChance;
        total += std::clamp<int64_t>(weight, 0, cap);
        TempRandomChance.push_back(total);
    }
    if (total <= 0) return -1;
    const int draw = engine::Random::Range(0, int(total));
    // The first running total above the draw wins. With totals 10, 24 and 59 the draw is 0 to 58,
    // and a draw of 20 lands on the second card. A weight of 0 repeats the total before it and
    // cannot win.
    for (size_t i = 0; i < list.size(); ++i)
        if (TempRandomChance[i] > draw) return list[i];
    return -1;
}

// Draws evenly among the heroes with at least one card; a quality below 0 accepts them all.
int LootManager::RandomOwnedHero(int quality) {
    HeroListRandomEquip.clear();
    for (int id : HeroData::HeroIDs) {
        if (CardNumOf(true, id) <= 0) continue;
        if (quality >= 0) {
            const HeroData* hero = DataTables::GetHeroData(id);
            if (!hero || hero->m_Quality != quality) continue;
        }
        HeroListRandomEquip.push_back(id);
    }
    // When no held hero fits, the first hero in the id list is used whatever its quality, so
    // equipment still has a hero to belong to; -1 comes back only when that list is empty.
    if (HeroListRandomEquip.empty()) return HeroData::HeroIDs.empty() ? -1 : HeroData::HeroIDs.front();
    return HeroListRandomEquip[size_t(engine::Random::Range(0, int(HeroListRandomEquip.size())))];
}

// The packed equipment value for an equipment element, or -1 for none.
int LootManager::RandomEquip(int ID) {
    // Hero 12, slot 3 and mark 45 pack to 120345. Slot and mark have two digits each, so both must
    // stay below 100 or they would spill into the next field.
    auto pack = [](int hero, int slot, int mark) { return hero * 10000 + slot * 100 + mark; };
    // An item number holds hero and slot: 203 is hero 2, slot 3.
    auto fromItem = [&](int item, int mark) { return pack(item / 100, item % 100, mark); };
    auto randomRow = [&](int quality, int mark) {
        const int hero = RandomOwnedHero(quality);
        if (hero < 0) return -1;
        // The upper bound is exclusive, so the slot is 1 to 4.
        const int slot = engine::Random::Range(1, 5);
        return pack(hero, slot, mark);
    };

    if (ID <= 0) return -1;
    if (ID < 9999) return fromItem(ID, LootGrantSeam::NewHeroItemMark(0));
    // 9203004 splits into item 203 and mark row 4, which the seam turns into the actual mark.
    if (ID >= 9000000 && ID < 10000000)
        return fromItem((ID - 9000000) / 1000, LootGrantSeam::NewHeroItemMark(ID % 10));
    // Here the mark is given directly and capped at 50: 12030077 is item 203 with 77 cut to 50,
    // packed as 20350.
    if (ID >= 10000000 && ID < 20000000)
        return fromItem((ID - 10000000) / 10000, std::min((ID - 10000000) % 10000, 50));
    if (ID >= 20000000 && ID <= 20000009) {
        // 0 to 3 ask for a hero of that quality, 4 to 9 for one of any quality.
        const int q = ID - 20000000;
        const int mark = LootGrantSeam::NewHeroItemMark(0);
        return randomRow(q <= 3 ? q : -1, mark);
    }
    if (ID >= 21000000 && ID <= 21000099) {
        // The tens digit is the quality and the last digit the mark row: 21000025 means quality 2,
        // row 5. From 40 on, any quality will do.
        const int k = ID - 21000000;
        const int mark = LootGrantSeam::NewHeroItemMark(k % 10);
        return randomRow(k <= 39 ? k / 10 : -1, mark);
    }
    if (ID >= 22000000 && ID <= 22000999) {
        // The hundreds digit is the quality and the rest the mark itself, capped at 50: 22000130
        // means quality 1, mark 30, and 22000499 means any quality, mark 50.
        const int k = ID - 22000000;
        return randomRow(k <= 399 ? k / 100 : -1, std::min(k % 100, 50));
    }
    // Ids in the gaps between the ranges end here and yield no equipment.
    return -1;
}

double LootManager::LevelGold() {
    const HeroLevelData* level = DataTables::GetHeroLevelData(EnemyLevelOfIdleMap());
    // An enemy level without a row gives 0, so gold cards worked out from it are worth nothing
    // beyond any additional gold.
    if (!level) return 0;
    return level->m_GoldDrop * LootGrantSeam::DropGoldAdd();
}

void LootManager::Grant(LootType type, int value) {
    using Op = LootGrantSeam::Op;
    switch (type) {
        case LootType::Diamond:
            LootGrantSeam::Record({Op::Diamond, double(value), 0});
            break;
        case LootType::DiamondRed:
            LootGrantSeam::Record({Op::DiamondRed, double(value), 0});
            break;
        case LootType::Spirit:
            LootGrantSeam::Record({Op::Spirit, double(value), 0});
            break;
        case LootType::Book1:
        case LootType::Book2:
        case LootType::Book3:
            // The research kind is the distance from Book1, so Book1 gives 0 and the order of the
            // book types in the enum decides the others.
            LootGrantSeam::Record({Op::TechPoint, double(value), int(type) - int(LootType::Book1)});
            break;
        case LootType::HeroCard:
            LootGrantSeam::Record({Op::HeroCard, 1, value});
            // Cards carry their id in the id field with an amount of 1, unlike equipment below,
            // whose packed value goes into the amount.
            break;
        case LootType::WeaponCard:
            LootGrantSeam::Record({Op::WeaponCard, 1, value});
            break;
        case LootType::HeroEquip:
            LootGrantSeam::Record({Op::HeroItem, double(value), 0});
            break;
        case LootType::Item:
            // Id and count share one number: 5000020 is 20 of item 5, so a count must stay below
            // 1000000.
            LootGrantSeam::Record({Op::Item, double(value % 1000000), value / 1000000});
            break;
        default:
            break;
    }
}

// With SaveItem false this only shows what a roll would give and grants nothing.
std::vector<LootManager::CardInfo> LootManager::GetChestRandomItems(int LootID, bool SaveItem, int MaxNum,
                                                                    double AdditionalGold) {
    lootItemInfos.clear();
    GetLootList(LootID);
    std::vector<CardInfo> cards;
    auto show = [&](LootType type, double value) {
        // MaxNum limits the cards returned, not the loot: entries past it are still granted when
        // SaveItem is set.
        if (int(cards.size()) < MaxNum) cards.push_back({type, value});
    };
    for (const LootItemInfo& entry : lootItemInfos) {
        if (entry.Type == LootType::Gold) {
            // A gold entry is a percentage of the level's gold: with 200 level gold, a value of
            // 150 and 50 additional gold the amount is 350. The additional gold goes onto each
            // gold entry, so a roll without gold leaves it out.
            const double amount = LevelGold() * (entry.Value / 100.0) + AdditionalGold;
            if (SaveItem) LootGrantSeam::Record({LootGrantSeam::Op::Gold, amount, 0});
            show(entry.Type, amount);
        } else if (IsGrantedCard(entry.Type, entry.Value)) {
            if (SaveItem) Grant(entry.Type, entry.Value);
            show(entry.Type, entry.Value);
        }
    }
    return cards;
}

// Grants the card at once and returns what to show for it; an empty result means that the card was
// not granted.
std::vector<LootManager::CardInfo> LootManager::GetOneItem(const CardInfo& CI) {
    const int v = int(CI.lootValue);
    switch (CI.lootType) {
        case LootType::Gold: {
            const double amount = LevelGold() * (v / 100.0);
            LootGrantSeam::Record({LootGrantSeam::Op::Gold, amount, 0});
            return {{LootType::Gold, amount}};
        }
        case LootType::TurretRank:
            // A turret rank is only handed back for display; nothing is recorded here.
            return {{CI.lootType, double(v)}};
        case LootType::TurretUnlock:
            // The id is queued for the reveal screen without passing through Record, so it does
            // not show up in Granted.
            LootGrantSeam::NewWeaponID.push_back(v);
            return {{CI.lootType, double(v)}};
        default:
            if (!IsGrantedCard(CI.lootType, v)) return {};
            Grant(CI.lootType, v);
            return {{CI.lootType, double(v)}};
    }
}

// Follows the same rules as GetOneItem but returns nothing to show. A turret rank matches no
// branch and has no effect.
void LootManager::GetOneItem_NoAnimation(const CardInfo& CI) {
    const int v = int(CI.lootValue);
    if (CI.lootType == LootType::Gold)
        LootGrantSeam::Record({LootGrantSeam::Op::Gold, LevelGold() * (v / 100.0), 0});
    else if (CI.lootType == LootType::TurretUnlock)
        LootGrantSeam::NewWeaponID.push_back(v);
    else if (IsGrantedCard(CI.lootType, v))
        Grant(CI.lootType, v);
}

std::vector<LootManager::CardInfo> LootManager::GetStableGold(const CardInfo& CI) {
    // The value is the final gold amount, not a percentage of the level's gold as in GetOneItem.
    LootGrantSeam::Record({LootGrantSeam::Op::Gold, CI.lootValue, 0});
    return {CI};
}

void LootManager::CreatUnlockList() {
    // The lists are emptied first, so calling this again rebuilds them without duplicates.
    HeroUnlockList.clear();
    WeaponUnlockList.clear();
    for (auto& list : HeroUnlockList_Color) list.clear();
    for (auto& list : WeaponUnlockList_Color) list.clear();
    // Without a loaded profile the team level counts as 1, so only cards unlocked by that level
    // enter the lists.
    const int team = TeamLevel();
    // Qualities outside 0 to 3 stay in the full list only: no random draw can name them.
    for (int id : HeroData::HeroIDs) {
        const HeroData* hero = DataTables::GetHeroData(id);
        if (!hero || hero->m_UnlockLevel > team) continue;
        HeroUnlockList.push_back(id);
        if (hero->m_Quality >= 0 && hero->m_Quality <= 3)
            HeroUnlockList_Color[size_t(hero->m_Quality)].push_back(id);
    }
    for (int id : WeaponData::WeaponIDs) {
        const WeaponData* weapon = DataTables::GetWeaponData(id);
        if (!weapon || weapon->m_UnlockLevel > team) continue;
        WeaponUnlockList.push_back(id);
        if (weapon->m_Quality >= 0 && weapon->m_Quality <= 3)
            WeaponUnlockList_Color[size_t(weapon->m_Quality)].push_back(id);
    }
}

void LootManager::ResetStatics() {
    LootPathDictionry.clear();
    // Has to be cleared together with the map; otherwise InitPath would return early and every
    // lookup would find an empty map.
    PathInit = false;
    HeroUnlockList.clear();
    WeaponUnlockList.clear();
    for (auto& list : HeroUnlockList_Color) list.clear();
    for (auto& list : WeaponUnlockList_Color) list.clear();
    lootItemInfos.clear();
    HeroListRandomEquip.clear();
    TempRandomChance.clear();
    SpawnPickup = nullptr;
}
