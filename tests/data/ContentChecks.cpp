/*
 * Cross-checks the loaded game tables and reports what does not fit together as lines of text a
 * designer can act on. The checks take no arguments: they read the static tables of DataTables and
 * the ids in Global, and return their findings, which are empty when nothing is wrong. A table
 * that is not loaded counts as empty, so the ShippedTables fixture has to load the data first and
 * clears the shared state afterwards. Shared helpers word the findings and judge rewards, texts
 * and paths, while the wave-script keys are read again from the raw text because loading merges
 * those rows. AllChecks pairs the checks with their names.
 */
#include "ContentChecks.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/Portal.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/IOHelper.h"
#include "data/TableRow.h"
#include "engine/resource/Paths.h"
#include "engine/resource/Resources.h"

namespace contentchecks {

namespace {

// Table names as the designer knows them (the file names under content/tables).
constexpr std::string_view Languages = "Languages";
constexpr std::string_view HeroLevelT = "C_HeroLevel";
constexpr std::string_view RankInfoT = "C_RankInfo";
constexpr std::string_view ChestT = "C_Chest";
constexpr std::string_view GiftCodeT = "C_GiftCode";
constexpr std::string_view LootT = "C_RandomItemGroup";
constexpr std::string_view TeamLevelT = "C_TeamLevel";
constexpr std::string_view AchievmentT = "C_Achievment";
constexpr std::string_view ItemT = "C_Item";
constexpr std::string_view TechT = "C_Tech";
constexpr std::string_view EnemyGroupT = "C_EnemyGroup";
constexpr std::string_view EnemyInfoT = "C_EnemyInfo";
constexpr std::string_view RandomInfoT = "C_RandomInfo";
constexpr std::string_view MapT = "C_Map";
constexpr std::string_view IdleMapT = "C_IdleMap";
constexpr std::string_view EnemyT = "C_Enemy";
constexpr std::string_view EnemyBuffT = "C_EnemyBuff";
constexpr std::string_view ActivityMainT = "C_BattleActiveMain";
constexpr std::string_view ActivityInfoT = "C_BattleActiveInfo";
constexpr std::string_view BattleTipsT = "C_BattleTips";
constexpr std::string_view ActivityShopT = "C_ActivityShop";
constexpr std::string_view TurretActivityT = "C_TurretActivityInfo";
constexpr std::string_view WeaponT = "C_Weapon";
constexpr std::string_view WeaponSkillT = "C_Weapon_Skill";
constexpr std::string_view WeaponGroupT = "C_WeaponGroup";
constexpr std::string_view TurretT = "C_Turret";
constexpr std::string_view HeroT = "C_Hero";
constexpr std::string_view HeroItemT = "C_Hero_Item";
constexpr std::string_view HeroSkillT = "C_Hero_Skill";
constexpr std::string_view HeroBuffT = "C_Hero_Buff";
constexpr std::string_view TalkT = "C_Talk";

// Loot types (their numbers are what the tables hold).
constexpr int LootGroup = 0;
constexpr int LootHeroCard = 21;
constexpr int LootHeroEquip = 22;
constexpr int LootWeaponCard = 31;
constexpr int LootTurretUnlock = 42;
constexpr int LootItem = 90;
constexpr int LootChest = 99;
// Item 5 with a count of 3 is written 5000003, so a count can reach 999,999 before it spills into
// the item id.
constexpr int ItemRewardFactor = 1000000;  // item reward = item id x 1,000,000 + count
// 2146 x 1,000,000 + 999,999 = 2,146,999,999 still lies below the int limit of 2,147,483,647. With
// id 2147, counts from 483,648 up would overflow.
constexpr int ItemIdMax = 2146;            // the largest item id whose rewards still fit an int
// The highest slot number of hero 9 gives 9 x 100 + 99 = 999, the last three-digit value; hero 10
// would need a fourth digit.
constexpr int HeroIdMax = 9;               // packed equipment rewards hold hero x 100 + slot in 3 digits

// This is exactly the union of the two sets below. A new type has to be added here and to at least
// one of them: left out here, RewardProblem calls it no loot type; left out of both others,
// LootKinds reports it wherever it is rolled.
const std::set<int> KnownLootTypes = {0, 1, 2, 3, 4, 5, 11, 12, 13, 21, 22, 31, 41, 42, 45, 80, 81, 90, 99};
// Type 0, a nested group, stands in both this set and the next because it is no reward itself:
// LootKinds follows it and judges what lies inside.
const std::set<int> PickupLootTypes = {0, 1, 2, 3, 4, 11, 12, 13, 45, 80, 81, 99};
// Compared with the pickups, cards lack the types 4, 45, 80, 81 and 99 and add 5, 21, 22, 31, 41,
// 42 and 90. So a chest (99) can't be a card and an item (90) can't be a pickup.
const std::set<int> CardLootTypes = {0, 1, 2, 3, 5, 11, 12, 13, 21, 22, 31, 41, 42, 90};

template <class T>
const TableOf<T>& Rows(const std::optional<TableOf<T>>& table) {
    // One empty table per row type, static so that the returned reference stays valid. It lets the
    // checks loop without testing for a table that is not loaded; such a loop just finds nothing.
    static const TableOf<T> none;
    return table ? *table : none;
}

std::string Str(int value) {
    return std::to_string(value);
}

void Add(Findings& f, std::string_view table, int key, const std::string& what) {
    // For example, key 7 of C_Map gives "C_Map row 7: " followed by the problem, so `what` has to
    // read on from there.
    f.push_back(std::string(table) + " row " + Str(key) + ": " + what);
}

// "<field> = <id> names no row of <target>"
void Missing(Findings& f, std::string_view table, int key, const std::string& field, int id,
             std::string_view target) {
    Add(f, table, key, field + " = " + Str(id) + " names no row of " + std::string(target));
}

// Reports `id` as missing unless `exists`; an id of 0 or less means none where `noneAllowed`.
void Ref(Findings& f, std::string_view table, int key, const std::string& field, int id, bool exists,
         std::string_view target, bool noneAllowed = true) {
    // Callers do the lookup before the call, so `exists` is ignored here for an id that means
    // none. With noneAllowed false, 0 and negative ids are reported like any other id without a
    // row.
    if (noneAllowed && id <= 0) return;
    if (!exists) Missing(f, table, key, field, id, target);
}

// A group id (talk or tip group) that no row carries.
void GroupRef(Findings& f, std::string_view table, int key, const std::string& field, int id, bool exists,
              std::string_view target) {
    // Unlike Ref there is no strict form: a group id of 0 or less passes for every caller.
    if (id > 0 && !exists)
        Add(f, table, key,
            field + " = " + Str(id) + " names a group no row of " + std::string(target) + " belongs to");
}

bool HasLoot(int id) {
    return DataTables::GetLootRandomData(id) != nullptr;
}
bool HasItem(int id) {
    return DataTables::GetItemData(id) != nullptr;
}
bool HasWeapon(int id) {
    return DataTables::GetWeaponData(id) != nullptr;
}
bool HasHero(int id) {
    return DataTables::GetHeroData(id) != nullptr;
}
bool HasTalkGroup(int id) {
    // The dictionary is keyed by talk group, not by the key of a talk row; TalksAndTips ties the
    // two together as group x 100 + line.
    return TalkData::TalkGroupDictionary.count(id) > 0;
}
bool IsTurret(int id) {
    // TurretList is keyed by the turret id and holds its level rows, whose own keys are id x 100 +
    // level. Passing a row key here would ask for another turret.
    return TurretData::TurretList.count(id) > 0;
}

// Cell 0 of every row in file order, read from the enciphered resource the way the readers do; the
// wave-script reader merges rows, so their keys are only seen here.
std::vector<int> RowKeys(const std::string& path) {
    std::vector<int> keys;
    std::string text;
    try {
        text = IOHelper::GetTableData(path);
    } catch (const std::exception&) {
        // A table that can't be read gives no keys and no finding. Spawns are then named by the
        // header key of their stage.
        return keys;
    }
    std::vector<std::string_view> rows = TableRow::SplitRows(text);
    for (size_t r = 0; r < rows.size(); ++r) {
        int key = 0;
        if (!TableRow::ParseInt(TableRow(rows[r], r).Cell(0), key)) break;  // the reader stops here too
        keys.push_back(key);
    }
    return keys;
}

// Wave-script row c = script x 100000 + stage x 1000 + entry.
int ScriptOf(int c) {
    // Row 1203004 is script 12, stage 3, entry 4: 1203004 / 100000 = 12, and 3004 / 1000 = 3 for
    // the stage. The scheme leaves two digits for the stage and three for the entry.
    return c / 100000;
}
int StageOf(int c) {
    return c % 100000 / 1000;
}
int HeaderKey(int script, int stage) {
    // The inverse for entry 0: script 12, stage 3 gives 1203000. It also serves as the row name
    // for findings about a whole stage.
    return script * 100000 + stage * 1000;
}

// The row keys of each stage's spawn entries, in the order the reader appends them, so that
// spawn entry i of a stage can be named by its row.
std::map<std::pair<int, int>, std::vector<int>> SpawnRowKeys() {
    std::map<std::pair<int, int>, std::vector<int>> spawns;
    std::set<std::pair<int, int>> stages;
    for (int c : RowKeys("DataTable/C_EnemyInfo")) {
        std::pair<int, int> stage{ScriptOf(c), StageOf(c)};
        // Only the first row of a stage can be its header, and only with entry 0. The insert has
        // to stand first in the condition: otherwise a stage opening with 101001 would not be
        // marked as seen, and a later 101000 would be dropped as a header although it counts as a
        // spawn. Rows 101000, 101001, 101002 leave 101001 and 101002 for script 1, stage 1.
        if (stages.insert(stage).second && c % 1000 == 0) continue;  // the stage's header
        spawns[stage].push_back(c);
    }
    return spawns;
}

// What is wrong with a reward written as (loot type, value), or nothing. Shared by loot elements
// and the tables that name rewards directly.
std::string RewardProblem(int type, int value) {
    // The texts start with a verb because the callers put the name of the element or field in
    // front. An empty string means the reward is in order.
    switch (type) {
        case LootGroup:
            return HasLoot(value) ? "" : "names no row of " + std::string(LootT);
        case LootItem: {
            // 5000003 splits into item 5 and count 3.
            int item = value / ItemRewardFactor;
            int count = value % ItemRewardFactor;
            if (value <= 0 || !HasItem(item))
                return "names item " + Str(item) + ", which has no row of " + std::string(ItemT) +
                       " (item reward = item id x 1000000 + count)";
            // The value is above 0 here, so the remainder can't be negative and this catches just
            // the whole millions: 5000000 names item 5 with nothing to give.
            if (count <= 0)
                return "gives item " + Str(item) + " a count of 0 (item reward = item id x 1000000 + count)";
            return "";
        }
        case LootChest:
            return DataTables::GetChestData(value) ? "" : "names no row of " + std::string(ChestT);
        case LootHeroCard:
        case LootWeaponCard: {
            // Hero and weapon cards share the number ranges and differ in the table they name and
            // in the limit for collectable weapons.
            bool hero = type == LootHeroCard;
            // These eight values are draws and name no row, so they have to pass before any
            // lookup.
            if ((value >= 99900 && value <= 99903) || (value >= 999900 && value <= 999903)) return "";
            // The draws are already let through, so this refuses what remains from 99900 up, such
            // as 99904, along with negative values. Values from 0 to 99899 go on as fixed ids.
            if (value < 0 || value >= 99900)
                return "draws no card (a fixed id below 99900, or 99900 + q / 999900 + q with q 0 to 3)";
            if (hero) return HasHero(value) ? "" : "names no row of " + std::string(HeroT);
            if (!HasWeapon(value)) return "names no row of " + std::string(WeaponT);
            // The test goes by CollectableIDMax while the message spells out 1 to 99, so a change
            // of the constant needs a change of the text too.
            if (value > WeaponData::CollectableIDMax)
                return "names weapon " + Str(value) + ", which is not collectable (1 to 99)";
            return "";
        }
        case LootHeroEquip: {
            // Looks up one equipment row by its id, hero x 100 + slot, once the packed forms below
            // are taken apart.
            auto piece = [](int item) {
                return DataTables::GetHeroItemData(item)
                           ? ""
                           : "names equipment " + Str(item) + ", which has no row of " +
                                 std::string(HeroItemT);
            };
            // A plain equipment id. It names its row directly, for example 302 for hero 3, slot 2.
            if (value >= 1 && value < 9999) return piece(value);
            // The form 9000000 + equipment x 1000 + a last part of 0 to 9: 9302004 leaves 302004,
            // which is equipment 302 with last part 4. Three digits remain for the equipment,
            // which is why hero ids end at HeroIdMax.
            if (value >= 9000000 && value < 10000000 && (value - 9000000) % 1000 <= 9)
                return piece((value - 9000000) / 1000);
            // The same idea with four digits behind the equipment, of which 0 to 99 is allowed:
            // 13020015 leaves 3020015, which is equipment 302 with last part 15.
            if (value >= 10000000 && value < 20000000 && (value - 10000000) % 10000 <= 99)
                return piece((value - 10000000) / 10000);
            // These three ranges name no equipment row, so the range alone decides.
            if ((value >= 20000000 && value <= 20000009) || (value >= 21000000 && value <= 21000099) ||
                (value >= 22000000 && value <= 22000999))
                return "";
            return "rolls no equipment (not one of the packed equipment forms)";
        }
        case LootTurretUnlock:
            // The unlock is looked up among the weapons, where Turrets requires each turret to
            // have a row of its own.
            return HasWeapon(value) ? "" : "names no row of " + std::string(WeaponT);
        default:
            // Known types without a case above pass with any value, since nothing here says what
            // their value must be. A new type whose value names a row needs its own case.
            return KnownLootTypes.count(type) ? "" : "is no loot type";
    }
}

std::string Element(size_t index, int type, int value) {
    // Counts from 1 in the text although the index starts at 0, so index 2 is shown as element 3.
    return "element " + std::to_string(index + 1) + " (type " + Str(type) + ", value " + Str(value) + ")";
}

// --- Loot uses -------------------------------------------------------------------------------------

struct LootUse {
    int loot;
    bool pickup;     // rolled into pickups; otherwise granted as reward cards
    std::string by;  // "C_Map row 1 m_BossLootID"
};

std::string By(std::string_view table, int key, const std::string& field) {
    return std::string(table) + " row " + Str(key) + " " + field;
}

// Every loot id a row or the game code names, with how it reaches the player.
std::vector<LootUse> LootUses() {
    std::vector<LootUse> uses;
    auto use = [&](int loot, bool pickup, std::string by) {
        // An id of 0 or less means no loot and is dropped here, so callers can pass their fields
        // unchecked.
        if (loot > 0) uses.push_back({loot, pickup, std::move(by)});
    };
    for (const auto& [key, d] : Rows(DataTables::ChestTable)) {
        // Chests and gift codes are handed out as reward cards, so their loot is marked as no
        // pickup.
        use(d->m_BaseLootGroupID, false, By(ChestT, key, "m_BaseLootGroupID"));
        use(d->m_AdditionnalLootGroupID, false, By(ChestT, key, "m_AdditionnalLootGroupID"));
    }
    for (const auto& [key, d] : Rows(DataTables::GiftCodeTable)) {
        use(d->m_RandomID1, false, By(GiftCodeT, key, "m_RandomID1"));
        use(d->m_RandomID2, false, By(GiftCodeT, key, "m_RandomID2"));
    }
    // Bag items: a research book rolls m_Value1, a gift box m_Value1 and m_Value2.
    for (const auto& [key, d] : Rows(DataTables::ItemTable)) {
        // m_Value1 and m_Value2 are taken as loot ids for these item types only; for other items
        // they are not followed.
        if (d->m_Type == 2 || d->m_Type == 5) use(d->m_Value1, false, By(ItemT, key, "m_Value1"));
        if (d->m_Type == 5) use(d->m_Value2, false, By(ItemT, key, "m_Value2"));
    }
    for (const auto& [key, d] : Rows(DataTables::MapTable)) {
        // Loot of maps, idle maps and spawns drops in battle and is marked as pickup, which
        // forbids cards such as items or equipment in it.
        use(d->m_LootID, true, By(MapT, key, "m_LootID"));
        use(d->m_StageOverLootID, true, By(MapT, key, "m_StageOverLootID"));
        use(d->m_BossLootID, true, By(MapT, key, "m_BossLootID"));
    }
    for (const auto& [key, d] : Rows(DataTables::IdleMapTable)) {
        use(d->m_LootID, true, By(IdleMapT, key, "m_LootID"));
        use(d->m_StartLootID, true, By(IdleMapT, key, "m_StartLootID"));
    }
    // Taken by value, because the lookups below use operator[], which adds an empty list for a
    // stage without keys.
    auto spawnKeys = SpawnRowKeys();
    for (const auto& [script, data] : Rows(DataTables::EnemyInfoTable))
        for (const auto& [stage, s] : data->enemyInfoData_Stages) {
            const std::vector<int>& keys = spawnKeys[{script, stage}];
            for (size_t i = 0; i < s->enemyInfoDataElements.size(); ++i) {
                // The i-th spawn belongs to the i-th key only while SpawnRowKeys skips the same
                // header rows as the reader. Where the keys run out, the stage's header row is
                // named instead.
                int key = i < keys.size() ? keys[i] : HeaderKey(script, stage);
                use(s->enemyInfoDataElements[i].m_LootID, true, By(EnemyInfoT, key, "m_LootID"));
            }
        }
    for (const auto& [key, d] : Rows(DataTables::HeroBuffTable))
        if (d->m_Type == 15) use(int(d->m_Value1), true, By(HeroBuffT, key, "m_Value1"));
    for (const auto& [key, d] : Rows(DataTables::BattleActivityInfoTable)) {
        use(d->m_FirstLootID, false, By(ActivityInfoT, key, "m_FirstLootID"));
        use(d->m_NormalLootID, false, By(ActivityInfoT, key, "m_NormalLootID"));
        use(d->m_LoseLootID, false, By(ActivityInfoT, key, "m_LoseLootID"));
        use(d->m_QuickLootID1, false, By(ActivityInfoT, key, "m_QuickLootID1"));
        use(d->m_QuickLootID2, false, By(ActivityInfoT, key, "m_QuickLootID2"));
    }
    for (const auto& [key, d] : Rows(DataTables::TurretActivityInfoTable))
        use(d->m_GiftLootID, false, By(TurretActivityT, key, "m_GiftLootID"));

    // The ids of the game code (the shop ones as the default-value table left them).
    for (int id : {1, 2, 3, 6}) use(id, true, "the game code (ordinary enemy loot and its boxes)");
    use(Global::OfflineGoldLootID, true, "the game code (OfflineGoldLootID)");
    use(Global::IdleChestLootID, true, "the game code (IdleChestLootID)");
    use(Global::IdleChestLootID_Equip, true, "the game code (IdleChestLootID_Equip)");
    for (int id : Global::ObstacleLootIDs) use(id, true, "the game code (ObstacleLootIDs)");
    use(Global::HitEnemyGoldLootID, true, "the game code (HitEnemyGoldLootID)");
    use(Global::TurretActivityLifePlusLootID, true, "the game code (TurretActivityLifePlusLootID)");
    use(Global::TurretActivityWeaponPlusLootID, true, "the game code (TurretActivityWeaponPlusLootID)");
    // Built anew on each call and deliberately not static: the values come from Global, which the
    // fixture resets and reloads, so a kept copy could hold ids of an earlier load.
    const std::pair<const char*, int> shop[] = {
        {"ShopChest1_LootID1", Global::ShopChest1_LootID1},
        {"ShopChest1_LootID2", Global::ShopChest1_LootID2},
        {"ShopChest2_LootID1", Global::ShopChest2_LootID1},
        {"ShopChest2_LootID2", Global::ShopChest2_LootID2},
        {"ShopChest3_LootID1", Global::ShopChest3_LootID1},
        {"ShopChest3_LootID2", Global::ShopChest3_LootID2},
        {"ShopChest3_LootID21", Global::ShopChest3_LootID21},
        {"ShopChest3_LootID22", Global::ShopChest3_LootID22},
        {"ShopChest3_LootID31", Global::ShopChest3_LootID31},
        {"ShopChest3_LootID32", Global::ShopChest3_LootID32},
        {"EquipChest1_LootID1", Global::EquipChest1_LootID1},
        {"EquipChest1_LootID2", Global::EquipChest1_LootID2},
        {"EquipChest2_LootID1", Global::EquipChest2_LootID1},
        {"EquipChest2_LootID2", Global::EquipChest2_LootID2},
        {"EquipChest3_LootID1", Global::EquipChest3_LootID1},
        {"EquipChest3_LootID2", Global::EquipChest3_LootID2},
        {"ShopGold_LootID1", Global::ShopGold_LootID1},
        {"ShopGold_LootID2", Global::ShopGold_LootID2},
        {"ShopRandom_LootID", Global::ShopRandom_LootID},
        {"ShopRandom_LootIDDefault", Global::ShopRandom_LootIDDefault},
    };
    for (const auto& [name, id] : shop) use(id, false, std::string("the game code (") + name + ")");
    // The ids of this list share one name; a finding tells them apart by the id it prints.
    for (const auto& pair : Global::Activity_EquipChestIDs)
        for (int id : pair) use(id, false, "the game code (Activity_EquipChestIDs)");
    return uses;
}

// A text field names a Languages row whose shown text (column 3) is not empty.
void TextRef(Findings& f, std::string_view table, int key, const std::string& field, int id,
             bool zeroIsNone = false) {
    // Only exactly 0 may mean none here. A negative id is looked up and reported, unlike in Ref.
    if (zeroIsNone && id == 0) return;
    const LanguageData* text = DataTables::_GetLanguageData(id);
    if (!text) {
        Missing(f, table, key, field, id, Languages);
        return;
    }
    // Also true for a string without characters, and for a cell that holds nothing but quote
    // marks, so "" written out in the table counts as empty text.
    if (text->m_zhHans.find_first_not_of('"') == std::string::npos)
        Add(f, table, key, field + " = " + Str(id) + " has an empty shown text (column 3) in Languages");
}

// A resource path cell: a safe relative path, or (where allowed) one of the words for none.
void PathRef(Findings& f, std::string_view table, int key, const std::string& field, const std::string& value,
             std::initializer_list<std::string_view> none = {}) {
    // The accepted words are compared with the whole cell, exactly and before the "null" test; in
    // the other order a cell that may say "null" would be reported.
    for (std::string_view word : none)
        if (value == word) return;
    // Gets its own message because the word looks like an ordinary file name, and the designer
    // most likely meant no resource where one is required.
    if (value == "null")
        Add(f, table, key, field + " is \"null\", but this cell needs a resource");
    else if (!engine::IsSafeRelativePath(value))
        Add(f, table, key,
            field + " = \"" + tabletest::Printable(value) + "\" is no well-formed relative resource path");
}

// A ","-separated list of paths, or one word for none.
void PathListRef(Findings& f, std::string_view table, int key, const std::string& field,
                 const std::string& value, std::initializer_list<std::string_view> none) {
    // A word for none counts only as the whole cell. Inside a list PathRef gets no such words, so
    // "a,null" is reported.
    for (std::string_view word : none)
        if (value == word) return;
    size_t start = 0;
    // The comparison is <= so that an empty cell gives one empty entry and a trailing comma gives
    // an empty last one, and both are judged. For "a,b" the start moves 0, 2, 4 and stops there
    // because 4 is past the size of 3.
    while (start <= value.size()) {
        // find gives npos when no comma is left, and min turns that into the end of the cell.
        size_t end = std::min(value.find(',', start), value.size());
        PathRef(f, table, key, field, value.substr(start, end - start));
        start = end + 1;
    }
}

// Keys 1..N without gaps; reports the first key that breaks the run.
template <class T>
void FromOne(Findings& f, std::string_view table, const TableOf<T>& rows) {
    // Relies on the table being walked in ascending key order. Keys 1, 2, 4 are reported once, at
    // row 4 with 3 expected; the rest of the run would only repeat the same gap. An empty table
    // passes.
    int expected = 1;
    for (const auto& [key, d] : rows) {
        if (key != expected) {
            Add(f, table, key, "keys must run 1, 2, 3 ... without gaps; expected " + Str(expected) + " here");
            return;
        }
        ++expected;
    }
}

// Levels of one line, as collected from its rows, run 1..N.
void LevelsFromOne(Findings& f, std::string_view table, const std::map<int, std::map<int, int>>& lines,
                   const char* what) {
    // `lines` holds line -> level -> row key. The inner map sorts the levels, so the order of the
    // rows in the table does not matter here. Two rows of one line and level leave one entry, but
    // then they can't both have the key their caller derives from line and level, so the repeat is
    // reported there.
    for (const auto& [line, levels] : lines) {
        int expected = 1;
        for (const auto& [level, key] : levels) {
            if (level != expected) {
                Add(f, table, key,
                    std::string(what) + " " + Str(line) + " has level " + Str(level) + " but no level " +
                        Str(expected) + " (levels run 1, 2, 3 ... without gaps)");
                // Ends this line only; the next one is checked from level 1 again.
                break;
            }
            ++expected;
        }
    }
}

// "id#a#b,id#a#b" with `parts` ints per entry; returns the ids, reporting malformed entries.
std::vector<int> PresetIds(Findings& f, int key, const std::string& field, const std::string& cell,
                           size_t parts, size_t maxEntries) {
    std::vector<int> ids;
    // The whole cell "null" means no presets. An empty cell is no such word: it counts as one
    // entry with one part and is reported as malformed.
    if (cell == "null") return ids;
    size_t entries = 0;
    size_t start = 0;
    // Splits at commas as PathListRef does, so a trailing comma makes one more entry, which is
    // empty and malformed.
    while (start <= cell.size()) {
        size_t end = std::min(cell.find(',', start), cell.size());
        std::string_view entry = std::string_view(cell).substr(start, end - start);
        std::vector<int> values;
        size_t p = 0;
        bool ok = true;
        while (p <= entry.size()) {
            size_t q = std::min(entry.find('#', p), entry.size());
            int v = 0;
            // After the first part that is no int the others are not parsed, but they are still
            // pushed, so values.size() counts the parts whether or not they are numbers.
            ok = ok && TableRow::ParseInt(entry.substr(p, q - p), v);
            values.push_back(v);
            p = q + 1;
        }
        if (!ok || values.size() != parts)
            Add(f, MapT, key,
                field + " entry \"" + std::string(entry) + "\" must be " + Str(int(parts)) +
                    " ints joined by \"#\"");
        else
            ids.push_back(values[0]);
        // Malformed entries count towards the limit as well.
        ++entries;
        start = end + 1;
    }
    if (entries > maxEntries)
        Add(f, MapT, key,
            field + " holds " + Str(int(entries)) + " entries; at most " + Str(int(maxEntries)));
    return ids;
}

}  // namespace

// --- Loot ------------------------------------------------------------------------------------------

Findings LootTables() {
    Findings f;
    const auto& loot = Rows(DataTables::LootRandomTable);
    for (const auto& [key, d] : loot) {
        // The rest of the row is still checked, so a wrong group type does not hide wrong
        // elements.
        if (d->m_GroupType != 0 && d->m_GroupType != 1)
            Add(f, LootT, key, "m_GroupType = " + Str(d->m_GroupType) + " rolls nothing (0 or 1)");
        for (size_t k = 0; k < d->lootElements.size(); ++k) {
            const LootElement& e = d->lootElements[k];
            // A negative type marks an unused element. It is skipped but keeps its place, so k
            // still matches the position in the row.
            if (e.Type < 0) continue;
            std::string problem = RewardProblem(e.Type, e.ID);
            if (!problem.empty()) Add(f, LootT, key, Element(k, e.Type, e.ID) + " " + problem);
        }
    }
    // Nested groups roll in place, to any depth: a chain back to the table itself never ends.
    for (const auto& [key, d] : loot) {
        // Walks everything reachable from this row. `seen` keeps a group from being opened twice;
        // without it a loop further down, such as A to B to C to B, would keep the walk from A
        // going for ever. A itself is not reported then, but B and C are when their own turn
        // comes.
        std::set<int> seen;
        std::vector<int> open = {key};
        bool cycle = false;
        while (!open.empty() && !cycle) {
            const LootRandomData* row = DataTables::GetLootRandomData(open.back());
            open.pop_back();
            // A group without a row is already reported by the loop above.
            if (!row) continue;
            for (const LootElement& e : row->lootElements) {
                if (e.Type != LootGroup) continue;
                // `key` is not in `seen` at the start, so the way back to it is noticed by this
                // comparison, even when the row names itself directly.
                if (e.ID == key) cycle = true;
                if (seen.insert(e.ID).second) open.push_back(e.ID);
            }
        }
        if (cycle) Add(f, LootT, key, "its nested groups lead back to itself");
    }
    return f;
}

Findings LootReferences() {
    Findings f;
    // The finding is put together by hand because use.by already holds table, row and field; Add
    // would name a row a second time.
    for (const LootUse& use : LootUses())
        if (!HasLoot(use.loot))
            f.push_back(use.by + " = " + Str(use.loot) + " names no row of " + std::string(LootT));
    return f;
}

Findings LootKinds() {
    Findings f;
    // One element can be reached from many uses. It is remembered by row, position and way of
    // granting, so it is reported once for pickups and once for cards, naming the first use that
    // leads to it.
    std::set<std::tuple<int, size_t, bool>> reported;
    for (const LootUse& use : LootUses()) {
        const std::set<int>& allowed = use.pickup ? PickupLootTypes : CardLootTypes;
        // Started anew for each use, because the same nested group may be fine for one way of
        // granting and wrong for the other.
        std::set<int> seen = {use.loot};
        std::vector<int> open = {use.loot};
        while (!open.empty()) {
            int id = open.back();
            open.pop_back();
            const LootRandomData* row = DataTables::GetLootRandomData(id);
            // Ids without a row are the business of LootReferences and LootTables.
            if (!row) continue;
            for (size_t k = 0; k < row->lootElements.size(); ++k) {
                const LootElement& e = row->lootElements[k];
                if (e.Type < 0) continue;
                // Groups are followed before the type test. They are in both allowed sets, so the
                // next line then moves on and only real rewards are judged.
                if (e.Type == LootGroup && seen.insert(e.ID).second) open.push_back(e.ID);
                // Unknown types are passed over because LootTables already reports them; reporting
                // them here would name one mistake twice.
                if (allowed.count(e.Type) || !KnownLootTypes.count(e.Type)) continue;
                if (!reported.insert({id, k, use.pickup}).second) continue;
                Add(f, LootT, id,
                    Element(k, e.Type, e.ID) +
                        (use.pickup ? " has no pickup, yet " + use.by + " rolls this loot into pickups"
                                    : " is granted by no reward card, yet " + use.by +
                                          " grants this loot as cards"));
            }
        }
    }
    return f;
}

Findings CardRewards() {
    Findings f;
    // Judges a reward that a row names directly. A negative type means none. Type 0 has to be
    // refused by name: it is in CardLootTypes so that LootKinds can follow nested groups, yet a
    // card can't grant a group itself.
    auto reward = [&](std::string_view table, int key, const std::string& what, int type, int value) {
        if (type < 0) return;
        std::string problem = type == LootGroup || !CardLootTypes.count(type)
                                  ? std::string("is no kind a reward card grants")
                                  : RewardProblem(type, value);
        if (!problem.empty())
            Add(f, table, key, what + " (type " + Str(type) + ", value " + Str(value) + ") " + problem);
    };
    for (const auto& [key, d] : Rows(DataTables::TeamLevelTable)) {
        reward(TeamLevelT, key, "award 1", d->m_Award1Type, d->m_Award1Value);
        reward(TeamLevelT, key, "award 2", d->m_Award2Type, d->m_Award2Value);
        reward(TeamLevelT, key, "award 3", d->m_Award3Type, d->m_Award3Value);
        reward(TeamLevelT, key, "award 4", d->m_Award4Type, d->m_Award4Value);
    }
    for (const auto& [key, d] : Rows(DataTables::BattleActivityMainTable))
        for (size_t k = 0; k < d->m_LootInfo.size(); ++k)
            reward(ActivityMainT, key, "m_LootInfo piece " + std::to_string(k + 1), d->m_LootInfo[k][0],
                   d->m_LootInfo[k][1]);
    for (const auto& [key, d] : Rows(DataTables::ActivityShopTable)) {
        // A card good names its hero, weapon or equipment by id; how other goods pack their value
        // is not fixed, so they are left alone.
        if (d->m_Type == LootHeroCard || d->m_Type == LootWeaponCard || d->m_Type == LootHeroEquip)
            reward(ActivityShopT, key, "m_GoodID", d->m_Type, d->m_GoodID);
        // A coin id of 0 or less passes as none.
        Ref(f, ActivityShopT, key, "m_CoinID", d->m_CoinID, HasItem(d->m_CoinID), ItemT);
    }
    return f;
}

// --- Battles ---------------------------------------------------------------------------------------

Findings Maps() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::MapTable)) {
        // m_IsRandomID decides which table m_EnemyInfoID belongs to: the random lists when it is
        // not 0, the wave scripts otherwise. The id is required either way, so 0 is reported.
        if (d->m_IsRandomID != 0)
            Ref(f, MapT, key, "m_EnemyInfoID", d->m_EnemyInfoID,
                DataTables::GetRandomInfoData(d->m_EnemyInfoID), RandomInfoT, false);
        else
            Ref(f, MapT, key, "m_EnemyInfoID", d->m_EnemyInfoID,
                DataTables::GetEnemyInfoData(d->m_EnemyInfoID), EnemyInfoT, false);
        GroupRef(f, MapT, key, "m_BattleTipsID", d->m_BattleTipsID,
                 BattleTipsData::BattleTipsMap.count(d->m_BattleTipsID), BattleTipsT);
        Ref(f, MapT, key, "m_PowerUpValue1", d->m_PowerUpValue1, HasWeapon(d->m_PowerUpValue1), WeaponT);
        // At most 6 heroes with 5 ints each, and below at most 3 weapons with 7 ints each.
        // PresetIds reports the wrong shapes and returns only ids worth a lookup; an id of 0 or
        // less then passes as none.
        for (int id : PresetIds(f, key, "m_HeroDefault", d->m_HeroDefault, 5, 6))
            Ref(f, MapT, key, "m_HeroDefault", id, HasHero(id), HeroT);
        for (int id : PresetIds(f, key, "m_WeaponDefault", d->m_WeaponDefault, 7, 3))
            Ref(f, MapT, key, "m_WeaponDefault", id, HasWeapon(id), WeaponT);
        if (d->m_TotalAttDefault != "null") {
            std::vector<double> totals;
            bool ok = true;
            size_t start = 0;
            const std::string& cell = d->m_TotalAttDefault;
            while (start <= cell.size()) {
                size_t end = std::min(cell.find(',', start), cell.size());
                double v = 0;
                // Works like the parsing in PresetIds: a bad number stops the parsing but not the
                // counting, so "1,x,3" has three parts and fails through `ok`, while "1,2" fails
                // through the count.
                ok = ok && TableRow::ParseDouble(std::string_view(cell).substr(start, end - start), v);
                totals.push_back(v);
                start = end + 1;
            }
            if (!ok || totals.size() != 3)
                Add(f, MapT, key, "m_TotalAttDefault must be \"null\" or three numbers joined by \",\"");
        }
    }
    return f;
}

Findings IdleMaps() {
    Findings f;
    const auto& idle = Rows(DataTables::IdleMapTable);
    FromOne(f, IdleMapT, idle);  // the counter rises by one per boss win
    for (const auto& [key, d] : idle) {
        Ref(f, IdleMapT, key, "m_MapID", d->m_MapID, DataTables::GetMapData(d->m_MapID), MapT);
        // Entries of 0 or less are empty places in both enemy lists; the number in the finding
        // still counts them.
        for (size_t k = 0; k < d->m_EnemyGroup.size(); ++k)
            Ref(f, IdleMapT, key, "m_EnemyGroup entry " + std::to_string(k + 1), d->m_EnemyGroup[k],
                DataTables::GetEnemyData(d->m_EnemyGroup[k]), EnemyT);
        for (size_t k = 0; k < d->m_EnemyDefaltList.size(); ++k)
            Ref(f, IdleMapT, key, "m_EnemyDefaltList entry " + std::to_string(k + 1), d->m_EnemyDefaltList[k],
                DataTables::GetEnemyData(d->m_EnemyDefaltList[k]), EnemyT);
        Ref(f, IdleMapT, key, "m_TrialWeaponID", d->m_TrialWeaponID, HasWeapon(d->m_TrialWeaponID), WeaponT);
        GroupRef(f, IdleMapT, key, "m_StartTalkID", d->m_StartTalkID, HasTalkGroup(d->m_StartTalkID), TalkT);
        GroupRef(f, IdleMapT, key, "m_ClickTalkID", d->m_ClickTalkID, HasTalkGroup(d->m_ClickTalkID), TalkT);
    }
    return f;
}

Findings WaveScripts() {
    Findings f;
    // The first half works on the raw row keys and the second on the loaded scripts, because
    // repeats and the order of rows can no longer be seen once the rows of a script are merged.
    std::set<int> keys;
    std::set<std::pair<int, int>> stages;
    for (int c : RowKeys("DataTable/C_EnemyInfo")) {
        if (ScriptOf(c) < 1 || StageOf(c) < 1) {
            Add(f, EnemyInfoT, c,
                "the key must be script x 100000 + stage x 1000 + entry, with script and stage from 1");
            // A malformed key takes no part in the tests below, which would derive a meaningless
            // script and stage from it.
            continue;
        }
        if (!keys.insert(c).second)
            Add(f, EnemyInfoT, c,
                "repeats an earlier row; rows of a script merge, so the repeat becomes an extra spawn");
        // Looks at the first row of each stage only. As in SpawnRowKeys, the insert has to come
        // first so the stage is marked whatever its entry number is. A stage opening with 101001
        // is told that 101000 should stand before it.
        if (stages.insert({ScriptOf(c), StageOf(c)}).second && c % 1000 != 0)
            Add(f, EnemyInfoT, c,
                "comes before its stage's header row " + Str(HeaderKey(ScriptOf(c), StageOf(c))) +
                    ", so the stage is read without a header");
    }
    auto spawnKeys = SpawnRowKeys();
    for (const auto& [script, data] : Rows(DataTables::EnemyInfoTable)) {
        int expected = 1;
        for (const auto& [stage, s] : data->enemyInfoData_Stages) {
            // Stages below 1 are left out here because their rows were reported by key above.
            if (stage >= 1 && stage != expected) {
                Add(f, EnemyInfoT, HeaderKey(script, stage),
                    "script " + Str(script) + " has stage " + Str(stage) + " but no stage " + Str(expected) +
                        " (stages run 1, 2, 3 ... without gaps)");
                // Takes up the count at the stage found, so stages 1, 2, 4, 5 give one finding, at
                // 4, and not another one at 5.
                expected = stage;
            }
            if (stage >= 1) ++expected;
            const std::vector<int>& rows = spawnKeys[{script, stage}];
            for (size_t i = 0; i < s->enemyInfoDataElements.size(); ++i) {
                const EnemyInfoDataElement& e = s->enemyInfoDataElements[i];
                // Names the spawn by its own row where the keys reach that far, and by the stage's
                // header otherwise.
                int key = i < rows.size() ? rows[i] : HeaderKey(script, stage);
                Ref(f, EnemyInfoT, key, "m_EnemyGroupID", e.m_EnemyGroupID,
                    DataTables::GetEnemyGroupData(e.m_EnemyGroupID), EnemyGroupT, false);
                // A buff of 0 is an empty place. Negative ids are not excused, so the strict form
                // of Ref reports them.
                for (int buff : e.m_Buffs)
                    if (buff != 0)
                        Ref(f, EnemyInfoT, key, "m_Buffs", buff, DataTables::GetEnemyBuffData(buff),
                            EnemyBuffT, false);
            }
        }
    }
    return f;
}

Findings EnemyGroupsAndBuffs() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::EnemyGroupTable)) {
        if (d->m_EnemyIdList.empty()) Add(f, EnemyGroupT, key, "names no enemy");
        for (int id : d->m_EnemyIdList)
            Ref(f, EnemyGroupT, key, "m_EnemyIdList entry", id, DataTables::GetEnemyData(id), EnemyT, false);
        // A type other than 0 draws by weight, and a total of 0 or less leaves nothing to draw
        // from. An empty list is excluded because the first test has already named it.
        if (d->m_Type != 0 && !d->m_EnemyIdList.empty() && d->ChanceTotal <= 0)
            Add(f, EnemyGroupT, key, "is a weighted group whose weights add up to " + Str(d->ChanceTotal));
    }
    // Key 304 is group 3, level 4. Key 300 fails for its level of 0, and key 99 for its group of
    // 0.
    for (const auto& [key, d] : Rows(DataTables::EnemyBuffTable))
        if (key / 100 < 1 || key % 100 < 1)
            Add(f, EnemyBuffT, key, "the key must be buff group x 100 + level, with group and level from 1");
    return f;
}

Findings RandomLists() {
    Findings f;
    const auto& lists = Rows(DataTables::RandomInfoTable);
    for (const auto& [key, d] : lists)
        for (size_t k = 0; k < d->randomInfoElements.size(); ++k) {
            const RandomInfoElement& e = d->randomInfoElements[k];
            std::string what = "element " + std::to_string(k + 1) + " InfoID";
            // Type 1 names another random list; every other type is read as a stage of a wave
            // script.
            if (e.Type == 1) {
                Ref(f, RandomInfoT, key, what, e.InfoID, DataTables::GetRandomInfoData(e.InfoID), RandomInfoT,
                    false);
                continue;
            }
            // A stage: script x 100 + stage.
            const EnemyInfoData* script = DataTables::GetEnemyInfoData(e.InfoID / 100);
            if (!script || e.InfoID % 100 < 1 || !script->enemyInfoData_Stages.count(e.InfoID % 100))
                Add(f, RandomInfoT, key,
                    what + " = " + Str(e.InfoID) + " names stage " + Str(e.InfoID % 100) + " of script " +
                        Str(e.InfoID / 100) + ", which " + std::string(EnemyInfoT) +
                        " lacks (script x 100 + stage)");
        }
    // Nested lists that lead back to themselves never end.
    for (const auto& [key, d] : lists) {
        // The same walk as for nested loot groups: `seen` ends loops that don't pass through
        // `key`, and such loops are reported at the lists they do pass through.
        std::set<int> seen;
        std::vector<int> open = {key};
        bool cycle = false;
        while (!open.empty() && !cycle) {
            const RandomInfoData* row = DataTables::GetRandomInfoData(open.back());
            open.pop_back();
            // Reported as an id without a row by the loop above.
            if (!row) continue;
            for (const RandomInfoElement& e : row->randomInfoElements) {
                if (e.Type != 1) continue;
                if (e.InfoID == key) cycle = true;
                if (seen.insert(e.InfoID).second) open.push_back(e.InfoID);
            }
        }
        if (cycle) Add(f, RandomInfoT, key, "its nested lists lead back to itself");
    }
    return f;
}

// --- Heroes ----------------------------------------------------------------------------------------

Findings Heroes() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::HeroTable)) {
        // Goes on after the finding, so the skills and equipment of a hero with a wrong id are
        // still checked.
        if (key < 1 || key > HeroIdMax)
            Add(f, HeroT, key, "hero ids must stay 1 to 9 (equipment ids are hero x 100 + slot)");
        for (size_t p = 0; p < d->SkillList.size(); ++p) {
            int skill = d->SkillList[p];
            std::string field = "SkillList entry " + std::to_string(p + 1);
            Ref(f, HeroT, key, field, skill, DataTables::GetHeroSkillData(skill), HeroSkillT, false);
            // The last two digits of a skill id repeat its place: skill 204 fits the fourth entry,
            // where p is 3, and is reported in any other. Moving a skill within the list therefore
            // needs another skill id.
            if (skill % 100 != int(p) + 1)
                Add(f, HeroT, key,
                    field + " = " + Str(skill) + " must end in its slot " + std::to_string(p + 1) +
                        " (skill id mod 100 = slot)");
        }
        // The base and star skills may be left at 0, unlike the entries of SkillList, which are
        // looked up strictly.
        Ref(f, HeroT, key, "m_BaseSkill", d->m_BaseSkill, DataTables::GetHeroSkillData(d->m_BaseSkill),
            HeroSkillT);
        Ref(f, HeroT, key, "m_StarSkill", d->m_StarSkill, DataTables::GetHeroSkillData(d->m_StarSkill),
            HeroSkillT);
        // Hero 3 needs the equipment rows 301, 302, 303 and 304. Without a hero row no equipment
        // is asked for; the loop below covers the opposite direction.
        for (int slot = 1; slot <= 4; ++slot)
            if (!DataTables::GetHeroItemData(key * 100 + slot))
                Add(f, HeroT, key,
                    "has no equipment row " + Str(key * 100 + slot) + " in " + std::string(HeroItemT) +
                        " (hero x 100 + slot 1 to 4)");
    }
    for (const auto& [key, d] : Rows(DataTables::HeroItemTable)) {
        int slot = key % 100;
        if (slot < 1 || slot > 4) Add(f, HeroItemT, key, "the key must be hero x 100 + slot 1 to 4");
        // The hero is stored twice, in the key and in m_UserID, and both must agree: row 302 needs
        // m_UserID 3.
        if (d->m_UserID != key / 100)
            Add(f, HeroItemT, key,
                "m_UserID = " + Str(d->m_UserID) + " is not the hero of its key (" + Str(key / 100) + ")");
        Ref(f, HeroItemT, key, "m_UserID", d->m_UserID, HasHero(d->m_UserID), HeroT, false);
        // Slot 2 raises the automatic-gun attack (kind 1), slot 4 the gold drop (kind 3).
        bool kindFits = slot == 2   ? d->m_Type == 1
                        : slot == 4 ? d->m_Type == 3
                                    : d->m_Type != 1 && d->m_Type != 3;
        // A slot outside 1 to 4 was reported above, and its kind can't be judged.
        if (slot >= 1 && slot <= 4 && !kindFits)
            Add(f, HeroItemT, key, "m_Type = " + Str(d->m_Type) + " does not fit slot " + Str(slot));
    }
    // Level 5 is the limit because HeroSkills looks for exactly the levels 1 to 5 of each buff
    // group.
    for (const auto& [key, d] : Rows(DataTables::HeroBuffTable))
        if (key / 100 < 1 || key % 100 < 1 || key % 100 > 5)
            Add(f, HeroBuffT, key, "the key must be buff group x 100 + skill level 1 to 5");
    return f;
}

Findings HeroSkills() {
    Findings f;
    // `group` and `target` answer whether an id names a weapon group or something a skill can act
    // on. Turrets count as targets even if their weapon row is absent, which Turrets reports.
    auto group = [](int id) { return DataTables::GetWeaponGroupData(id) != nullptr; };
    auto target = [](int id) { return HasWeapon(id) || IsTurret(id); };
    for (const auto& [key, d] : Rows(DataTables::HeroSkillTable)) {
        if (d->m_Type == 1) {
            // m_TypeValue1 chooses what m_TypeValue2 means: a weapon or turret for 0, a weapon
            // group for 1, a deck slot for 2. With -1 and 9 m_TypeValue2 is not checked.
            switch (d->m_TypeValue1) {
                case -1:
                case 9:
                    break;
                case 0:
                    Ref(f, HeroSkillT, key, "m_TypeValue2", d->m_TypeValue2, target(d->m_TypeValue2), WeaponT,
                        false);
                    break;
                case 1:
                    Ref(f, HeroSkillT, key, "m_TypeValue2", d->m_TypeValue2, group(d->m_TypeValue2),
                        WeaponGroupT, false);
                    break;
                case 2:
                    // Deck slots count from 0, so this value is not an id and 0 is valid.
                    if (d->m_TypeValue2 < 0 || d->m_TypeValue2 > 2)
                        Add(f, HeroSkillT, key,
                            "m_TypeValue2 = " + Str(d->m_TypeValue2) + " is no deck weapon slot (0 to 2)");
                    break;
                default:
                    Add(f, HeroSkillT, key, "m_TypeValue1 = " + Str(d->m_TypeValue1) + " selects no weapons");
            }
            // m_ConditionValue1 is an id only under two conditions: a weapon group for 1 and a
            // weapon for 15. For others its value is left alone.
            if (d->m_Condition == 1)
                Ref(f, HeroSkillT, key, "m_ConditionValue1", d->m_ConditionValue1,
                    group(d->m_ConditionValue1), WeaponGroupT, false);
            if (d->m_Condition == 15)
                Ref(f, HeroSkillT, key, "m_ConditionValue1", d->m_ConditionValue1,
                    HasWeapon(d->m_ConditionValue1), WeaponT, false);
        }
        if (d->m_Type == 2) {
            // Buff rows group x 100 + level, for every level the skill reaches.
            if (d->m_TypeValue1 <= 0) Add(f, HeroSkillT, key, "m_TypeValue1 names no buff group");
            if (d->m_Condition != 0)
                Add(f, HeroSkillT, key,
                    "a buff skill gives nothing unless m_Condition is 0 (it is " + Str(d->m_Condition) + ")");
            const std::pair<const char*, int> groups[] = {{"m_TypeValue1", d->m_TypeValue1},
                                                          {"m_TypeValue2", d->m_TypeValue2},
                                                          {"m_TypeValue3", d->m_TypeValue3}};
            // Group 12 needs the rows 1201 to 1205. Each absent level gives its own finding, so
            // the designer sees exactly which rows to add.
            for (const auto& [field, g] : groups)
                for (int level = 1; level <= 5 && g > 0; ++level)
                    if (!DataTables::GetHeroBuffData(g * 100 + level))
                        Add(f, HeroSkillT, key,
                            std::string(field) + " = " + Str(g) + " has no buff row " + Str(g * 100 + level) +
                                " in " + std::string(HeroBuffT) + " (level " + Str(level) + ")");
        }
    }
    return f;
}

// --- Weapons and turrets ---------------------------------------------------------------------------

Findings Weapons() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::WeaponSkillTable)) {
        // Row 7003 is skill 3 of owner 7. Weapons and turrets share this table, so the owner may
        // be either, but both need a row in C_Weapon.
        int owner = key / 1000;
        int slot = key % 1000;
        if (!HasWeapon(owner))
            Add(f, WeaponSkillT, key,
                "owner " + Str(owner) + " (key / 1000) has no row of " + std::string(WeaponT));
        // Turrets have room for 4 skills and other weapons for 7. An owner without a weapon row
        // that is no turret is judged by 7.
        int slots = IsTurret(owner) ? 4 : 7;
        if (slot < 1 || slot > slots)
            Add(f, WeaponSkillT, key,
                "skill " + Str(slot) + " of owner " + Str(owner) + " is outside 1 to " + Str(slots) +
                    " (key = owner x 1000 + skill index + 1)");
    }
    // Skills 1 to 4 are required for each listed weapon; the skills 5 to 7 allowed above may be
    // absent.
    for (int id : WeaponData::WeaponIDs)
        for (int slot = 1; slot <= 4; ++slot)
            if (!DataTables::GetWeaponSkillData(id * 1000 + slot))
                Add(f, WeaponT, id,
                    "has no skill row " + Str(id * 1000 + slot) + " in " + std::string(WeaponSkillT));
    for (const auto& [key, d] : Rows(DataTables::WeaponGroupTable))
        for (int id : d->WeaponIDList)
            if (id > 0) Ref(f, WeaponGroupT, key, "WeaponIDList", id, HasWeapon(id), WeaponT);
    return f;
}

Findings Turrets() {
    Findings f;
    // Each turret carries its rows in file order, and the place in that order has to match the
    // level in the key: the second row of turret 10301 must be 1030102.
    for (const auto& [id, levels] : TurretData::TurretList) {
        for (size_t k = 0; k < levels.size(); ++k)
            if (levels[k]->m_Id != id * 100 + int(k) + 1) {
                Add(f, TurretT, levels[k]->m_Id,
                    "row " + std::to_string(k + 1) + " of turret " + Str(id) + " must be level " +
                        std::to_string(k + 1) + " (key " + Str(id * 100 + int(k) + 1) +
                        "): levels run 1, 2, 3 ... in file order");
                // One misplaced row shifts those behind it, so only the first is reported.
                break;
            }
        // Findings about the turret as a whole name its first row, or id x 100 when it has no
        // rows.
        int key = levels.empty() ? id * 100 : levels.front()->m_Id;
        if (!HasWeapon(id))
            Add(f, TurretT, key, "turret " + Str(id) + " has no row of " + std::string(WeaponT));
        // Turrets and the turret weapon group must list the same ids. This is one direction; the
        // loop over the group at the end is the other.
        if (!DataTables::CheckGroupByWeaponID(id, Global::TurretWeaponGroupID))
            Add(f, TurretT, key,
                "turret " + Str(id) + " is no member of weapon group " + Str(Global::TurretWeaponGroupID));
        for (int slot = 1; slot <= 4; ++slot)
            if (!DataTables::GetWeaponSkillData(id * 1000 + slot))
                Add(f, TurretT, key,
                    "turret " + Str(id) + " has no skill row " + Str(id * 1000 + slot) + " in " +
                        std::string(WeaponSkillT));
    }
    // Without the group row there is nothing to compare; CodeNamedIds reports its absence.
    if (const WeaponGroupData* turrets = DataTables::GetWeaponGroupData(Global::TurretWeaponGroupID))
        for (int id : turrets->WeaponIDList)
            if (id > 0 && !IsTurret(id))
                Add(f, WeaponGroupT, Global::TurretWeaponGroupID,
                    "WeaponIDList names " + Str(id) + ", which has no level rows in " + std::string(TurretT));
    return f;
}

// --- Progress --------------------------------------------------------------------------------------

Findings Research() {
    Findings f;
    // Collects line -> level -> row key, the form LevelsFromOne expects.
    std::map<int, std::map<int, int>> lines;
    for (const auto& [key, d] : Rows(DataTables::TechTable)) {
        if (key != d->m_GroupID * 10000 + d->m_LevelIndex)
            Add(f, TechT, key,
                "the key must be m_GroupID x 10000 + m_LevelIndex = " +
                    Str(d->m_GroupID * 10000 + d->m_LevelIndex));
        if (d->m_GroupID < 100 || d->m_GroupID > 399)
            Add(f, TechT, key,
                "m_GroupID = " + Str(d->m_GroupID) + " is outside 100 to 399 (line / 100 = page 1 to 3)");
        // Recorded even when the key or the group was reported, so one wrong key does not also
        // show up as a gap in the levels.
        lines[d->m_GroupID][d->m_LevelIndex] = key;
    }
    LevelsFromOne(f, TechT, lines, "research line");
    return f;
}

Findings Achievements() {
    Findings f;
    std::map<int, std::map<int, int>> lines;
    for (const auto& [key, d] : Rows(DataTables::AchievmentTable)) {
        if (key != d->m_GroupID * 1000 + d->m_GroupIndex)
            Add(f, AchievmentT, key,
                "the key must be m_GroupID x 1000 + m_GroupIndex = " +
                    Str(d->m_GroupID * 1000 + d->m_GroupIndex));
        // The step within the line plays the part of the level, so the steps must run 1, 2, 3 as
        // well.
        lines[d->m_GroupID][d->m_GroupIndex] = key;
    }
    LevelsFromOne(f, AchievmentT, lines, "achievement line");
    return f;
}

Findings Events() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::BattleActivityInfoTable)) {
        // Row 3002 is level 2 of activity 3, so activity 3 needs its main row. Here and for the
        // map 0 does not pass as none.
        Ref(f, ActivityInfoT, key, "activity (key / 1000)", key / 1000,
            DataTables::GetBattleActivityMainData(key / 1000), ActivityMainT, false);
        Ref(f, ActivityInfoT, key, "m_MapID", d->m_MapID, DataTables::GetMapData(d->m_MapID), MapT, false);
    }
    // The position in the activity's list is the saved level index: level n must be the n-th row.
    for (const auto& [activity, levels] : BattleActivityInfoData::BattleActivityInfoMap)
        for (size_t k = 0; k < levels.size(); ++k)
            if (levels[k]->m_ID != activity * 1000 + int(k) + 1) {
                // Reports the activity's first misplaced row only. The second row of activity 3
                // must be 3002; were it 3003, a saved index would lead to another level than the
                // key says.
                Add(f, ActivityInfoT, levels[k]->m_ID,
                    "row " + std::to_string(k + 1) + " of activity " + Str(activity) + " must be level " +
                        std::to_string(k + 1) + " (key " + Str(activity * 1000 + int(k) + 1) +
                        "): levels run 1, 2, 3 ... in file order");
                break;
            }
    for (const auto& [key, d] : Rows(DataTables::BattleActivityMainTable)) {
        // An activity without a shop, or without an item for refreshing it, keeps 0 in these
        // fields.
        Ref(f, ActivityMainT, key, "m_ShopID", d->m_ShopID,
            ActivityShopData::ActivityShopMap.count(d->m_ShopID), ActivityShopT);
        Ref(f, ActivityMainT, key, "m_ShopRefreshItemID", d->m_ShopRefreshItemID,
            HasItem(d->m_ShopRefreshItemID), ItemT);
    }
    // Turret activity rows are not grouped; the whole table is one run from 1.
    FromOne(f, TurretActivityT, Rows(DataTables::TurretActivityInfoTable));
    return f;
}

Findings TalksAndTips() {
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::TalkTable))
        if (d->m_GroupID != key / 100 || key % 100 < 1)
            Add(f, TalkT, key,
                "the key must be m_GroupID x 100 + line (from 1); m_GroupID = " + Str(d->m_GroupID));
    // The factor is only 10, which leaves room for nine pages: group 100150 has the keys 1001501
    // to 1001509.
    for (const auto& [key, d] : Rows(DataTables::BattleTipsTable))
        if (d->m_GroupID != key / 10 || key % 10 < 1)
            Add(f, BattleTipsT, key,
                "the key must be m_GroupID x 10 + page (from 1); m_GroupID = " + Str(d->m_GroupID));
    return f;
}

Findings LevelTables() {
    Findings f;
    // These three tables are runs from 1. The hero levels come first because the enemy levels
    // below are looked up in them.
    FromOne(f, HeroLevelT, Rows(DataTables::HeroLevelTable));
    FromOne(f, RankInfoT, Rows(DataTables::RankInfoTable));
    FromOne(f, TeamLevelT, Rows(DataTables::TeamLevelTable));
    // Enemy values blend the level with the level below it.
    auto level = [&](std::string_view table, int key, int enemyLevel) {
        // Enemy level 20 needs the rows 20 and 19. For level 1 the lower one would be 0, which is
        // skipped and needs no row.
        for (int l : {enemyLevel, enemyLevel - 1})
            if (l >= 1 && !DataTables::GetHeroLevelData(l))
                Add(f, table, key,
                    "m_EnemyLevel = " + Str(enemyLevel) + " needs level row " + Str(l) + " of " +
                        std::string(HeroLevelT));
        // Below 1 the loop looks up nothing, so such a level would go unnoticed without this test.
        if (enemyLevel < 1) Add(f, table, key, "m_EnemyLevel = " + Str(enemyLevel) + " is below 1");
    };
    for (const auto& [key, d] : Rows(DataTables::MapTable)) level(MapT, key, d->m_EnemyLevel);
    for (const auto& [key, d] : Rows(DataTables::IdleMapTable)) level(IdleMapT, key, d->m_EnemyLevel);
    return f;
}

Findings GiftCodes() {
    Findings f;
    std::map<std::string, int> codes;
    for (const auto& [key, d] : Rows(DataTables::GiftCodeTable)) {
        // try_emplace leaves an existing entry as it is, so `it` still points to the first row
        // with this code and the later row is the one reported.
        auto [it, added] = codes.try_emplace(d->m_Name, key);
        if (!added)
            Add(f, GiftCodeT, key,
                "code \"" + d->m_Name + "\" is already row " + Str(it->second) +
                    "'s, so this row can never be redeemed");
        // Map-clear gift m: code "LD" + m x 100, offered once the idle map passes m x 100.
        if (key >= 1 && key <= Global::IdleIDMax / 100) {
            // Row 3 must hold the code "LD300" and the limit 300. Rows beyond IdleIDMax / 100 are
            // ordinary codes and are tested for repeats only, so a new ordinary code must not take
            // a key in the reserved range.
            std::string code = "LD" + Str(key * 100);
            if (d->m_Name != code || d->m_LevelLimit != key * 100)
                Add(f, GiftCodeT, key,
                    "map-clear gift " + Str(key) + " must have code \"" + code + "\" and m_LevelLimit " +
                        Str(key * 100));
        }
    }
    return f;
}

Findings Items() {
    Findings f;
    // Keeps an item reward within an int whatever its count; see ItemIdMax for the numbers. The
    // message repeats the limit as text and has to change with it.
    for (const auto& [key, d] : Rows(DataTables::ItemTable))
        if (key < 1 || key > ItemIdMax)
            Add(f, ItemT, key, "item ids must stay 1 to 2146 (item reward = item id x 1000000 + count)");
    return f;
}

Findings CodeNamedIds() {
    Findings f;
    // These ids are named by code, not by a row, so the finding says which name or purpose depends
    // on the absent row. The lookups that return a pointer turn into a bool at the call.
    auto need = [&](std::string_view table, int id, bool exists, const char* name) {
        if (!exists)
            f.push_back(std::string(table) + " has no row " + Str(id) + ", which the game names (" + name +
                        ")");
    };
    need(HeroT, 1, HasHero(1), "the first hero of a new profile");
    need(WeaponT, 1, HasWeapon(1), "the first weapon of a new profile");
    need(WeaponT, 7, HasWeapon(7), "the weapon of the menu tutorial");
    // The named constants are read when the check runs, so the values tested are the ones Global
    // holds after loading.
    need(WeaponT, Global::AutoGunID, HasWeapon(Global::AutoGunID), "AutoGunID");
    need(WeaponT, Global::SkilBoomID, HasWeapon(Global::SkilBoomID), "SkilBoomID");
    need(WeaponGroupT, 1, DataTables::GetWeaponGroupData(1), "HitAddPoisonBuff");
    need(WeaponGroupT, Global::TurretWeaponGroupID,
         DataTables::GetWeaponGroupData(Global::TurretWeaponGroupID), "TurretWeaponGroupID");
    need(WeaponGroupT, 10004, DataTables::GetWeaponGroupData(10004), "the shotgun group");
    // IsTurret asks for level rows, so this wants the turret id, not the key of one of its rows.
    need(TurretT, 10301, IsTurret(10301), "the turret of old profiles");
    need(EnemyBuffT, Global::PoisonBuffID, DataTables::GetEnemyBuffData(Global::PoisonBuffID),
         "PoisonBuffID");
    // The items the code names share one kind of lookup; a further one needs a line in this list.
    const std::pair<int, const char*> items[] = {
        {Global::SkipAdsItemID, "SkipAdsItemID"},
        {Global::QuickBattleItemID, "QuickBattleItemID"},
        {Global::SilverKeyItemID, "SilverKeyItemID"},
        {Global::GoldKeyItemID, "GoldKeyItemID"},
        {Global::EquipSilverKeyItemID, "EquipSilverKeyItemID"},
        {Global::EquipGoldKeyItemID, "EquipGoldKeyItemID"},
        {Global::TurretUpgradeItemID, "TurretUpgradeItemID"},
        {Global::EquipCoinItemID, "EquipCoinItemID"},
        {Global::Activity_EquipBoltID, "Activity_EquipBoltID"},
        {Global::Activity_EquipHammerID, "Activity_EquipHammerID"},
    };
    for (const auto& [id, name] : items) need(ItemT, id, HasItem(id), name);
    for (int id : {51, 52, 53}) need(ChestT, id, DataTables::GetChestData(id), "the offline reward chests");
    need(AchievmentT, Global::DailyAchievmentAdvID,
         DataTables::GetAchievmentData(Global::DailyAchievmentAdvID), "DailyAchievmentAdvID");
    // Names a talk group, so one row belonging to the group is enough.
    need(TalkT, Global::ShowAutoWeaponTalkId, HasTalkGroup(Global::ShowAutoWeaponTalkId),
         "ShowAutoWeaponTalkId, a group");
    // Also a group, not a row key: its pages have the keys from 1001501 on.
    need(BattleTipsT, 100150, BattleTipsData::BattleTipsMap.count(100150), "the default tip group");
    return f;
}

// --- Texts and resources ---------------------------------------------------------------------------

Findings Texts() {
    Findings f;
    // For these fields a text id of 0 is reported like any other id without a Languages row. Only
    // the talks and tips at the end may leave some at 0.
    for (const auto& [key, d] : Rows(DataTables::HeroTable)) {
        TextRef(f, HeroT, key, "m_Name", d->m_Name);
        TextRef(f, HeroT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::HeroItemTable))
        TextRef(f, HeroItemT, key, "m_Name", d->m_Name);
    for (const auto& [key, d] : Rows(DataTables::HeroSkillTable)) {
        TextRef(f, HeroSkillT, key, "m_Name", d->m_Name);
        TextRef(f, HeroSkillT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::WeaponTable)) {
        TextRef(f, WeaponT, key, "m_Name", d->m_Name);
        TextRef(f, WeaponT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::WeaponSkillTable)) {
        TextRef(f, WeaponSkillT, key, "m_Name", d->m_Name);
        TextRef(f, WeaponSkillT, key, "m_Desc", d->m_Desc);
    }
    // Turret rows are levels, so the description is checked once per level and the finding names
    // the level's key.
    for (const auto& [key, d] : Rows(DataTables::TurretTable)) TextRef(f, TurretT, key, "m_Desc", d->m_Desc);
    for (const auto& [key, d] : Rows(DataTables::EnemyTable)) TextRef(f, EnemyT, key, "m_Name", d->m_Name);
    for (const auto& [key, d] : Rows(DataTables::ItemTable)) {
        TextRef(f, ItemT, key, "m_Name", d->m_Name);
        TextRef(f, ItemT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::ChestTable)) TextRef(f, ChestT, key, "m_Name", d->m_Name);
    for (const auto& [key, d] : Rows(DataTables::TechTable)) {
        TextRef(f, TechT, key, "m_Name", d->m_Name);
        TextRef(f, TechT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::AchievmentTable)) {
        TextRef(f, AchievmentT, key, "m_Name", d->m_Name);
        TextRef(f, AchievmentT, key, "m_Desc", d->m_Desc);
    }
    for (const auto& [key, d] : Rows(DataTables::BattleActivityMainTable)) {
        TextRef(f, ActivityMainT, key, "m_Name", d->m_Name);
        TextRef(f, ActivityMainT, key, "m_LootDesc", d->m_LootDesc);
        TextRef(f, ActivityMainT, key, "m_RuleDesc", d->m_RuleDesc);
        TextRef(f, ActivityMainT, key, "m_StarDesc1", d->m_StarDesc1);
        TextRef(f, ActivityMainT, key, "m_StarDesc2", d->m_StarDesc2);
        TextRef(f, ActivityMainT, key, "m_StarDesc3", d->m_StarDesc3);
    }
    for (const auto& [key, d] : Rows(DataTables::BattleActivityInfoTable))
        TextRef(f, ActivityInfoT, key, "m_Name", d->m_Name);
    // A hero turn of a talk shows no text of its own, so it may leave its ids at 0.
    for (const auto& [key, d] : Rows(DataTables::TalkTable)) {
        // Type 0 needs both texts; for the other types 0 is allowed, but an id that is given must
        // still lead to a text.
        TextRef(f, TalkT, key, "m_Name", d->m_Name, d->m_Type != 0);
        TextRef(f, TalkT, key, "m_Desc", d->m_Desc, d->m_Type != 0);
    }
    for (const auto& [key, d] : Rows(DataTables::BattleTipsTable)) {
        // The target text and the tips may be left at 0, and the tips are numbered by place so
        // that an empty one does not shift the count.
        TextRef(f, BattleTipsT, key, "m_TargetDesc", d->m_TargetDesc, true);
        for (size_t k = 0; k < d->m_Tips.size(); ++k)
            TextRef(f, BattleTipsT, key, "m_Tips entry " + std::to_string(k + 1), d->m_Tips[k], true);
    }
    return f;
}

Findings ResourcePaths() {
    // Cells checked without a word list must name a resource. An effect or other optional cell
    // passes {"null"}, and only that exact word then stands for none.
    Findings f;
    for (const auto& [key, d] : Rows(DataTables::HeroTable)) {
        PathRef(f, HeroT, key, "m_IconName", d->m_IconName);
        PathRef(f, HeroT, key, "m_PrefabName", d->m_PrefabName);
    }
    for (const auto& [key, d] : Rows(DataTables::HeroItemTable))
        PathRef(f, HeroItemT, key, "m_IconName", d->m_IconName);
    for (const auto& [key, d] : Rows(DataTables::HeroSkillTable))
        PathRef(f, HeroSkillT, key, "m_IconName", d->m_IconName);
    for (const auto& [key, d] : Rows(DataTables::HeroBuffTable)) {
        PathRef(f, HeroBuffT, key, "m_LoopEffectPath", d->m_LoopEffectPath, {"null"});
        PathRef(f, HeroBuffT, key, "m_ActiveEffectPath", d->m_ActiveEffectPath, {"null"});
        PathRef(f, HeroBuffT, key, "m_StartEffectPath", d->m_StartEffectPath, {"null"});
    }
    for (const auto& [key, d] : Rows(DataTables::WeaponTable)) {
        PathRef(f, WeaponT, key, "m_Icon", d->m_Icon);
        // A weapon the hero holds needs its model; the bomb and the battlefield weapons may have none.
        if (key <= WeaponData::CollectableIDMax)
            PathRef(f, WeaponT, key, "m_Prefab", d->m_Prefab);
        else
            PathRef(f, WeaponT, key, "m_Prefab", d->m_Prefab, {"null"});
        PathRef(f, WeaponT, key, "m_SightBeadName", d->m_SightBeadName, {"null"});
        PathRef(f, WeaponT, key, "m_ChargeStep1_Bullet", d->m_ChargeStep1_Bullet, {"null"});
        PathRef(f, WeaponT, key, "m_ChargeStep1_MuzzleFlash", d->m_ChargeStep1_MuzzleFlash, {"null"});
        PathRef(f, WeaponT, key, "m_ChargeStep2_Bullet", d->m_ChargeStep2_Bullet, {"null"});
        PathRef(f, WeaponT, key, "m_ChargeStep2_MuzzleFlash", d->m_ChargeStep2_MuzzleFlash, {"null"});
    }
    for (const auto& [key, d] : Rows(DataTables::WeaponSkillTable))
        PathRef(f, WeaponSkillT, key, "m_IconName", d->m_IconName);
    for (const auto& [key, d] : Rows(DataTables::EnemyTable)) {
        PathRef(f, EnemyT, key, "m_Prefab", d->m_Prefab);
        // A portal row is a gate, not an enemy: it has no behaviour or mover.
        const bool portal = key >= Portal::TowSidePortalID && key <= Portal::BossPortalID;
        if (portal) {
            PathRef(f, EnemyT, key, "m_AIPrefab", d->m_AIPrefab, {"null"});
            PathRef(f, EnemyT, key, "m_MovePrefab", d->m_MovePrefab, {"null"});
        } else {
            PathRef(f, EnemyT, key, "m_AIPrefab", d->m_AIPrefab);
            PathRef(f, EnemyT, key, "m_MovePrefab", d->m_MovePrefab);
        }
    }
    for (const auto& [key, d] : Rows(DataTables::EnemyBuffTable)) {
        PathRef(f, EnemyBuffT, key, "m_Icon", d->m_Icon, {"null"});
        PathRef(f, EnemyBuffT, key, "m_LoopEffectPath", d->m_LoopEffectPath, {"null"});
        PathRef(f, EnemyBuffT, key, "m_ActiveEffectPath", d->m_ActiveEffectPath, {"null"});
        PathRef(f, EnemyBuffT, key, "m_StartEffectPath", d->m_StartEffectPath, {"null"});
    }
    for (const auto& [key, d] : Rows(DataTables::ItemTable)) PathRef(f, ItemT, key, "m_Icon", d->m_Icon);
    for (const auto& [key, d] : Rows(DataTables::ChestTable)) PathRef(f, ChestT, key, "m_Icon", d->m_Icon);
    for (const auto& [key, d] : Rows(DataTables::TechTable)) PathRef(f, TechT, key, "m_Icon", d->m_Icon);
    for (const auto& [key, d] : Rows(DataTables::AchievmentTable))
        PathRef(f, AchievmentT, key, "m_Icon", d->m_Icon);
    for (const auto& [key, d] : Rows(DataTables::IdleMapTable)) {
        PathRef(f, IdleMapT, key, "m_MapPrefab", d->m_MapPrefab);
        // Obstacles may be several paths separated by commas, so this cell goes through
        // PathListRef, while the map itself is a single path.
        PathListRef(f, IdleMapT, key, "m_ObstaclePrefab", d->m_ObstaclePrefab, {"null"});
    }
    // A later stage may keep the map already built ("0").
    for (const auto& [script, data] : Rows(DataTables::EnemyInfoTable))
        for (const auto& [stage, s] : data->enemyInfoData_Stages) {
            // A stage is no row of its own in the loaded script, so its findings carry the key of
            // its header row.
            PathRef(f, EnemyInfoT, HeaderKey(script, stage), "m_MapPrefab", s->m_MapPrefab, {"0"});
            // Accepts both words: "null" as in the idle maps and "0" as for the stage's map.
            PathListRef(f, EnemyInfoT, HeaderKey(script, stage), "m_ObstaclePrefab", s->m_ObstaclePrefab,
                        {"null", "0"});
        }
    for (const auto& [key, d] : Rows(DataTables::BattleTipsTable))
        PathRef(f, BattleTipsT, key, "m_Pic", d->m_Pic);
    for (const auto& [key, d] : Rows(DataTables::BattleActivityMainTable)) {
        PathRef(f, ActivityMainT, key, "m_Pic", d->m_Pic);
        PathRef(f, ActivityMainT, key, "m_SliderName", d->m_SliderName, {"null"});
    }
    for (const auto& [key, d] : Rows(DataTables::BattleActivityInfoTable)) {
        PathRef(f, ActivityInfoT, key, "m_Pic", d->m_Pic);
        PathRef(f, ActivityInfoT, key, "m_RankIcon", d->m_RankIcon);
    }
    return f;
}

const std::vector<Check>& AllChecks() {
    // Built on the first call and kept, so the returned reference stays valid. A new check has to
    // be entered here, or code that goes through this list won't run it.
    static const std::vector<Check> checks = {
        {"LootTables", LootTables},
        {"LootReferences", LootReferences},
        {"LootKinds", LootKinds},
        {"CardRewards", CardRewards},
        {"Maps", Maps},
        {"IdleMaps", IdleMaps},
        {"WaveScripts", WaveScripts},
        {"EnemyGroupsAndBuffs", EnemyGroupsAndBuffs},
        {"RandomLists", RandomLists},
        {"Heroes", Heroes},
        {"HeroSkills", HeroSkills},
        {"Weapons", Weapons},
        {"Turrets", Turrets},
        {"Research", Research},
        {"Achievements", Achievements},
        {"Events", Events},
        {"TalksAndTips", TalksAndTips},
        {"LevelTables", LevelTables},
        {"GiftCodes", GiftCodes},
        {"Items", Items},
        {"CodeNamedIds", CodeNamedIds},
        {"Texts", Texts},
        {"ResourcePaths", ResourcePaths},
    };
    return checks;
}

// --- The shipped data set --------------------------------------------------------------------------

void ShippedTables::SetUp() {
    // Clears tables and Global first, so values left by an earlier test can't mix with the ones
    // loaded below. Global has to be reset before loading, since some of its ids are set from a
    // table.
    DataTables::UnloadAll();
    Global::ResetStatics();
    // Has to come before the assertion: when that fails, SetUp ends but GoogleTest still calls
    // TearDown, which puts these roots back.
    savedRoots_ = engine::Resources::Roots();
    // Stops here with a hint, because the checks treat absent tables as empty and would otherwise
    // pass for lack of rows.
    ASSERT_TRUE(std::filesystem::is_directory(std::string(LD_GENERATED_CONTENT_DIR) + "/DataTable"))
        << "the enciphered tables are missing from " << LD_GENERATED_CONTENT_DIR
        << "; build the target `tables` first";
    // Both the generated tables and the plain content directory are set as roots for the time of
    // the test.
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    DataTables tables;
    // The rows go into static tables of DataTables, so they outlive the local object and are what
    // the checks read.
    for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
}

void ShippedTables::TearDown() {
    // Undoes SetUp: the former roots return, and the static tables and Global are cleared so the
    // next test does not see the shipped data.
    engine::Resources::SetRoots(savedRoots_);
    DataTables::UnloadAll();
    Global::ResetStatics();
}

}  // namespace contentchecks
