// The hero, hero-level, rank, equipment, hero-skill, hero-buff and team-level tables.
#include "data/DataTables.h"
#include "data/TableRow.h"

// Fills the hero table and, alongside it, the list of hero ids. The base values are read as
// doubles, while the growth values that follow them are integers.
void DataTables::ReadHeroTable() {
    ReadTable(
        HeroTablePath, "The Hero.txt file could not be read:", [] { HeroTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<HeroData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_IconName = row.Text(3);
            d->m_PrefabName = row.Text(4);
            d->m_Desc = row.Int(5);
            d->m_Quality = row.Int(6);
            d->m_BaseAttack = row.Double(7);
            d->m_BaseHP = row.Double(8);
            d->m_BaseAutoAttack = row.Double(9);
            d->m_BaseOfflineGold = row.Double(10);
            d->m_AttackAdd = row.Int(11);
            d->m_HPAdd = row.Int(12);
            d->m_AutoAttackAdd = row.Int(13);
            d->m_OfflineGoldAdd = row.Int(14);
            d->m_CostPercent = row.Int(15);
            d->m_BaseSkill = row.Int(16);
            // Four skill ids from columns 17 to 20, kept in column order. The single base skill
            // before them and the star skill after them have fields of their own.
            d->SkillList = row.IntRun(17, 4);
            d->m_StarSkill = row.Int(21);
            d->m_VoiceSelect = row.Text(22);
            d->m_UnlockLevel = row.Int(23);
            // Copied before the move below, since d gives up its pointer in the Store call.
            int key = d->m_Id;
            // An id goes into HeroIDs only if Store accepted the row, so walking the list and
            // looking each id up in HeroTable finds a hero, as long as the table is left as read.
            if (Store(*HeroTable, HeroTablePath, key, std::move(d))) HeroData::HeroIDs.push_back(key);
        });
}

// The key is the level itself, so one row gathers everything that depends on a level: hero growth,
// gold costs, gold drop and enemy strength.
void DataTables::ReadHeroLevelTable() {
    ReadTable(
        HeroLevelTablePath, "The EnemyLevel.txt file could not be read:", [] { HeroLevelTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<HeroLevelData>();
            d->m_Level = row.Int(0);
            d->m_AttackAdd = row.Double(2);
            d->m_HPAdd = row.Double(3);
            d->m_AutoAttackAdd = row.Double(4);
            d->m_OfflineGoldAdd = row.Double(5);
            // Four costs from columns 6 to 9, so index 0 is column 6 and index 3 is column 9. They
            // are doubles, which can hold amounts far beyond the int range.
            for (size_t col = 6; col <= 9; ++col) d->GoldCostList.push_back(row.Double(col));
            d->m_GoldDrop = row.Double(10);
            d->m_EnemyAttack = row.Double(11);
            d->m_EnemyHp = row.Double(12);
            Store(*HeroLevelTable, HeroLevelTablePath, d->m_Level, d);
        });
}

// One row per rank, keyed by the rank number. It mixes card counts, star costs and turret values,
// so a new column in the middle shifts every index after it.
void DataTables::ReadRankInfoTable() {
    ReadTable(
        RankInfoDataTablePath, "The RankInfo.txt file could not be read:", [] { RankInfoTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<RankInfoData>();
            d->m_Rank = row.Int(0);
            // Hero and weapon card counts are two neighbouring blocks of four, columns 2 to 5 and
            // 6 to 9. The same index in both lists means the same position in its block.
            d->CardNumList_Hero = row.IntRun(2, 4);
            d->CardNumList_Weapon = row.IntRun(6, 4);
            d->m_HeroCard_Add = row.Int(10);
            d->m_WeaponCard_Add = row.Int(11);
            // Four gold amounts from columns 12 to 15, appended in order. They are read one at a
            // time as doubles, unlike the card counts above, which are integers.
            for (size_t col = 12; col <= 15; ++col) d->StarGoldList_Hero.push_back(row.Double(col));
            d->m_HeroStar_EquipLimit = row.Int(16);
            d->m_HeroStar_AttAdd = row.Int(17);
            d->m_TurretRank_Add = row.Int(18);
            d->m_TurretRank_TeamLevel = row.Int(19);
            d->m_TurretRank_Cost = row.Int(20);
            Store(*RankInfoTable, RankInfoDataTablePath, d->m_Rank, d);
        });
}

// An equipment row has a fixed head in columns 0 to 6, followed by a run of upgrade steps of equal
// width.
void DataTables::ReadHeroItemTable() {
    ReadTable(
        HeroItemTablePath, "The HeroItem.txt file could not be read:", [] { HeroItemTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<HeroItemData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_IconName = row.Text(3);
            d->m_Quality = row.Int(4);
            d->m_UserID = row.Int(5);
            d->m_Type = row.Int(6);
            // Each step spans four columns: step 0 starts at column 7 and step 2 at column 15,
            // ending at 18. No value ends the run early, so AddAttList has StepCount entries for
            // each row, and an index into it is the step number counted from 0.
            for (size_t k = 0; k < HeroItemData::StepCount; ++k) {
                HeroItemAddAtt step;
                step.Num = row.Int(7 + 4 * k);
                step.GoldCost = row.Double(8 + 4 * k);
                step.Type = row.Int(9 + 4 * k);
                step.AttValue = row.Double(10 + 4 * k);
                d->AddAttList.push_back(step);
            }
            Store(*HeroItemTable, HeroItemTablePath, d->m_Id, d);
        });
}

// The type and the condition each come with three integer values. The numbers that change with the
// skill level follow as decimals from column 15 on.
void DataTables::ReadHeroSkillTable() {
    ReadTable(
        HeroSkillTablePath, "The HeroSkill.txt file could not be read:", [] { HeroSkillTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<HeroSkillData>();
            d->m_Id = row.Int(0);
            d->m_Name = row.Int(2);
            d->m_Desc = row.Int(3);
            d->m_IconName = row.Text(4);
            d->m_Cost = row.Int(5);
            d->m_Limit = row.Int(6);
            d->m_Type = row.Int(7);
            d->m_TypeValue1 = row.Int(8);
            d->m_TypeValue2 = row.Int(9);
            d->m_TypeValue3 = row.Int(10);
            d->m_Condition = row.Int(11);
            d->m_ConditionValue1 = row.Int(12);
            d->m_ConditionValue2 = row.Int(13);
            d->m_ConditionValue3 = row.Int(14);
            // Five groups, starting at columns 15, 18, 21, 24 and 27. LevelValueList therefore has
            // five entries, and its index counts from 0.
            for (size_t level = 0; level < 5; ++level)
                d->LevelValueList.push_back(row.FloatTriple(15 + 3 * level));
            Store(*HeroSkillTable, HeroSkillTablePath, d->m_Id, d);
        });
}

// The column layout is not that of the enemy buffs: five integer activation values come first, so
// m_Value1 sits in column 13 here and in column 9 there. The two readers cannot share indexes.
void DataTables::ReadHeroBuffTable() {
    ReadTable(
        HeroBuffTablePath, "The HeroBuff.txt file could not be read:", [] { HeroBuffTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<HeroBuffData>();
            d->m_ID = row.Int(0);
            // Kept as text, although the field of the same name in the enemy buffs is an integer.
            // Code comparing it has to compare strings.
            d->m_IsShow = row.Text(2);
            d->m_ActiveType = row.Int(3);
            d->m_ActiveValue1 = row.Int(4);
            d->m_ActiveValue2 = row.Int(5);
            d->m_ActiveValue3 = row.Int(6);
            d->m_ActiveValue4 = row.Int(7);
            d->m_ActiveValue5 = row.Int(8);
            d->m_ActiveTime = row.Float(9);
            d->m_Overlapping = row.Int(10);
            d->m_UpdateTime = row.Float(11);
            d->m_Type = row.Int(12);
            d->m_Value1 = row.Float(13);
            d->m_Value2 = row.Float(14);
            d->m_Value3 = row.Float(15);
            d->m_Value4 = row.Float(16);
            d->m_Value5 = row.Float(17);
            d->m_Value6 = row.Float(18);
            d->m_Value7 = row.Float(19);
            d->m_Value8 = row.Float(20);
            d->m_Value9 = row.Float(21);
            d->m_LoopEffectPath = row.Text(22);
            d->m_ActiveEffectPath = row.Text(23);
            d->m_StartEffectPath = row.Text(24);
            d->m_CheckType = row.Int(25);
            Store(*HeroBuffTable, HeroBuffTablePath, d->m_ID, d);
        });
}

// Four awards as type and value pairs in columns 2 to 9. Each has its own named fields instead of
// a list, and all four are read for each row, with no marker that ends them early.
void DataTables::ReadTeamLevelTable() {
    ReadTable(
        TeamLevelTablePath, "The TeamLevel.txt file could not be read:", [] { TeamLevelTable.emplace(); },
        [this](const TableRow& row) {
            auto d = std::make_shared<TeamLevelData>();
            d->m_Id = row.Int(0);
            d->m_Award1Type = row.Int(2);
            d->m_Award1Value = row.Int(3);
            d->m_Award2Type = row.Int(4);
            d->m_Award2Value = row.Int(5);
            d->m_Award3Type = row.Int(6);
            d->m_Award3Value = row.Int(7);
            d->m_Award4Type = row.Int(8);
            d->m_Award4Value = row.Int(9);
            Store(*TeamLevelTable, TeamLevelTablePath, d->m_Id, d);
        });
}
