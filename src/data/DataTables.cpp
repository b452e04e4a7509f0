/*
 * Loads the designer tables one after another into static dictionaries, answers lookups by id and
 * can forget the lot again. Init steps through the loading order, ReadOneTable picks the reader
 * for an index, and the reader hands ReadTable its path and callbacks; ReadTable fetches the text,
 * splits it and feeds the rows back. A failed read lands in TableFaults, which NeededTableFault
 * later searches for the tables play cannot do without. Dictionaries, faults and side indexes are
 * static and shared by all instances, and the side lists are appended to, so UnloadAll has to run
 * before a second load.
 */
#include "data/DataTables.h"

#include <array>
#include <exception>
#include <string>

#include "data/Global.h"
#include "data/IOHelper.h"
#include "data/SettingLog.h"
#include "data/TableRow.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(DataTables);

engine::Routine DataTables::Init() {
    for (int index = 0; index < TableCount; ++index) {
        ReadOneTable(index);
        co_await engine::NextFrame{};
    }
    // Set even when some tables failed, since ReadTable catches their exceptions: it says the pass
    // is over, not that the data is whole. NeededTableFault answers the latter.
    TablesReadFinish = true;
}

void DataTables::ReadOneTable(int index) {
    // The loading order.
    using Reader = void (DataTables::*)();
    // The order must match Paths in TablePath and the index numbers in NeededTableFault, as one
    // index selects in all three: 3 is ReadDefaltTable here and DefaultValueTablePath there. Too
    // many entries fail to compile, but too few leave null member pointers at the end, and calling
    // one is undefined behaviour.
    static constexpr std::array<Reader, TableCount> Readers = {
        &DataTables::ReadLanguagesTable,
        &DataTables::ReadHeroLevelTable,
        &DataTables::ReadRankInfoTable,
        &DataTables::ReadDefaltTable,
        &DataTables::ReadChestTable,
        &DataTables::ReadGiftCodeTable,
        &DataTables::ReadLootRandomTable,
        &DataTables::ReadTeamLevelTable,
        &DataTables::ReadAchievmentTable,
        &DataTables::ReadItemTable,
        &DataTables::ReadTechTable,
        &DataTables::ReadEnemyGroupTable,
        &DataTables::ReadEnemyInfoTable,
        &DataTables::ReadRandomInfoTable,
        &DataTables::ReadMapTable,
        &DataTables::ReadIdleMapTable,
        &DataTables::ReadEnemyTable,
        &DataTables::ReadEnemyBuffTable,
        &DataTables::ReadBattleActivityMainTable,
        &DataTables::ReadBattleActivityInfoTable,
        &DataTables::ReadBattleTipsTable,
        &DataTables::ReadActivityShopTable,
        &DataTables::ReadTurretActivityInfoTable,
        &DataTables::ReadWeaponTable,
        &DataTables::ReadWeaponSkillTable,
        &DataTables::ReadWeaponGroupTable,
        &DataTables::ReadTurretTable,
        &DataTables::ReadHeroTable,
        &DataTables::ReadHeroItemTable,
        &DataTables::ReadHeroSkillTable,
        &DataTables::ReadHeroBuffTable,
        &DataTables::ReadTalkTable,
    };
    // An index outside the order is ignored without a log line or a fault.
    if (index >= 0 && index < TableCount) (this->*Readers[size_t(index)])();
}

const std::string& DataTables::TablePath(int index) const {
    // Holds member pointers rather than strings, so the answer is the path this instance carries
    // now, including one changed after construction.
    static constexpr std::array<std::string DataTables::*, TableCount> Paths = {
        &DataTables::LanguagesTablePath,     &DataTables::HeroLevelTablePath,
        &DataTables::RankInfoDataTablePath,  &DataTables::DefaultValueTablePath,
        &DataTables::ChestTablePath,         &DataTables::GiftCodeTablePath,
        &DataTables::LootRandomTablePath,    &DataTables::TeamLevelTablePath,
        &DataTables::AchievmentTablePath,    &DataTables::ItemTablePath,
        &DataTables::TechTablePath,          &DataTables::EnemyGroupTablePath,
        &DataTables::EnemyInfoTablePath,     &DataTables::RandomInfoTablePath,
        &DataTables::MapTablePath,           &DataTables::IdleMapTablePath,
        &DataTables::EnemyTablePath,         &DataTables::EnemyBuffTablePath,
        &DataTables::BattleActivityMainPath, &DataTables::BattleActivityInfoPath,
        &DataTables::BattleTipsPath,         &DataTables::ActivityShopPath,
        &DataTables::TurretActivityInfoPath, &DataTables::WeaponTablePath,
        &DataTables::WeaponSkillTablePath,   &DataTables::WeaponGroupTablePath,
        &DataTables::TurretTablePath,        &DataTables::HeroTablePath,
        &DataTables::HeroItemTablePath,      &DataTables::HeroSkillTablePath,
        &DataTables::HeroBuffTablePath,      &DataTables::TalkTablePath,
    };
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    return index >= 0 && index < TableCount ? this->*Paths[size_t(index)] : none;
}

// Both callbacks run before this returns, which is why readers may capture `this` and pass
// short-lived lambdas. Fetching and parsing are guarded separately: a failed fetch leaves the
// dictionary as it was, while a failed row keeps the rows stored before it.
void DataTables::ReadTable(const std::string& path, std::string_view failure,
                           const std::function<void()>& begin,
                           const std::function<void(const TableRow&)>& readRow, bool reportEmptyText) {
    // Declared outside both try blocks because the rows are string views; the text must stay alive
    // and unchanged until the last one is read.
    std::string text;
    try {
        text = IOHelper::GetTableData(path);
    } catch (const std::exception& e) {
        // A missing or undecipherable resource leaves the table unread; the loading goes on.
        SettingLog::LogError(failure);
        SettingLog::LogError(e.what());
        TableFaults[path] = e.what();
        return;
    }
    try {
        // Returning before `begin` keeps the dictionary absent instead of empty. The fault is
        // recorded either way; reportEmptyText decides only about the log line.
        if (text.empty()) {
            if (reportEmptyText) SettingLog::LogError("ERROR : file " + path + " can't be found");
            TableFaults[path] = "the table is empty";
            return;
        }
        std::vector<std::string_view> rows = TableRow::SplitRows(text);
        // The readers' emplace replaces a dictionary left from an earlier read, so this waits
        // until there is text to fill the new one.
        begin();
        // An exception from a row ends the whole table: with ten rows and a bad cell in row 4,
        // rows 0 to 3 stay available and 4 to 9 are absent.
        for (size_t r = IndexOffSet; r < rows.size(); ++r) readRow(TableRow(rows[r], r));
    } catch (const std::exception& e) {
        SettingLog::LogError(failure);
        SettingLog::LogError(e.what());
        TableFaults[path] = e.what();
    }
}

std::string DataTables::NeededTableFault() {
    // In the usual case of no faults this skips building the path list.
    if (TableFaults.empty()) return {};
    // Start-up reads the heroes, weapons and research; the battle the maps, waves, enemies, weapons,
    // heroes, levels, loot and chests, and the default values tune both. The texts, talks, tips,
    // events, gift codes, items, achievements, team levels and equipment serve the meta screens,
    // which show what they have.
    static const std::vector<std::string> Needed = [] {
        // A temporary instance supplies the default paths, so a path altered on another instance
        // is not looked for here. The list is built once, on the first call that finds a fault.
        const DataTables tables;
        std::vector<std::string> paths;
        // Positions in the loading order, so inserting or moving a table means renumbering them.
        // For example, 15 is C_IdleMap, and the gap at 28 is C_Hero_Item.
        for (int index : {1, 2, 3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 17, 23, 24, 25, 26, 27, 29, 30})
            paths.push_back(tables.TablePath(index));
        return paths;
    }();
    // Walking Needed instead of TableFaults reports the earliest loaded fault. If C_Hero (27) and
    // C_Weapon (23) both failed, the answer is C_Weapon, although C_Hero sorts first in the map.
    for (const std::string& path : Needed)
        if (auto fault = TableFaults.find(path); fault != TableFaults.end())
            return path + ": " + fault->second;
    return {};
}

// Only logs. A repeated key adds nothing to TableFaults, so it never makes a needed table count as
// failed.
void DataTables::ReportRepeatedKey(const std::string& path, int key) {
    SettingLog::LogError(path + " already has a key = " + std::to_string(key));
}

// These rows go straight into Global instead of a dictionary, hence the empty `begin`. UnloadAll
// therefore leaves the values in place.
void DataTables::ReadDefaltTable() {
    ReadTable(
        DefaultValueTablePath, "The DefaltValue.txt file could not be read:", [] {},
        [](const TableRow& row) { Global::SetDefaultValue(row); });
}

const LanguageData* DataTables::_GetLanguageData(int Id) {
    return Find(LanguagesTable, Id);
}

// The pointer, here and in the lookups below, is borrowed from the dictionary's shared record. It
// must not be deleted or kept past UnloadAll or a fresh read of the table.
const HeroLevelData* DataTables::GetHeroLevelData(int ID) {
    return ID < 0 ? nullptr : Find(HeroLevelTable, ID);
}

const RankInfoData* DataTables::GetRankInfoData(int ID) {
    return ID < 0 ? nullptr : Find(RankInfoTable, ID);
}

const ChestData* DataTables::GetChestData(int ID) {
    return ID < 0 ? nullptr : Find(ChestTable, ID);
}

const GiftCodeData* DataTables::GetGiftCodeData(int ID) {
    return ID < 0 ? nullptr : Find(GiftCodeTable, ID);
}

const LootRandomData* DataTables::GetLootRandomData(int ID) {
    return ID < 0 ? nullptr : Find(LootRandomTable, ID);
}

const TeamLevelData* DataTables::GetTeamLevelData(int ID) {
    return ID < 0 ? nullptr : Find(TeamLevelTable, ID);
}

const AchievmentData* DataTables::GetAchievmentData(int ID) {
    return ID < 0 ? nullptr : Find(AchievmentTable, ID);
}

const ItemData* DataTables::GetItemData(int ID) {
    return ID < 0 ? nullptr : Find(ItemTable, ID);
}

const TechData* DataTables::GetTechData(int ID) {
    return ID < 0 ? nullptr : Find(TechTable, ID);
}

const EnemyGroupData* DataTables::GetEnemyGroupData(int ID) {
    return ID < 0 ? nullptr : Find(EnemyGroupTable, ID);
}

const EnemyInfoData* DataTables::GetEnemyInfoData(int ID) {
    return ID < 0 ? nullptr : Find(EnemyInfoTable, ID);
}

const RandomInfoData* DataTables::GetRandomInfoData(int ID) {
    return ID < 0 ? nullptr : Find(RandomInfoTable, ID);
}

const MapData* DataTables::GetMapData(int ID) {
    return ID < 0 ? nullptr : Find(MapTable, ID);
}

const IdleMapData* DataTables::GetIdleMapData(int ID) {
    return ID < 0 ? nullptr : Find(IdleMapTable, ID);
}

const EnemyData* DataTables::GetEnemyData(int ID) {
    return ID < 0 ? nullptr : Find(EnemyTable, ID);
}

const EnemyBuffData* DataTables::GetEnemyBuffData(int ID) {
    return ID < 0 ? nullptr : Find(EnemyBuffTable, ID);
}

const BattleActivityMainData* DataTables::GetBattleActivityMainData(int ID) {
    return ID < 0 ? nullptr : Find(BattleActivityMainTable, ID);
}

// Takes the combined key, so level 2 of activity 3 is 3002. To walk the levels of one activity use
// BattleActivityInfoMap, which is keyed by 3.
const BattleActivityInfoData* DataTables::GetBattleActivityInfoData(int ID) {
    return ID < 0 ? nullptr : Find(BattleActivityInfoTable, ID);
}

const BattleTipsData* DataTables::GetBattleTipsData(int ID) {
    return ID < 0 ? nullptr : Find(BattleTipsTable, ID);
}

// Expects the key of a single shop row, not a shop id; the rows of one shop are found through
// ActivityShopMap.
const ActivityShopData* DataTables::GetActivityShopData(int ID) {
    return ID < 0 ? nullptr : Find(ActivityShopTable, ID);
}

const TurretActivityInfoData* DataTables::GetTurretActivityInfoData(int ID) {
    return ID < 0 ? nullptr : Find(TurretActivityInfoTable, ID);
}

const WeaponData* DataTables::GetWeaponData(int ID) {
    return ID < 0 ? nullptr : Find(WeaponTable, ID);
}

const WeaponSkillData* DataTables::GetWeaponSkillData(int ID) {
    return ID < 0 ? nullptr : Find(WeaponSkillTable, ID);
}

const WeaponGroupData* DataTables::GetWeaponGroupData(int ID) {
    return ID < 0 ? nullptr : Find(WeaponGroupTable, ID);
}

const TurretData* DataTables::GetTurretData(int ID) {
    return ID < 0 ? nullptr : Find(TurretTable, ID);
}

const HeroData* DataTables::GetHeroData(int ID) {
    return ID < 0 ? nullptr : Find(HeroTable, ID);
}

const HeroItemData* DataTables::GetHeroItemData(int ID) {
    return ID < 0 ? nullptr : Find(HeroItemTable, ID);
}

const HeroSkillData* DataTables::GetHeroSkillData(int ID) {
    return ID < 0 ? nullptr : Find(HeroSkillTable, ID);
}

const HeroBuffData* DataTables::GetHeroBuffData(int ID) {
    return ID < 0 ? nullptr : Find(HeroBuffTable, ID);
}

const TalkData* DataTables::GetTalkData(int ID) {
    return ID < 0 ? nullptr : Find(TalkTable, ID);
}

// Dictionaries and several side indexes share ownership of the same records, so both have to be
// emptied before the memory is released. A new table needs its reset here, and so does any list
// its reader appends to.
void DataTables::UnloadAll() {
    TablesReadFinish = false;
    TableFaults.clear();
    // reset makes the table absent again, the state it had before loading, rather than present and
    // empty.
    LanguagesTable.reset();
    HeroLevelTable.reset();
    RankInfoTable.reset();
    ChestTable.reset();
    GiftCodeTable.reset();
    LootRandomTable.reset();
    TeamLevelTable.reset();
    AchievmentTable.reset();
    ItemTable.reset();
    TechTable.reset();
    EnemyGroupTable.reset();
    EnemyInfoTable.reset();
    RandomInfoTable.reset();
    MapTable.reset();
    IdleMapTable.reset();
    EnemyTable.reset();
    EnemyBuffTable.reset();
    BattleActivityMainTable.reset();
    BattleActivityInfoTable.reset();
    BattleTipsTable.reset();
    ActivityShopTable.reset();
    TurretActivityInfoTable.reset();
    WeaponTable.reset();
    WeaponSkillTable.reset();
    WeaponGroupTable.reset();
    TurretTable.reset();
    HeroTable.reset();
    HeroItemTable.reset();
    HeroSkillTable.reset();
    HeroBuffTable.reset();
    TalkTable.reset();
    // The readers append to these without clearing them first. Left alone, an id list of 1, 2
    // would become 1, 2, 1, 2 after a reload.
    WeaponData::WeaponIDs.clear();
    TurretData::TurretList.clear();
    HeroData::HeroIDs.clear();
    TalkData::TalkGroupDictionary.clear();
    BattleTipsData::BattleTipsMap.clear();
    GiftCodeData::GiftCodeDictionary.clear();
    ItemData::ItemList.clear();
    // Empties the inner lists only; the outer container keeps its size, so its positions remain
    // valid for the next load.
    for (auto& list : TechData::GroupIDLists) list.clear();
    AchievmentData::RandomIDList.clear();
    AchievmentData::NormalGroupIDList.clear();
    AchievmentData::NormalSortList.clear();
    AchievmentData::MaxLevelMap.clear();
    BattleActivityMainData::BattleActivityMainIDs.clear();
    BattleActivityInfoData::BattleActivityInfoMap.clear();
    ActivityShopData::ActivityShopMap.clear();
    TurretActivityInfoData::GiftLootList.clear();
}
