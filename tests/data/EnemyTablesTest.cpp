/*
 * Checks the enemy tables, the map tables and the building of random stage variants. Wave scripts
 * merge many rows into one record of stages, enemy groups and random lists have rows of varying
 * length, and idle maps split quoted cells into lists. The variant tests draw from weighted lists
 * that may name stages or other lists, and compare shared pointers with the stages of the script
 * table. Scripts and lists must therefore both be read before a variant is built, which the
 * RandomVariants fixture does in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"
#include "engine/core/Random.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

// Wave-script rows; the key packs script x 100000 + stage x 1000 + entry.
std::string Header(const std::string& key, const std::string& startType, const std::string& timeLimit,
                   const std::string& hpPercent) {
    // A header has entry 0 in its key and needs fewer cells than a spawn row. For key 100101000,
    // dividing by 100000 gives script 1001, and the remaining 1000 gives stage 1, entry 0.
    return Row(
        17, {{0, key}, {2, startType}, {3, "MapPrefab/Map1"}, {4, "null"}, {7, timeLimit}, {15, hpPercent}});
}

// Column 6 is the loot id, column 8 the enemy group, columns 12 and 13 the time range, column 17
// the buff list and column 18 the attack range.
std::string Spawn(const std::string& key, const std::string& group, const std::string& buffs = "0") {
    return Row(19, {{0, key}, {6, "77"}, {8, group}, {12, "1.5"}, {13, "3"}, {17, buffs}, {18, "4"}});
}

// Four rows become one record with two stages, stored under the script id and not under any row's
// own key. The second stage has only entry 3, so entry numbers need not follow on from each other.
TEST_F(TableTest, WaveScriptRowsMergeIntoStages) {
    WriteTable("DataTable/C_EnemyInfo", Header("100101000", "1", "90", "150") +
                                            Spawn("100101001", "5", "3101/3202") +
                                            Header("100102000", "0", "0", "100") + Spawn("100102003", "6"));
    tables.ReadEnemyInfoTable();
    const EnemyInfoData* script = DataTables::GetEnemyInfoData(1001);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->m_ID, 1001);
    ASSERT_EQ(script->enemyInfoData_Stages.size(), 2u);
    const EnemyInfoData_Stage& first = *script->enemyInfoData_Stages.at(1);
    EXPECT_EQ(first.m_StartType, 1);
    EXPECT_EQ(first.m_MapPrefab, "MapPrefab/Map1");
    EXPECT_EQ(first.m_ObstaclePrefab, "null");
    EXPECT_EQ(first.m_TimeLimit, 90);
    EXPECT_EQ(first.m_HpPercent, 150);
    // The header describes the stage and adds no spawn, so one element remains from two rows.
    ASSERT_EQ(first.enemyInfoDataElements.size(), 1u);
    const EnemyInfoDataElement& spawn = first.enemyInfoDataElements[0];
    EXPECT_EQ(spawn.m_EnemyGroupID, 5);
    EXPECT_FLOAT_EQ(spawn.m_AppearanceTimeRandMin, 1.5f);
    EXPECT_FLOAT_EQ(spawn.m_AppearanceTimeRandMax, 3);
    // The cell "3101/3202" is split at the slash.
    EXPECT_EQ(spawn.m_Buffs, (std::vector<int>{3101, 3202}));
    EXPECT_EQ(spawn.m_EnemyInfoAttackRange, 4);
    EXPECT_EQ(spawn.m_LootID, 77);
    const EnemyInfoData_Stage& second = *script->enemyInfoData_Stages.at(2);
    ASSERT_EQ(second.enemyInfoDataElements.size(), 1u);
    EXPECT_EQ(second.enemyInfoDataElements[0].m_EnemyGroupID, 6);
    // The default cell "0" gives a list holding one 0, not an empty list, so code that reads buffs
    // meets an id of 0.
    EXPECT_EQ(second.enemyInfoDataElements[0].m_Buffs, std::vector<int>{0});
    EXPECT_TRUE(log.errors.empty());  // rows of one script are no repeated keys
}

// A row counts as header only while its stage doesn't exist yet. The spawn creates stage 3 first,
// so the entry 0 row that follows is added as a second spawn, and its start type 1 is not taken
// over. It has 19 cells here because it is read as a spawn.
TEST_F(TableTest, SpawnBeforeItsHeaderTurnsTheHeaderIntoASpawn) {
    WriteTable("DataTable/C_EnemyInfo",
               Spawn("100103001", "5") + Row(19, {{0, "100103000"}, {2, "1"}, {8, "9"}}));
    tables.ReadEnemyInfoTable();
    const EnemyInfoData_Stage& stage = *DataTables::GetEnemyInfoData(1001)->enemyInfoData_Stages.at(3);
    EXPECT_EQ(stage.m_StartType, 0);
    ASSERT_EQ(stage.enemyInfoDataElements.size(), 2u);
    EXPECT_EQ(stage.enemyInfoDataElements[1].m_EnemyGroupID, 9);
}

// The stage is put into the script before the spawn's cells are read. The empty buff cell then
// fails the row, leaving script 1002 with a stage 1 without spawns, and reading stops before
// script 1003.
TEST_F(TableTest, FailingSpawnRowLeavesItsEmptyStageBehind) {
    WriteTable("DataTable/C_EnemyInfo", Spawn("100201001", "5", "") + Spawn("100301001", "5"));
    tables.ReadEnemyInfoTable();
    ASSERT_NE(DataTables::GetEnemyInfoData(1002), nullptr);
    EXPECT_TRUE(
        DataTables::GetEnemyInfoData(1002)->enemyInfoData_Stages.at(1)->enemyInfoDataElements.empty());
    EXPECT_EQ(DataTables::GetEnemyInfoData(1003), nullptr);
    // The two spaces after "The" are part of the expected message.
    EXPECT_EQ(log.errors.front(), "The  EnemyInfoTable.txt file could not be read:");
}

struct GroupCase {
    const char* name;
    std::string row;
    // An empty optional means that the reader must refuse the row, in which case chances and total
    // are not looked at.
    std::optional<std::vector<int>> ids;  // none: the row fails
    std::vector<int> chances;
    // The sum of the chances, which the reader stores with the group.
    int total;
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyGroups : public TableTest, public ::testing::WithParamInterface<GroupCase> {};

// Pairs of id and chance start at column 3. An id below 1 ends the list and needs no chance after
// it, as TerminatorAlone shows. Ten pairs fill columns 3 to 22 and need no end mark.
TEST_P(EnemyGroups, ReadPairsUntilAnIdBelowOne) {
    WriteTable("DataTable/C_EnemyGroup", GetParam().row);
    tables.ReadEnemyGroupTable();
    const EnemyGroupData* group = DataTables::GetEnemyGroupData(1);
    if (!GetParam().ids) {
        EXPECT_EQ(group, nullptr);
        EXPECT_EQ(log.errors.front(), "The EnemyGroupTable.txt file could not be read:");
        // Leaves before the checks below, which would go through a null group and an empty
        // optional.
        return;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_EnemyIdList, *GetParam().ids);
    EXPECT_EQ(group->m_EnemyIdChanceList, GetParam().chances);
    EXPECT_EQ(group->ChanceTotal, GetParam().total);
}

// Unterminated fails because after two pairs the reader looks for a third id in column 7, which
// isn't there. WeightsPastTheIntRange adds 1 to 2147483647, so the total no longer fits an int and
// the whole row is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnemyGroups,
    ::testing::Values(
        GroupCase{"Terminated", "1\tn\t1\t10\t50\t11\t30\t0\t0\r\n", std::vector<int>{10, 11}, {50, 30}, 80},
        GroupCase{"TerminatorAlone", "1\tn\t1\t10\t50\t-1\r\n", std::vector<int>{10}, {50}, 50},
        GroupCase{"AllTenPairs",
                  Row(23, {{0, "1"},  {3, "1"},  {4, "1"},  {5, "2"},  {6, "1"},  {7, "3"},   {8, "1"},
                           {9, "4"},  {10, "1"}, {11, "5"}, {12, "1"}, {13, "6"}, {14, "1"},  {15, "7"},
                           {16, "1"}, {17, "8"}, {18, "1"}, {19, "9"}, {20, "1"}, {21, "10"}, {22, "1"}}),
                  std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  10},
        GroupCase{"Unterminated", "1\tn\t1\t10\t50\t11\t30\r\n", std::nullopt, {}, 0},
        GroupCase{"WeightsPastTheIntRange", "1\tn\t1\t10\t2147483647\t11\t1\t0\t0\r\n", std::nullopt, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BossCase {
    const char* cell;
    std::optional<bool> boss;  // none: the row fails
    // The quotes make the spaces in the cell " 1 " visible in a failure message.
    friend void PrintTo(const BossCase& c, std::ostream* os) { *os << '\'' << c.cell << '\''; }
};

class BossFlags : public TableTest, public ::testing::WithParamInterface<BossCase> {};

// The flag is the cell read as an int and compared with 1, so 2 and -1 are not bosses. Spaces
// around a number are accepted, though text cells keep theirs, while 1.0 and true are no ints and
// fail the row.
TEST_P(BossFlags, AreTheIntegerOne) {
    WriteTable("DataTable/C_Enemy", Row(24, {{0, "3"}, {3, "EnemyPrefab/Zombie"}, {21, GetParam().cell}}));
    tables.ReadEnemyTable();
    const EnemyData* enemy = DataTables::GetEnemyData(3);
    // Asks whether the optional holds a value, not whether the value is true; the cases expecting
    // false go on to the checks below.
    if (!GetParam().boss) {
        EXPECT_EQ(enemy, nullptr);
        return;
    }
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->m_IsBoss, *GetParam().boss);
    EXPECT_EQ(enemy->m_Prefab, "EnemyPrefab/Zombie");
}

INSTANTIATE_TEST_SUITE_P(Cells, BossFlags,
                         ::testing::Values(BossCase{"1", true}, BossCase{" 1 ", true}, BossCase{"2", false},
                                           BossCase{"0", false}, BossCase{"-1", false},
                                           BossCase{"1.0", std::nullopt}, BossCase{"true", std::nullopt}));

// Columns 9 and 17 hold m_Value1 and m_Value9. Checking both ends of that run, and the last column
// of the row, would show a shift in between.
TEST_F(TableTest, EnemyBuffColumnsLandInTheirFields) {
    WriteTable("DataTable/C_EnemyBuff", Row(22, {{0, "100101"},
                                                 {2, "UI/Icon/Buff/Poison"},
                                                 {4, "900"},
                                                 {8, "999"},
                                                 {9, "0.5"},
                                                 {17, "9"},
                                                 {20, "EnemyPrefab/Effect/Poison"},
                                                 {21, "3"}}));
    tables.ReadEnemyBuffTable();
    const EnemyBuffData* buff = DataTables::GetEnemyBuffData(100101);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->m_Icon, "UI/Icon/Buff/Poison");
    EXPECT_FLOAT_EQ(buff->m_LifeTime, 900);
    EXPECT_EQ(buff->m_Type, 999);
    EXPECT_FLOAT_EQ(buff->m_Value1, 0.5f);
    EXPECT_FLOAT_EQ(buff->m_Value9, 9);
    EXPECT_EQ(buff->m_StartEffectPath, "EnemyPrefab/Effect/Poison");
    EXPECT_EQ(buff->m_RemoveCondition, 3);
}

// Quotes are removed inside a cell as well as around it, but the commas stay: two quoted presets
// become "1#1#0#0#0,2#1#1#0#0". The word null is again kept as text.
TEST_F(TableTest, MapPresetsLoseEveryDoubleQuote) {
    WriteTable("DataTable/C_Map", Row(25, {{0, "5001"},
                                           {2, "1001"},
                                           {5, "1"},
                                           {19, "120.5"},
                                           {22, "\"100,2000,50\""},
                                           {23, "\"1#1#0#0#0\",\"2#1#1#0#0\""},
                                           {24, "null"}}));
    tables.ReadMapTable();
    const MapData* map = DataTables::GetMapData(5001);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_EnemyInfoID, 1001);
    EXPECT_EQ(map->m_BossStateType, 1);
    EXPECT_FLOAT_EQ(map->m_ObstacleHPFix, 120.5f);
    EXPECT_EQ(map->m_TotalAttDefault, "100,2000,50");
    EXPECT_EQ(map->m_HeroDefault, "1#1#0#0#0,2#1#1#0#0");
    EXPECT_EQ(map->m_WeaponDefault, "null");
}

// Columns 9 and 10 lose their quotes and are split at the commas into ints, whereas the obstacle
// cell in column 4 also has a comma and stays one string.
TEST_F(TableTest, IdleMapListsAreUnquotedAndSplit) {
    WriteTable("DataTable/C_IdleMap", Row(30, {{0, "1"},
                                               {2, "5001"},
                                               {4, "MapPrefab/Obstacle/Car,MapPrefab/Obstacle/Box"},
                                               {6, "10"},
                                               {8, "12"},
                                               {9, "\"50,30,20\""},
                                               {10, "\"0,2,4\""},
                                               {12, "10"},
                                               {13, "0"},
                                               {16, "12"},
                                               {17, "2"},
                                               {18, "30"},
                                               {29, "8"}}));
    tables.ReadIdleMapTable();
    const IdleMapData* idle = DataTables::GetIdleMapData(1);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->m_ObstaclePrefab, "MapPrefab/Obstacle/Car,MapPrefab/Obstacle/Box");
    // Comes from columns 6 to 8. Column 7 was left out of the row and reads as 0, and that 0 is
    // kept, so the three lists stay aligned by position.
    EXPECT_EQ(idle->m_EnemyGroup, (std::vector<int>{10, 0, 12}));
    EXPECT_EQ(idle->m_EnemyChance, (std::vector<int>{50, 30, 20}));
    EXPECT_EQ(idle->m_EnemyLine, (std::vector<int>{0, 2, 4}));
    // Columns 12 to 17 alternate between enemy and area, so enemy 12 at index 2 goes with area 2
    // in the next list.
    EXPECT_EQ(idle->m_EnemyDefaltList, (std::vector<int>{10, 0, 12}));
    EXPECT_EQ(idle->m_EnemyDefaltAreaList, (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(idle->m_KillNumMax, 30);
    EXPECT_EQ(idle->m_ClickTalkID, 8);
}

// Random variants draw from script 1001 (stages 1 to 3) through these lists.
class RandomVariants : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Headers alone are enough, as these tests are about which stages are chosen and not about
        // their spawns.
        WriteTable("DataTable/C_EnemyInfo", Header("100101000", "1", "0", "100") +
                                                Header("100102000", "1", "0", "100") +
                                                Header("100103000", "1", "0", "100"));
        // A row holds its id, a note and the number wanted, then triples of kind, id and weight
        // until a -1. Kind 0 names a stage as script x 100 + stage, so 100102 is stage 2 of script
        // 1001; kind 1 names another list.
        WriteTable("DataTable/C_RandomInfo",
                   // 1: two of three, the third never drawn; 2: more wanted than there are.
                   "1\tn\t2\t0\t100101\t1\t0\t100102\t1\t0\t100103\t0\t-1\r\n"
                   "2\tn\t5\t0\t100101\t1\t0\t100102\t1\t0\t100103\t0\t-1\r\n"
                   // 3: a stage, then inner list 4 with the other two stages.
                   "3\tn\t3\t0\t100101\t1\t1\t4\t1\t-1\r\n"
                   "4\tn\t3\t0\t100102\t1\t0\t100103\t1\t-1\r\n"
                   // 5: leads back into itself; 6: names a stage that does not exist.
                   "5\tn\t5\t1\t5\t1\t0\t100101\t1\t-1\r\n"
                   "6\tn\t5\t0\t100109\t1\t0\t100102\t1\t-1\r\n"
                   "7\tn\t0\t0\t100101\t1\t-1\r\n"
                   // 8: a stage, then itself; 9 and 10 name each other, 10 adding a stage.
                   "8\tn\t5\t0\t100101\t1\t1\t8\t1\t-1\r\n"
                   "9\tn\t5\t1\t10\t1\t-1\r\n"
                   "10\tn\t5\t0\t100102\t1\t1\t9\t1\t-1\r\n");
        tables.ReadEnemyInfoTable();
        tables.ReadRandomInfoTable();
        // The tests count log lines from zero, so SetUp must not leave any behind; a fatal failure
        // here also keeps the test body from running.
        ASSERT_TRUE(log.errors.empty());
    }
    // Returns the pointer held by the script table, so comparing with it checks for the very same
    // stage and not for an equal copy.
    static std::shared_ptr<EnemyInfoData_Stage> Stage(int number) {
        return DataTables::GetEnemyInfoData(1001)->enemyInfoData_Stages.at(number);
    }
    // Flattens a variant in key order and checks on the way that its keys run 1, 2, 3 and so on
    // without gaps, whatever numbers the stages had in their script.
    static std::vector<std::shared_ptr<EnemyInfoData_Stage>> Stages(const EnemyInfoData& variant) {
        std::vector<std::shared_ptr<EnemyInfoData_Stage>> stages;
        int key = 1;
        for (const auto& [number, stage] : variant.enemyInfoData_Stages) {
            EXPECT_EQ(number, key++);
            stages.push_back(stage);
        }
        return stages;
    }
};

// List 1 wants two of three stages, and the third has weight 0. Two entries that form a set of two
// can't be a repeat, so stages 1 and 2 are the one valid result for every seed, in either order.
TEST_F(RandomVariants, DrawWithoutRepetitionAndNeverAZeroWeight) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes a failing draw repeatable; the message below names it.
        engine::Random::InitState(seed);
        std::shared_ptr<EnemyInfoData> variant = DataTables::CreatEnemyInfoDataByRandomInfo(1);
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->m_ID, 1);
        auto stages = Stages(*variant);
        ASSERT_EQ(stages.size(), 2u);
        std::set<std::shared_ptr<EnemyInfoData_Stage>> drawn(stages.begin(), stages.end());
        EXPECT_EQ(drawn, (std::set<std::shared_ptr<EnemyInfoData_Stage>>{Stage(1), Stage(2)}))
            << "seed " << seed;
    }
    EXPECT_EQ(DataTables::EnemyInfoTable->count(1), 0u);  // variants stay out of the table
}

// A list whose result doesn't depend on chance, because it wants more than it holds or wants
// nothing.
struct VariantCase {
    const char* name;
    int list;
    std::vector<int> stages;  // stage numbers of script 1001, in variant order
    // The number of error lines that building the variant may add.
    size_t reports;
    friend void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }
};

class FixedVariants : public RandomVariants, public ::testing::WithParamInterface<VariantCase> {};

// The variant refers to the table's own stages, so changing a stage through a variant also changes
// it for the script.
TEST_P(FixedVariants, ShareTheScriptsStagesInOrder) {
    std::shared_ptr<EnemyInfoData> variant = DataTables::CreatEnemyInfoDataByRandomInfo(GetParam().list);
    ASSERT_NE(variant, nullptr);
    std::vector<std::shared_ptr<EnemyInfoData_Stage>> expected;
    for (int number : GetParam().stages) expected.push_back(Stage(number));
    EXPECT_EQ(Stages(*variant), expected);
    EXPECT_EQ(log.errors.size(), GetParam().reports);
}

// TakesAllInColumnOrder includes stage 3 despite its weight of 0, since weights matter only when
// there is something to choose. CycleStops skips the entry that leads back to list 5, reports it
// once and still adds stage 1. NothingToDraw gives an empty variant without a report.
INSTANTIATE_TEST_SUITE_P(Lists, FixedVariants,
                         ::testing::Values(VariantCase{"TakesAllInColumnOrder", 2, {1, 2, 3}, 0},
                                           VariantCase{"NestedListAtItsPlace", 3, {1, 2, 3}, 0},
                                           VariantCase{"CycleStops", 5, {1}, 1},
                                           VariantCase{"MissingStageSkipped", 6, {2}, 1},
                                           VariantCase{"NothingToDraw", 7, {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is checked when a call begins, not for each stage added. With 101 stages held, list 2
// still adds all three and ends at 104; with 102 held it adds none.
TEST_F(RandomVariants, StopGrowingPast101Stages) {
    for (size_t held : {101u, 102u}) {
        std::map<int, std::shared_ptr<EnemyInfoData_Stage>> stages;
        for (size_t k = 1; k <= held; ++k) stages[int(k)] = Stage(1);
        // This overload adds to the caller's map and numbers new stages on from those already
        // there, so list 2 fills keys 102 to 104.
        DataTables::CreatEnemyInfoDataByRandomInfo(*DataTables::GetRandomInfoData(2), stages);
        EXPECT_EQ(stages.size(), held == 101 ? 104u : 102u);
        if (held == 101) {
            EXPECT_EQ(stages.at(104), Stage(3));
        }
    }
}

// A list that adds a stage before it names itself again keeps growing, one stage per call, until
// the call that finds 102 stages collected; every stage is the one it adds.
TEST_F(RandomVariants, ListsThatAddBeforeNamingThemselvesGrowPastTheLimit) {
    struct Case {
        int list;
        int stage;
    };
    // List 8 adds stage 1 and then calls itself; the call that finds 101 stages adds one more, and
    // the next finds 102 and returns. List 9 adds nothing itself, but list 10 adds stage 2 on
    // every round.
    for (Case c : {Case{8, 1}, Case{9, 2}}) {
        std::shared_ptr<EnemyInfoData> variant = DataTables::CreatEnemyInfoDataByRandomInfo(c.list);
        ASSERT_NE(variant, nullptr);
        auto stages = Stages(*variant);
        EXPECT_EQ(stages.size(), 102u) << "list " << c.list;
        EXPECT_EQ(std::count(stages.begin(), stages.end(), Stage(c.stage)), 102) << "list " << c.list;
    }
    // Reaching the limit is silent, unlike the cycle in list 5, which is reported because it comes
    // back to itself before adding a stage.
    EXPECT_TRUE(log.errors.empty());
}

// The weights of row 2 add up to 2147483648, one past the int range, so the reader stops there and
// keeps row 1.
TEST_F(RandomVariants, WeightsPastTheIntRangeAreRefusedAsTheyAreRead) {
    WriteTable("DataTable/C_RandomInfo",
               "1\tn\t1\t0\t100101\t5\t-1\r\n"
               "2\tn\t1\t0\t100101\t2147483647\t0\t100102\t1\t-1\r\n");
    tables.ReadRandomInfoTable();
    EXPECT_NE(DataTables::GetRandomInfoData(1), nullptr);
    // SetUp had read a list 2 as well, so this also shows that reading again replaces the old
    // table instead of adding to it.
    EXPECT_EQ(DataTables::GetRandomInfoData(2), nullptr);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(log.errors.front(), "The RandomInfo.txt file could not be read:");
}

// A list built in code skips the reader's check of the weight sum, so the draw has to cope with a
// total past the int range by itself.
TEST_F(RandomVariants, ListBuiltInCodeDrawsWithWeightsPastTheIntRange) {
    RandomInfoData list;
    // One wanted out of two forces a real draw; wanting more than two would take both without
    // using the weights.
    list.m_RandomNum = 1;
    list.randomInfoElements = {RandomInfoElement(0, 100101, 2147483647),
                               RandomInfoElement(0, 100102, 2147483647)};
    std::map<int, std::shared_ptr<EnemyInfoData_Stage>> stages;
    engine::Random::InitState(5);
    DataTables::CreatEnemyInfoDataByRandomInfo(list, stages);
    // The total passed to the draw stops at the int range, inside the first weight.
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages.at(1), Stage(1));
}

// Eight levels of ten elements, each naming the next level; the last level names only stages that
// do not exist. Nothing can be added, so nothing below the first level is drawn.
TEST_F(RandomVariants, NestedListsThatCanAddNothingAreNotDrawn) {
    std::string rows;
    for (int level = 0; level < 8; ++level) {
        std::string row = std::to_string(10 + level) + "\tn\t11";  // more wanted than held: take all ten
        // Ten triples fill the row up to its last column, so no -1 is needed to end it.
        for (int k = 0; k < 10; ++k)
            row += level < 7 ? "\t1\t" + std::to_string(11 + level) + "\t1" : "\t0\t100109\t1";
        rows += row + "\r\n";
    }
    WriteTable("DataTable/C_RandomInfo", rows);
    tables.ReadRandomInfoTable();
    ASSERT_TRUE(log.errors.empty());
    std::shared_ptr<EnemyInfoData> variant = DataTables::CreatEnemyInfoDataByRandomInfo(10);
    ASSERT_NE(variant, nullptr);
    EXPECT_TRUE(variant->enemyInfoData_Stages.empty());
    // One line for each of the ten elements of list 10, all naming list 11, and none from deeper
    // levels. Following every element instead would reach the last level 10 to the power of 7
    // times, ten million visits.
    EXPECT_EQ(log.errors, std::vector<std::string>(10, "RandomInfoID = 11, adds no stage."));
}

// A chain of 10,000 lists, each naming the next, the last a stage: the nesting stops at 500 lists.
TEST_F(RandomVariants, DeepChainOfListsStopsWithOneError) {
    std::string rows;
    // Ids run from 100 to 10099. Each list wants two but holds one element, so it is taken without
    // a draw, and only the last list names a stage.
    for (int id = 100; id < 10100; ++id)
        rows += std::to_string(id) + "\tn\t2" +
                (id < 10099 ? "\t1\t" + std::to_string(id + 1) : std::string("\t0\t100101")) + "\t1\t-1\r\n";
    WriteTable("DataTable/C_RandomInfo", rows);
    tables.ReadRandomInfoTable();
    ASSERT_TRUE(log.errors.empty());
    std::shared_ptr<EnemyInfoData> variant = DataTables::CreatEnemyInfoDataByRandomInfo(100);
    ASSERT_NE(variant, nullptr);
    EXPECT_TRUE(variant->enemyInfoData_Stages.empty());
    // Lists 100 to 599 are the 500 that may nest, so 600 is the first one refused. The outer lists
    // add no lines of their own as the calls return.
    EXPECT_EQ(log.errors, std::vector<std::string>{"RandomInfoID = 600, nests too deep."});
}

// An unknown or negative list id gives a null pointer, which differs from a known list with
// nothing to draw: that one gives a variant without stages.
TEST_F(RandomVariants, UnknownListGivesNone) {
    EXPECT_EQ(DataTables::CreatEnemyInfoDataByRandomInfo(99), nullptr);
    EXPECT_EQ(DataTables::CreatEnemyInfoDataByRandomInfo(-1), nullptr);
}

}  // namespace
