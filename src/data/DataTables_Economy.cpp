// The chest, gift-code, loot, item, research and achievement tables.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/DataTables.h"
#include "data/TableRow.h"

// Each accepted row becomes one ChestData, keyed by column 0. Column 1 is not read here; the
// Languages table is the one that keeps that column, as its note.
void DataTables::ReadChestTable() {
    ReadTable(
        ChestTablePath, "The Chest.txt file could not be read:", [] { ChestTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<ChestData>();
            d->m_Id = row.Int(0);
            // The name is an integer here, while the icon in the next column is text. Swapping the
            // two calls would read each column as the wrong kind.
            d->m_Name = row.Int(2);
            d->m_Icon = row.Text(3);
            d->m_BaseLootGroupID = row.Int(4);
            d->m_AdditionnalLootGroupID = row.Int(5);
            Store(*ChestTable, ChestTablePath, d->m_Id, d);
        });
}

// Gift codes end up reachable in two ways: by numeric id through the table and by code text
// through GiftCodeDictionary. Both hold a shared pointer to the same object, so a change made
// through one shows through the other.
void DataTables::ReadGiftCodeTable() {
    ReadTable(
        GiftCodeTablePath, "The GiftCode.txt file could not be read:", [] { GiftCodeTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<GiftCodeData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Text(2);
            d->m_CanUse = row.Int(3);
            d->m_LevelLimit = row.Int(4);
            d->m_RandomID1 = row.Int(5);
            d->m_RandomID2 = row.Int(6);
            // This runs before Store and does not look at its result. Two rows with different ids
            // but the same text give one dictionary entry, pointing at the earlier row.
            GiftCodeData::GiftCodeDictionary.try_emplace(d->m_Name, d);  // the first row of a code wins
            Store(*GiftCodeTable, GiftCodeTablePath, d->m_Id, d);
        });
}

void DataTables::ReadLootRandomTable() {
    ReadTable(
        LootRandomTablePath, "The LootRandom.txt file could not be read:", [] { LootRandomTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<LootRandomData>();
            d->m_Id = row.Int(0);
            d->m_GroupType = row.Int(2);
            // All ten triples are read; a negative type only leaves its triple out.
            for (size_t k = 0; k < LootRandomData::ElementCount; ++k) {
                LootElement e;
                // Triple k starts at column 3 + 3k, so k = 2 reads columns 9, 10 and 11. All three
                // cells are read before the type is tested, so a later triple still counts after a
                // negative one. ReadRandomInfoTable differs: there the first negative type ends
                // the list.
                e.Type = row.Int(3 + 3 * k);
                e.ID = row.Int(4 + 3 * k);
                e.Chance = row.Int(5 + 3 * k);
                if (e.Type >= 0) d->lootElements.push_back(e);
            }
            Store(*LootRandomTable, LootRandomTablePath, d->m_Id, d);
        });
}

void DataTables::ReadItemTable() {
    ReadTable(
        ItemTablePath, "The Item.txt file could not be read:", [] { ItemTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<ItemData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_Desc = row.Int(3);
            d->m_Icon = row.Text(4);
            d->m_Color = row.Int(5);
            d->m_Index = row.Int(6);
            d->m_MaxNum = row.Int(7);
            d->m_Type = row.Int(8);
            d->m_Value1 = row.Int(9);
            d->m_Value2 = row.Int(10);
            // The id is copied out first because d is moved into the Store call and must not be
            // read afterwards.
            int key = d->m_Id;
            // ItemList receives the id only when Store reports success, so it names rows accepted
            // into the table, in reading order.
            if (Store(*ItemTable, ItemTablePath, key, std::move(d))) ItemData::ItemList.push_back(key);
        });
}

// Besides filling the table, this builds the list of research groups for each page. Both the page
// check and the group entry come before Store.
void DataTables::ReadTechTable() {
    ReadTable(
        TechTablePath, "The Tech.txt file could not be read:", [] { TechTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<TechData>();
            d->m_Id = row.Int(0);
            d->m_GroupID = row.Int(2);
            d->m_LevelIndex = row.Int(3);
            d->m_Name = row.Int(4);
            d->m_Desc = row.Int(5);
            d->m_Icon = row.Text(6);
            d->m_AttType1 = row.Int(7);
            d->m_Value1 = row.Double(8);
            d->m_AttType2 = row.Int(9);
            d->m_Value2 = row.Double(10);
            d->m_AttType3 = row.Int(11);
            d->m_Value3 = row.Double(12);
            d->m_UnlockLevel = row.Int(13);
            d->m_UnlockBattleStage = row.Int(14);
            d->m_UnlockTechLevel = row.Int(15);
            d->m_CostType = row.Int(16);
            d->m_CostNum = row.Int(17);
            d->m_StudyTime = row.Int(18);
            d->m_Diamond300 = row.Int(19);
            d->m_ADCutTime = row.Int(20);
            d->m_ADTimesMax = row.Int(21);
            d->m_ADCD = row.Int(22);
            // The millions part of the id is the research page.
            int page = d->m_Id / 1000000 - 1;
            // Id 2003001 gives 2003001 / 1000000 - 1 = 1, the second page. An id below 1000000
            // gives -1 and is refused here, before it could be used as an index into GroupIDLists.
            if (page < 0 || page >= TechData::PageCount)
                throw std::runtime_error("research id " + std::to_string(d->m_Id) + " is on no page 1 to 3");
            std::vector<int>& lines = TechData::GroupIDLists[size_t(page)];
            // Several rows share one group, so a group is added only the first time it is seen.
            // The lists therefore keep the order in which groups first appear in the file.
            if (std::find(lines.begin(), lines.end(), d->m_GroupID) == lines.end())
                lines.push_back(d->m_GroupID);
            Store(*TechTable, TechTablePath, d->m_Id, d);
        });
}

// Next to the table, this fills the static lists for daily and normal achievements and records the
// highest index found in each group.
void DataTables::ReadAchievmentTable() {
    ReadTable(
        AchievmentTablePath, "The Achievment.txt file could not be read:", [] { AchievmentTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<AchievmentData>();
            d->m_Id = row.Int(0);
            d->m_GroupID = row.Int(2);
            d->m_GroupIndex = row.Int(3);
            d->m_UnlockIdleID = row.Int(4);
            d->m_Type = row.Int(5);
            d->m_NeedType = row.Int(6);
            d->m_Value1 = row.Int(7);
            d->m_Value2 = row.Int(8);
            d->m_Name = row.Int(9);
            d->m_Icon = row.Text(10);
            d->m_Desc = row.Int(11);
            d->m_Need = row.Double(12);
            d->m_Award = row.Int(13);
            d->m_Index = row.Int(14);
            // Only the row with index 1 represents its group in the lists, so a group with many
            // levels is entered once rather than once per level.
            if (d->m_GroupIndex == 1) {
                if (d->m_Type == AchievmentData::DailyType) {
                    AchievmentData::RandomIDList.push_back(d->m_Id);
                } else {
                    // These two lists grow together: position i in NormalSortList belongs to the
                    // group at position i in NormalGroupIDList. Reordering or removing from one
                    // needs the same change in the other.
                    AchievmentData::NormalGroupIDList.push_back(d->m_GroupID);
                    AchievmentData::NormalSortList.push_back(d->m_Index);
                }
            }
            // A new group starts with this row's index; a known one is only ever raised. Indexes
            // arriving as 1, 3, 2 leave 1, 3, 3, so the rows of a group may come in any order.
            auto [level, added] = AchievmentData::MaxLevelMap.try_emplace(d->m_GroupID, d->m_GroupIndex);
            if (!added && level->second < d->m_GroupIndex) level->second = d->m_GroupIndex;
            Store(*AchievmentTable, AchievmentTablePath, d->m_Id, d);
        });
}
