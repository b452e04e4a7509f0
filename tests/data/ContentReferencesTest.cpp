#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentChecks.h"
#include "TableTestSupport.h"
#include "data/DataTables.h"

namespace {

using contentchecks::Check;
using contentchecks::Findings;

// Every relation family over the shipped data set: no finding at all.
class ContentReferences : public contentchecks::ShippedTables, public ::testing::WithParamInterface<Check> {};

TEST_P(ContentReferences, AllResolve) {
    ASSERT_TRUE(DataTables::LootRandomTable.has_value());
    EXPECT_EQ(GetParam().run(), Findings{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentReferences, ::testing::ValuesIn(contentchecks::AllChecks()),
                         [](const ::testing::TestParamInfo<Check>& info) {
                             return std::string(info.param.name);
                         });

// A tiny broken data set (tests/fixtures/data/broken_refs): each check reports exactly the rows
// that break it, by table, key and missing reference, and stays silent on the sound rows next to them.
struct BrokenCase {
    Check check;
    Findings expected;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.check.name;
}

class ContentChecksOnBrokenData : public tabletest::TableTest,
                                  public ::testing::WithParamInterface<BrokenCase> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        std::filesystem::path folder = std::filesystem::path(LD_TEST_CONTENT_DIR) / "data" / "broken_refs";
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".tsv") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            WriteTable("DataTable/" + entry.path().stem().string(), text.str());
        }
        for (int index = 0; index < DataTables::TableCount; ++index) tables.ReadOneTable(index);
    }
};

TEST_P(ContentChecksOnBrokenData, ReportsTheBrokenRows) {
    EXPECT_EQ(GetParam().check.run(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ContentChecksOnBrokenData,
    ::testing::Values(
        // Map 1 fights script 1; map 2 names script 7, which has no rows.
        BrokenCase{{"Maps", contentchecks::Maps},
                   {"C_Map row 2: m_EnemyInfoID = 7 names no row of C_EnemyInfo"}},
        // Loot 1 gives five of item 1; loot 2 names item 999 (no row), then item 1 with no count.
        BrokenCase{
            {"LootTables", contentchecks::LootTables},
            {"C_RandomItemGroup row 2: element 1 (type 90, value 999000003) names item 999, which has no "
             "row of C_Item (item reward = item id x 1000000 + count)",
             "C_RandomItemGroup row 2: element 2 (type 90, value 1000000) gives item 1 a count of 0 (item "
             "reward = item id x 1000000 + count)"}},
        // Item loot has no pickup, yet idle map 1 rolls loot 1 and ordinary enemies loot 2 into pickups.
        BrokenCase{
            {"LootKinds", contentchecks::LootKinds},
            {"C_RandomItemGroup row 1: element 1 (type 90, value 1000005) has no pickup, yet C_IdleMap row 1 "
             "m_LootID rolls this loot into pickups",
             "C_RandomItemGroup row 2: element 1 (type 90, value 999000003) has no pickup, yet the game "
             "code (ordinary enemy loot and its boxes) rolls this loot into pickups",
             "C_RandomItemGroup row 2: element 2 (type 90, value 1000000) has no pickup, yet the game "
             "code (ordinary enemy loot and its boxes) rolls this loot into pickups"}},
        // Line 101 level 2 sits under the key of level 3.
        BrokenCase{{"Research", contentchecks::Research},
                   {"C_Tech row 1010003: the key must be m_GroupID x 10000 + m_LevelIndex = 1010002"}},
        // Achievement line 101 level 2 sits under the key of level 3.
        BrokenCase{{"Achievements", contentchecks::Achievements},
                   {"C_Achievment row 101003: the key must be m_GroupID x 1000 + m_GroupIndex = 101002"}},
        // Item 2147 would overflow its packed rewards.
        BrokenCase{
            {"Items", contentchecks::Items},
            {"C_Item row 2147: item ids must stay 1 to 2146 (item reward = item id x 1000000 + count)"}},
        // Talk line 1101 says group 12; tip 1001020 is page 0.
        BrokenCase{
            {"TalksAndTips", contentchecks::TalksAndTips},
            {"C_Talk row 1101: the key must be m_GroupID x 100 + line (from 1); m_GroupID = 12",
             "C_BattleTips row 1001020: the key must be m_GroupID x 10 + page (from 1); m_GroupID = 100102"}},
        // Gift 2 repeats the code of gift 1 instead of its own "LD200".
        BrokenCase{{"GiftCodes", contentchecks::GiftCodes},
                   {"C_GiftCode row 2: code \"LD100\" is already row 1's, so this row can never be redeemed",
                    "C_GiftCode row 2: map-clear gift 2 must have code \"LD200\" and m_LevelLimit 200"}},
        // Buff 100100 is level 0 of group 1001.
        BrokenCase{{"EnemyGroupsAndBuffs", contentchecks::EnemyGroupsAndBuffs},
                   {"C_EnemyBuff row 100100: the key must be buff group x 100 + level, with group and level "
                    "from 1"}},
        // List 1 names stage 1 of script 1 (sound), stage 2 (none) and list 9 (none); list 2 names itself.
        BrokenCase{{"RandomLists", contentchecks::RandomLists},
                   {"C_RandomInfo row 1: element 2 InfoID = 102 names stage 2 of script 1, which C_EnemyInfo "
                    "lacks (script x 100 + stage)",
                    "C_RandomInfo row 1: element 3 InfoID = 9 names no row of C_RandomInfo",
                    "C_RandomInfo row 2: its nested lists lead back to itself"}},
        // Hero level 2 sits under the key of level 3; both maps fight at level 1, which is there.
        BrokenCase{{"LevelTables", contentchecks::LevelTables},
                   {"C_HeroLevel row 3: keys must run 1, 2, 3 ... without gaps; expected 2 here"}},
        // Idle map 1 stands on map 7 and opens talk group 10 (there) on start, group 30 (none) on a click.
        BrokenCase{{"IdleMaps", contentchecks::IdleMaps},
                   {"C_IdleMap row 1: m_MapID = 7 names no row of C_Map",
                    "C_IdleMap row 1: m_ClickTalkID = 30 names a group no row of C_Talk belongs to"}},
        // Team level 1 awards gold, a nested loot group, two of item 1 and hero 5's card (no hero rows).
        BrokenCase{{"CardRewards", contentchecks::CardRewards},
                   {"C_TeamLevel row 1: award 2 (type 0, value 5) is no kind a reward card grants",
                    "C_TeamLevel row 1: award 4 (type 21, value 5) names no row of C_Hero"}},
        // Both spawns name group 1 (no group rows); spawn 2 also names buff 100199 beside 100101.
        BrokenCase{{"WaveScripts", contentchecks::WaveScripts},
                   {"C_EnemyInfo row 101001: m_EnemyGroupID = 1 names no row of C_EnemyGroup",
                    "C_EnemyInfo row 101002: m_EnemyGroupID = 1 names no row of C_EnemyGroup",
                    "C_EnemyInfo row 101002: m_Buffs = 100199 names no row of C_EnemyBuff"}},
        // Activity 30001 has no main row; its level 2 sits under the key of level 3 and names map 7.
        BrokenCase{
            {"Events", contentchecks::Events},
            {"C_BattleActiveInfo row 30001001: activity (key / 1000) = 30001 names no row of "
             "C_BattleActiveMain",
             "C_BattleActiveInfo row 30001003: activity (key / 1000) = 30001 names no row of "
             "C_BattleActiveMain",
             "C_BattleActiveInfo row 30001003: m_MapID = 7 names no row of C_Map",
             "C_BattleActiveInfo row 30001003: row 2 of activity 30001 must be level 2 (key 30001002): "
             "levels run 1, 2, 3 ... in file order"}},
        // Buff group 2041 runs to level 6, one past the last skill level.
        BrokenCase{{"Heroes", contentchecks::Heroes},
                   {"C_Hero_Buff row 204106: the key must be buff group x 100 + skill level 1 to 5"}},
        // Skill 101 selects its weapons by kind 5; skill 102 gives buff group 2041 (no level 4) under
        // condition 3.
        BrokenCase{
            {"HeroSkills", contentchecks::HeroSkills},
            {"C_Hero_Skill row 101: m_TypeValue1 = 5 selects no weapons",
             "C_Hero_Skill row 102: a buff skill gives nothing unless m_Condition is 0 (it is 3)",
             "C_Hero_Skill row 102: m_TypeValue1 = 2041 has no buff row 204104 in C_Hero_Buff (level 4)"}},
        // Turret 10301 has level 2 under the key of level 3, and no weapon, group or skill rows.
        BrokenCase{
            {"Turrets", contentchecks::Turrets},
            {"C_Turret row 1030103: row 2 of turret 10301 must be level 2 (key 1030102): levels run 1, "
             "2, 3 ... in file order",
             "C_Turret row 1030101: turret 10301 has no row of C_Weapon",
             "C_Turret row 1030101: turret 10301 is no member of weapon group 11",
             "C_Turret row 1030101: turret 10301 has no skill row 10301001 in C_Weapon_Skill",
             "C_Turret row 1030101: turret 10301 has no skill row 10301002 in C_Weapon_Skill",
             "C_Turret row 1030101: turret 10301 has no skill row 10301003 in C_Weapon_Skill",
             "C_Turret row 1030101: turret 10301 has no skill row 10301004 in C_Weapon_Skill"}},
        // Of the ids the game names, the fixture holds only the shotgun group, turret 10301, the poison buff
        // and item 1.
        BrokenCase{{"CodeNamedIds", contentchecks::CodeNamedIds},
                   {"C_Hero has no row 1, which the game names (the first hero of a new profile)",
                    "C_Weapon has no row 1, which the game names (the first weapon of a new profile)",
                    "C_Weapon has no row 7, which the game names (the weapon of the menu tutorial)",
                    "C_Weapon has no row 901, which the game names (AutoGunID)",
                    "C_Weapon has no row 911, which the game names (SkilBoomID)",
                    "C_WeaponGroup has no row 1, which the game names (HitAddPoisonBuff)",
                    "C_WeaponGroup has no row 11, which the game names (TurretWeaponGroupID)",
                    "C_Item has no row 2, which the game names (QuickBattleItemID)",
                    "C_Item has no row 201, which the game names (SilverKeyItemID)",
                    "C_Item has no row 202, which the game names (GoldKeyItemID)",
                    "C_Item has no row 211, which the game names (EquipSilverKeyItemID)",
                    "C_Item has no row 212, which the game names (EquipGoldKeyItemID)",
                    "C_Item has no row 300, which the game names (TurretUpgradeItemID)",
                    "C_Item has no row 311, which the game names (EquipCoinItemID)",
                    "C_Item has no row 321, which the game names (Activity_EquipBoltID)",
                    "C_Item has no row 322, which the game names (Activity_EquipHammerID)",
                    "C_Chest has no row 51, which the game names (the offline reward chests)",
                    "C_Chest has no row 52, which the game names (the offline reward chests)",
                    "C_Chest has no row 53, which the game names (the offline reward chests)",
                    "C_Achievment has no row 20001001, which the game names (DailyAchievmentAdvID)",
                    "C_Talk has no row 20, which the game names (ShowAutoWeaponTalkId, a group)",
                    "C_BattleTips has no row 100150, which the game names (the default tip group)"}},
        // Talk line 1101 names text 171002, which Languages lacks; tip 1001020 names text 180211, left empty.
        BrokenCase{{"Texts", contentchecks::Texts},
                   {"C_Talk row 1101: m_Desc = 171002 names no row of Languages",
                    "C_BattleTips row 1001020: m_Tips entry 1 = 180211 has an empty shown text (column 3) in "
                    "Languages"}},
        // Skill 102 has "null" for its icon; tip 1001020 climbs out of the resource folder.
        BrokenCase{{"ResourcePaths", contentchecks::ResourcePaths},
                   {"C_Hero_Skill row 102: m_IconName is \"null\", but this cell needs a resource",
                    "C_BattleTips row 1001020: m_Pic = \"../Tips/Tips_1001021\" is no well-formed relative "
                    "resource path"}},
        // The shotgun group names weapon 7; the fixture has no weapon rows.
        BrokenCase{{"Weapons", contentchecks::Weapons},
                   {"C_WeaponGroup row 10004: WeaponIDList = 7 names no row of C_Weapon"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.check.name); });

}  // namespace
