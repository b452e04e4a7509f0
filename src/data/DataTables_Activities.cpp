// The battle-activity, activity-level, event-shop and turret-activity tables.
#include <stdexcept>
#include <string>

#include "data/DataTables.h"
#include "data/TableRow.h"

namespace {

// "90#2000001#0,21#3#2" -> [[90, 2000001, 0], [21, 3, 2]]; every piece needs three numbers.
std::vector<std::array<int, 3>> ReadLootInfo(const TableRow& row, size_t col) {
    // A copy, because the quotes are removed in place. `rest`, `piece` and `parts` are views into
    // it, so it must not change or go away while the loop runs.
    std::string cell = row.Text(col);
    std::erase(cell, '"');
    std::vector<std::array<int, 3>> info;
    std::string_view rest = cell;
    while (true) {
        size_t comma = rest.find(',');
        // Without a further comma the count is npos, and substr then takes everything left, which
        // is how the last piece is read.
        std::string_view piece = rest.substr(0, comma);
        std::array<int, 3> values{};
        std::string_view parts = piece;
        for (size_t k = 0; k < 3; ++k) {
            size_t hash = parts.find('#');
            std::string_view part = parts.substr(0, hash);
            bool last = hash == std::string_view::npos;
            // A piece that runs out of '#' early is refused: "21#3" passes at k = 0, then finds no
            // '#' at k = 1 and throws. An empty cell or a trailing comma yields an empty piece,
            // which fails at k = 0.
            if (!TableRow::ParseInt(part, values[k]) || (last && k < 2))
                throw std::runtime_error("column " + std::to_string(col) + ": loot preview '" +
                                         std::string(piece) + "' is not three numbers joined by '#'");
            parts = last ? std::string_view() : parts.substr(hash + 1);
        }
        info.push_back(values);
        // Tested after the push, so a cell that is accepted gives at least one entry.
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return info;
}

}  // namespace

void DataTables::ReadBattleActivityMainTable() {
    ReadTable(
        BattleActivityMainPath,
        "The BattleActivityMain.txt file could not be read:", [] { BattleActivityMainTable.emplace(); },
        [this](const TableRow& row) {
            // The record is filled completely before it is published below, so a row that throws
            // midway leaves no trace in the table or the id list.
            auto d = std::make_shared<BattleActivityMainData>();
            d->m_ID = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_LootDesc = row.Int(3);
            d->m_Pic = row.Text(4);
            d->m_UnlockLevel = row.Int(5);
            d->m_IsReturnTimes = row.Int(6);
            d->m_Type = row.Int(7);
            d->m_OpenDelayTime = row.Int(8);
            d->m_OpenTime = row.Int(9);
            d->m_OpenTimeCD = row.Int(10);
            d->m_TimesMax = row.Int(11);
            d->m_TimsRefresh = row.Int(12);
            d->m_GetTimesTimer = row.Int(13);
            d->m_GetTimesCost = row.Int(14);
            d->m_GetTimesNum = row.Int(15);
            d->m_ADGetTimesTimer = row.Int(16);
            d->m_ADGetTimesNum = row.Int(17);
            d->m_ReSetInfo = row.Int(18);
            d->m_ShowDeckButton = row.Int(19);
            d->m_ShowQuickButton = row.Int(20);
            d->m_RuleDesc = row.Int(21);
            d->m_StarDesc1 = row.Int(22);
            d->m_StarDesc2 = row.Int(23);
            d->m_StarDesc3 = row.Int(24);
            // Throws on a malformed preview, which ReadTable catches: this row and those after it
            // are then not loaded, and the table is marked as faulty.
            d->m_LootInfo = ReadLootInfo(row, 25);
            d->m_ShopID = row.Int(26);
            d->m_ShopRefreshItemID = row.Int(27);
            d->m_ShopRefreshCost = row.Int(28);
            d->m_SliderName = row.Text(29);
            // Added whether or not the key is new. A key that occurs twice is listed twice, and
            // both entries look up the later row.
            BattleActivityMainData::BattleActivityMainIDs.push_back(d->m_ID);
            // Dereferencing the optional relies on ReadTable having run the emplace callback
            // before the first row.
            Store(*BattleActivityMainTable, BattleActivityMainPath, d->m_ID, d);
        });
}

void DataTables::ReadBattleActivityInfoTable() {
    ReadTable(
        BattleActivityInfoPath,
        "The BattleActivityInfo.txt file could not be read:", [] { BattleActivityInfoTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<BattleActivityInfoData>();
            d->m_ID = row.Int(0);
            d->m_Pic = row.Text(2);
            d->m_RankIcon = row.Text(3);
            d->m_Name = row.Int(4);
            d->m_UnlockLevel = row.Int(5);
            d->m_Cost = row.Int(6);
            d->m_MapID = row.Int(7);
            d->m_MapIDFix1 = row.Int(8);
            d->m_MapIDFix2 = row.Int(9);
            d->m_MapIDFix3 = row.Int(10);
            d->m_BattleState = row.Int(11);
            d->m_FirstLootID = row.Int(12);
            d->m_NormalLootID = row.Int(13);
            d->m_LoseLootID = row.Int(14);
            d->m_QuickLootID1 = row.Int(15);
            d->m_QuickLootID2 = row.Int(16);
            d->m_DoubleType = row.Int(17);
            d->m_OnlyOnce = row.Int(18);
            d->m_Value1 = row.Int(19);
            d->m_Value2 = row.Int(20);
            // Integer division drops the level number: 3001 and 3002 both go to list 3. The
            // position follows the file, so if 3002 is written before 3001 it gets index 0;
            // reordering rows shifts the saved level indexes. With a repeated key the list keeps
            // both records, while the table holds just the later one.
            BattleActivityInfoData::BattleActivityInfoMap[d->m_ID / 1000].push_back(d);
            Store(*BattleActivityInfoTable, BattleActivityInfoPath, d->m_ID, d);
        });
}

void DataTables::ReadActivityShopTable() {
    ReadTable(
        ActivityShopPath, "The ActivityShop.txt file could not be read:", [] { ActivityShopTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<ActivityShopData>();
            d->m_ID = row.Int(0);
            d->m_ShopID = row.Int(2);
            d->m_MainID = row.Int(3);
            d->m_UnlockLevel = row.Int(4);
            d->m_Type = row.Int(5);
            d->m_GoodID = row.Int(6);
            d->m_GoodValue = row.Int(7);
            d->m_CoinID = row.Int(8);
            d->m_Cost = row.Int(9);
            d->m_Chance = row.Int(10);
            // Grouped by shop id and not by the row's own key, so rows 11 and 12 with shop id 5
            // form one list under 5, in file order. The list and the table share the record, so a
            // change through one shows in the other.
            ActivityShopData::ActivityShopMap[d->m_ShopID].push_back(d);
            Store(*ActivityShopTable, ActivityShopPath, d->m_ID, d);
        });
}

void DataTables::ReadTurretActivityInfoTable() {
    ReadTable(
        TurretActivityInfoPath,
        "The TurretActivityInfo.txt file could not be read:", [] { TurretActivityInfoTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<TurretActivityInfoData>();
            d->m_ID = row.Int(0);
            // The two percentages are read as doubles and may carry a fraction; the remaining
            // columns of this table must be whole numbers.
            d->m_HpPercent = row.Double(2);
            d->m_AttackPercent = row.Double(3);
            d->m_TurretExp = row.Int(4);
            d->m_EquipCoin = row.Int(5);
            d->m_GearLootID = row.Int(6);
            d->m_GiftLootID = row.Int(7);
            // Keeps just the loot id, one entry per row in file order, zeros and repeats included.
            // Nothing in the list leads back to the row's key, so its positions match the file and
            // not the key order of the table.
            TurretActivityInfoData::GiftLootList.push_back(d->m_GiftLootID);
            Store(*TurretActivityInfoTable, TurretActivityInfoPath, d->m_ID, d);
        });
}
