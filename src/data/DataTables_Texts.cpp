// The Languages, Talk and BattleTips tables.
#include "data/DataTables.h"
#include "data/TableRow.h"

// Keeps all eight translations of a text in one record, so switching language needs no second
// read. Column 1 is stored here as the note.
void DataTables::ReadLanguagesTable() {
    ReadTable(
        LanguagesTablePath, "The Languages.txt file could not be read:", [] { LanguagesTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<LanguageData>();
            d->m_ID = row.Int(0);
            d->m_note = row.Text(1);
            d->m_en = row.Text(2);
            d->m_zhHans = row.Text(3);
            d->m_zhHant = row.Text(4);
            d->m_ja = row.Text(5);
            d->m_ko = row.Text(6);
            d->m_fr = row.Text(7);
            d->m_de = row.Text(8);
            d->m_pt = row.Text(9);
            Store(*LanguagesTable, LanguagesTablePath, d->m_ID, d);
        },
        true);
}

void DataTables::ReadTalkTable() {
    ReadTable(
        TalkTablePath, "The Talk.txt file could not be read:", [] { TalkTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<TalkData>();
            d->m_Id = row.Int(0);
            d->m_GroupID = row.Int(2);
            // The group holds the same object as d, so the fields set below appear there as well.
            // Lines of a group stay in file order, and they are entered whatever Store later
            // returns.
            TalkData::TalkGroupDictionary[d->m_GroupID].push_back(d);  // before the rest of the row
            d->m_Type = row.Int(3);
            d->m_TypeValue1 = row.Int(4);
            d->m_TypeValue2 = row.Int(5);
            d->m_Name = row.Int(6);
            d->m_Desc = row.Int(7);
            d->m_Sfx = row.Text(8);
            Store(*TalkTable, TalkTablePath, d->m_Id, d);
        });
}

void DataTables::ReadBattleTipsTable() {
    ReadTable(
        BattleTipsPath, "The BattleTips.txt file could not be read:", [] { BattleTipsTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<BattleTipsData>();
            d->m_ID = row.Int(0);
            d->m_GroupID = row.Int(2);
            d->m_Pic = row.Text(3);
            d->m_TargetDesc = row.Int(4);
            // Four tip values from columns 5 to 8, in column order.
            d->m_Tips = row.IntRun(5, 4);
            // Groups hold ids, not records, so a reader of the map still has to look each one up
            // in BattleTipsTable.
            BattleTipsData::BattleTipsMap[d->m_GroupID].push_back(d->m_ID);
            Store(*BattleTipsTable, BattleTipsPath, d->m_ID, d);
        });
}
