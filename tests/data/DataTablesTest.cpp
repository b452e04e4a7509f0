/*
 * Checks how DataTables turns stored texts into its static tables, and what it logs when a text or
 * row is bad. Each test stores a text, calls a Read method on the fixture's tables object, then
 * inspects the static optional table, the Get lookups and log.errors. A failure that stops a table
 * logs two lines, its own message and then the detail, while a repeated key logs one. The tables
 * are static and outlive the reading object, so the tests count on starting with none read. The
 * last test runs the loading coroutine frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"
#include "engine/core/World.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

// Resource path of the chest table. A repeated key is reported under this path, while a stopped
// table is reported under the file name in ChestFailure.
const std::string ChestPath = "DataTable/C_Chest";
// First of the two lines logged when the chest table stops; the second holds the detail and
// differs from case to case.
const std::string ChestFailure = "The Chest.txt file could not be read:";

// Chest rows: key, note, name id, icon, two loot ids.
std::string ChestRow(const std::string& key, const std::string& icon = "UI/Icon/Chest") {
    // The row comes without a line end, so each caller adds the one it wants to test. Its six
    // cells are columns 0 to 5, and a row with one cell fewer stops the table.
    return key + "\tnote\t900\t" + icon + "\t1\t2";
}

// One text built from chest rows 5 and 6, varied only in how the rows end.
struct RowEndCase {
    const char* name;
    std::string text;
    std::vector<int> found;  // keys among 5 and 6 that are read
    // GoogleTest finds this friend through the argument's type and prints the case name; without
    // it a failure would show the raw bytes of the struct.
    friend void PrintTo(const RowEndCase& c, std::ostream* os) { *os << c.name; }
};

class RowEnds : public TableTest, public ::testing::WithParamInterface<RowEndCase> {};

// A carriage return is what completes a row, and a line feed right after it belongs to the same
// end. Text after the last carriage return is dropped without a report, so a table text must end
// its last row too.
TEST_P(RowEnds, OnlyRowsEndedByCrOrCrLfAreRead) {
    WriteTable(ChestPath, GetParam().text);
    tables.ReadChestTable();
    // The optional tells "read" from "unread", not "has rows": LfOnlyIsOnePiece gives a table that
    // is present but empty.
    ASSERT_TRUE(DataTables::ChestTable.has_value());  // read, even when no row came out
    std::vector<int> found;
    // Keys are probed in ascending order, so found can be compared directly with the expected
    // vector.
    for (int key : {5, 6})
        if (DataTables::GetChestData(key)) found.push_back(key);
    EXPECT_EQ(found, GetParam().found);
    // Dropping an unended last row is not an error, so even the cases that lose rows must leave
    // the log empty.
    EXPECT_TRUE(log.errors.empty());
}

// LastRowUnended loses row 6 because nothing ends it. LfOnlyIsOnePiece has no carriage return at
// all, so the whole text is a single unended piece and neither key is read. MixedEnds shows that
// the end is decided row by row, not once for the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, RowEnds,
    ::testing::Values(RowEndCase{"CrLf", ChestRow("5") + "\r\n" + ChestRow("6") + "\r\n", {5, 6}},
                      RowEndCase{"LastRowUnended", ChestRow("5") + "\r\n" + ChestRow("6"), {5}},
                      RowEndCase{"CrAlone", ChestRow("5") + "\r" + ChestRow("6") + "\r", {5, 6}},
                      RowEndCase{"MixedEnds", ChestRow("5") + "\r" + ChestRow("6") + "\r\n", {5, 6}},
                      RowEndCase{"LfOnlyIsOnePiece", ChestRow("5") + "\n" + ChestRow("6") + "\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows are not split at a bare line feed: the cell "two\nlines" stays whole, and the row goes on
// to its loot ids and ends at the carriage return and line feed.
TEST_F(TableTest, LoneLineFeedStaysInsideItsCell) {
    WriteTable(ChestPath, ChestRow("5", "two\nlines") + "\r\n");
    tables.ReadChestTable();
    ASSERT_NE(DataTables::GetChestData(5), nullptr);
    EXPECT_EQ(DataTables::GetChestData(5)->m_Icon, "two\nlines");
}

// An empty text differs from a text without complete rows: here the optional stays unset, whereas
// LfOnlyIsOnePiece sets it. It also differs from the EmptyFile case of BadResources, where the
// stored resource itself has no bytes and the failure is logged.
TEST_F(TableTest, EmptyTextLeavesTheTableUnreadWithoutReport) {
    WriteTable(ChestPath, "");
    tables.ReadChestTable();
    EXPECT_FALSE(DataTables::ChestTable.has_value());
    EXPECT_EQ(DataTables::GetChestData(5), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

// The languages table treats an empty text differently from the chest table: it is reported, as a
// single line that names the path, not as the usual pair of message and detail.
TEST_F(TableTest, EmptyLanguagesTextIsReported) {
    WriteTable("DataTable/Languages", "");
    tables.ReadLanguagesTable();
    EXPECT_FALSE(DataTables::LanguagesTable.has_value());
    EXPECT_EQ(log.errors, std::vector<std::string>{"ERROR : file DataTable/Languages can't be found"});
}

// A chest resource that can't be turned into table text. When present is false nothing is written
// and bytes is not used.
struct BadResourceCase {
    const char* name;
    bool present;
    std::string bytes;
    friend void PrintTo(const BadResourceCase& c, std::ostream* os) { *os << c.name; }
};

class BadResources : public TableTest, public ::testing::WithParamInterface<BadResourceCase> {};

TEST_P(BadResources, AreReportedAndLeaveTheTableUnread) {
    // WriteResource stores the bytes as given, which lets a case hold content that WriteTable
    // would not produce.
    if (GetParam().present) WriteResource(ChestPath, GetParam().bytes);
    tables.ReadChestTable();
    // The failure comes before any row is read, so the optional stays unset; a broken row, in
    // contrast, leaves a table with the rows above it.
    EXPECT_FALSE(DataTables::ChestTable.has_value());
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], ChestFailure);
    // The detail depends on which step failed, so the test asks only that there is one.
    EXPECT_FALSE(log.errors[1].empty());
}

// NotBase64 stores plain table text without encoding it. NotWholeBlocks uses 20 letters of the
// Base64 alphabet, which stand for 15 bytes, so it gets past the alphabet and fails on its length.
INSTANTIATE_TEST_SUITE_P(Resources, BadResources,
                         ::testing::Values(BadResourceCase{"Missing", false, ""},
                                           BadResourceCase{"EmptyFile", true, ""},
                                           BadResourceCase{"NotBase64", true, "5\tnote\t900\r\n"},
                                           BadResourceCase{"NotWholeBlocks", true, "AAAAAAAAAAAAAAAAAAAA"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenRowCase {
    const char* name;
    // The row is given without its end, which the test adds. In Blank it is the empty string,
    // which still counts as a row with one empty cell and so fails at column 0.
    std::string badRow;
    std::string detail;  // the second line: where in the text the row broke
    friend void PrintTo(const BrokenRowCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenRows : public TableTest, public ::testing::WithParamInterface<BrokenRowCase> {};

// Details count lines from 1 and columns from 0. TooFewCells has five cells, columns 0 to 4, so
// column 5 is the one reported missing. IntOutOfRange uses 2147483648, one more than a 32-bit int
// can hold, and gets the same wording as text that is no number.
TEST_P(BrokenRows, StopTheTableThereAndKeepTheRowsAbove) {
    // The broken row sits between two good ones, so the checks below can tell stopping from
    // skipping: key 5 must be there and key 6 must not.
    WriteTable(ChestPath, ChestRow("5") + "\r\n" + GetParam().badRow + "\r\n" + ChestRow("6") + "\r\n");
    tables.ReadChestTable();
    ASSERT_TRUE(DataTables::ChestTable.has_value());
    EXPECT_NE(DataTables::GetChestData(5), nullptr);
    EXPECT_EQ(DataTables::GetChestData(6), nullptr);
    // Two lines for one failure; a second broken row would add nothing, since reading has already
    // stopped.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], ChestFailure);
    EXPECT_EQ(log.errors[1], GetParam().detail);
}

// The broken row is the second line of the text.
INSTANTIATE_TEST_SUITE_P(Rows, BrokenRows,
                         ::testing::Values(BrokenRowCase{"Blank", "", "line 2, column 0: '' is not an int"},
                                           BrokenRowCase{"TooFewCells", "7\tnote\t900\tUI/Icon/Chest\t1",
                                                         "line 2 has 5 cells; column 5 is missing"},
                                           BrokenRowCase{"KeyNotAnInt", "7.0\tnote\t900\tUI/Icon/Chest\t1\t2",
                                                         "line 2, column 0: '7.0' is not an int"},
                                           BrokenRowCase{"IntOutOfRange",
                                                         "7\tnote\t2147483648\tUI/Icon/Chest\t1\t2",
                                                         "line 2, column 2: '2147483648' is not an int"},
                                           BrokenRowCase{"EmptyIntCell", "7\tnote\t\tUI/Icon/Chest\t1\t2",
                                                         "line 2, column 2: '' is not an int"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Describes one table for the short-row test, so that a single test body can serve every reader
// listed below.
struct ShortRowCase {
    const char* name;
    std::string path;
    size_t cells;  // the table's row length
    // A pointer to a member function; the test calls it on the fixture's tables object with the .*
    // operator.
    void (DataTables::*read)();
    // The message is given in full because it can't be derived from the path:
    // DataTable/C_RandomItemGroup, for example, is reported as LootRandom.txt.
    std::string failure;
    friend void PrintTo(const ShortRowCase& c, std::ostream* os) { *os << c.name; }
};

class ShortRows : public TableTest, public ::testing::WithParamInterface<ShortRowCase> {};

// The middle row has one cell fewer than the table needs, so its last column is missing. Row is
// joined without separators because, unlike ChestRow, it supplies the row end itself.
TEST_P(ShortRows, StopTheTable) {
    const ShortRowCase& c = GetParam();
    WriteTable(c.path,
               Row(c.cells, {{0, "101"}}) + Row(c.cells - 1, {{0, "102"}}) + Row(c.cells, {{0, "103"}}));
    (tables.*c.read)();
    // One failure makes two lines. A reader that accepted the short row would leave the log empty
    // and fail here.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], c.failure);
}

// A table with a fixed row length belongs in this list, with the smallest number of cells its
// reader accepts: 6 for Chest means that 5 cells must fail. EnemyGroup, EnemyInfo and RandomInfo
// rows vary in length, so one number can't describe them; EnemyTablesTest.cpp covers them.
INSTANTIATE_TEST_SUITE_P(
    Tables, ShortRows,
    ::testing::Values(
        ShortRowCase{"Weapon", "DataTable/C_Weapon", 77, &DataTables::ReadWeaponTable,
                     "The Weapon.txt file could not be read:"},
        ShortRowCase{"WeaponSkill", "DataTable/C_Weapon_Skill", 26, &DataTables::ReadWeaponSkillTable,
                     "The WeaponSkill.txt file could not be read:"},
        ShortRowCase{"WeaponGroup", "DataTable/C_WeaponGroup", 23, &DataTables::ReadWeaponGroupTable,
                     "The WeaponGroup.txt file could not be read:"},
        ShortRowCase{"Turret", "DataTable/C_Turret", 8, &DataTables::ReadTurretTable,
                     "The Turret.txt file could not be read:"},
        ShortRowCase{"Hero", "DataTable/C_Hero", 24, &DataTables::ReadHeroTable,
                     "The Hero.txt file could not be read:"},
        ShortRowCase{"HeroLevel", "DataTable/C_HeroLevel", 13, &DataTables::ReadHeroLevelTable,
                     "The EnemyLevel.txt file could not be read:"},
        ShortRowCase{"RankInfo", "DataTable/C_RankInfo", 21, &DataTables::ReadRankInfoTable,
                     "The RankInfo.txt file could not be read:"},
        ShortRowCase{"HeroItem", "DataTable/C_Hero_Item", 55, &DataTables::ReadHeroItemTable,
                     "The HeroItem.txt file could not be read:"},
        ShortRowCase{"HeroSkill", "DataTable/C_Hero_Skill", 30, &DataTables::ReadHeroSkillTable,
                     "The HeroSkill.txt file could not be read:"},
        ShortRowCase{"HeroBuff", "DataTable/C_Hero_Buff", 26, &DataTables::ReadHeroBuffTable,
                     "The HeroBuff.txt file could not be read:"},
        ShortRowCase{"TeamLevel", "DataTable/C_TeamLevel", 10, &DataTables::ReadTeamLevelTable,
                     "The TeamLevel.txt file could not be read:"},
        ShortRowCase{"Languages", "DataTable/Languages", 10, &DataTables::ReadLanguagesTable,
                     "The Languages.txt file could not be read:"},
        ShortRowCase{"Talk", "DataTable/C_Talk", 9, &DataTables::ReadTalkTable,
                     "The Talk.txt file could not be read:"},
        ShortRowCase{"BattleTips", "DataTable/C_BattleTips", 9, &DataTables::ReadBattleTipsTable,
                     "The BattleTips.txt file could not be read:"},
        ShortRowCase{"Enemy", "DataTable/C_Enemy", 24, &DataTables::ReadEnemyTable,
                     "The Enemy.txt file could not be read:"},
        ShortRowCase{"EnemyBuff", "DataTable/C_EnemyBuff", 22, &DataTables::ReadEnemyBuffTable,
                     "The EnemyBuff.txt file could not be read:"},
        ShortRowCase{"Map", "DataTable/C_Map", 25, &DataTables::ReadMapTable,
                     "The Map.txt file could not be read:"},
        ShortRowCase{"IdleMap", "DataTable/C_IdleMap", 30, &DataTables::ReadIdleMapTable,
                     "The IdleMap.txt file could not be read:"},
        ShortRowCase{"Chest", "DataTable/C_Chest", 6, &DataTables::ReadChestTable,
                     "The Chest.txt file could not be read:"},
        ShortRowCase{"GiftCode", "DataTable/C_GiftCode", 7, &DataTables::ReadGiftCodeTable,
                     "The GiftCode.txt file could not be read:"},
        ShortRowCase{"LootRandom", "DataTable/C_RandomItemGroup", 33, &DataTables::ReadLootRandomTable,
                     "The LootRandom.txt file could not be read:"},
        ShortRowCase{"Item", "DataTable/C_Item", 11, &DataTables::ReadItemTable,
                     "The Item.txt file could not be read:"},
        ShortRowCase{"Achievment", "DataTable/C_Achievment", 15, &DataTables::ReadAchievmentTable,
                     "The Achievment.txt file could not be read:"},
        ShortRowCase{"BattleActivityInfo", "DataTable/C_BattleActiveInfo", 21,
                     &DataTables::ReadBattleActivityInfoTable,
                     "The BattleActivityInfo.txt file could not be read:"},
        ShortRowCase{"ActivityShop", "DataTable/C_ActivityShop", 11, &DataTables::ReadActivityShopTable,
                     "The ActivityShop.txt file could not be read:"},
        ShortRowCase{"TurretActivityInfo", "DataTable/C_TurretActivityInfo", 8,
                     &DataTables::ReadTurretActivityInfoTable,
                     "The TurretActivityInfo.txt file could not be read:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 5 has nine cells, three more than the table needs, and is read without a report. Spaces
// around a text cell are kept, and the word null is ordinary text, not a missing value.
TEST_F(TableTest, ExtraCellsAreIgnoredAndTextIsTakenExactly) {
    WriteTable(ChestPath, "5\tnote\t900\t null \t1\t2\textra\t\t\r\n" + ChestRow("6", "null") + "\r\n");
    tables.ReadChestTable();
    ASSERT_NE(DataTables::GetChestData(5), nullptr);
    EXPECT_EQ(DataTables::GetChestData(5)->m_Icon, " null ");
    // Column 5 is still read from its own place, although further cells follow it.
    EXPECT_EQ(DataTables::GetChestData(5)->m_AdditionnalLootGroupID, 2);
    EXPECT_EQ(DataTables::GetChestData(6)->m_Icon, "null");
    EXPECT_TRUE(log.errors.empty());
}

// Unlike a broken row, a repeated key doesn't stop the table; the later row replaces the earlier
// one and one line names the path and the key.
TEST_F(TableTest, RepeatedKeyIsReportedOnceAndTheLaterRowWins) {
    WriteTable(ChestPath, ChestRow("5", "first") + "\r\n" + ChestRow("5", "second") + "\r\n");
    tables.ReadChestTable();
    ASSERT_NE(DataTables::GetChestData(5), nullptr);
    EXPECT_EQ(DataTables::GetChestData(5)->m_Icon, "second");
    EXPECT_EQ(log.errors, std::vector<std::string>{"DataTable/C_Chest already has a key = 5"});
}

// The sign is checked by the lookup, not by the reader. Code that walks a table directly can
// therefore meet negative keys that the chest lookup refuses.
TEST_F(TableTest, NegativeIdsAreNeverFoundExceptByTheLanguagesLookup) {
    WriteTable(ChestPath, ChestRow("-1") + "\r\n");
    WriteTable("DataTable/Languages",
               Row(10, {{0, "-1"}, {3, "minus one"}}) + Row(10, {{0, "4"}, {3, "four"}}));
    tables.ReadChestTable();
    tables.ReadLanguagesTable();
    EXPECT_EQ(DataTables::ChestTable->count(-1), 1u);  // stored...
    EXPECT_EQ(DataTables::GetChestData(-1), nullptr);  // ...but never handed out
    ASSERT_NE(DataTables::_GetLanguageData(-1), nullptr);
    EXPECT_EQ(DataTables::_GetLanguageData(-1)->m_zhHans, "minus one");
    // A negative id gets no special treatment here: -2 gives none because no such row exists.
    EXPECT_EQ(DataTables::_GetLanguageData(-2), nullptr);
}

// Callers may ask before loading has reached a table, so a lookup must cope with an unset
// optional. The id is 1 because a negative one could give none for its sign alone and would prove
// nothing.
TEST_F(TableTest, EveryLookupAnswersNoneBeforeItsTableIsRead) {
    EXPECT_EQ(DataTables::_GetLanguageData(1), nullptr);
    EXPECT_EQ(DataTables::GetHeroLevelData(1), nullptr);
    EXPECT_EQ(DataTables::GetRankInfoData(1), nullptr);
    EXPECT_EQ(DataTables::GetChestData(1), nullptr);
    EXPECT_EQ(DataTables::GetGiftCodeData(1), nullptr);
    EXPECT_EQ(DataTables::GetLootRandomData(1), nullptr);
    EXPECT_EQ(DataTables::GetTeamLevelData(1), nullptr);
    EXPECT_EQ(DataTables::GetAchievmentData(1), nullptr);
    EXPECT_EQ(DataTables::GetItemData(1), nullptr);
    EXPECT_EQ(DataTables::GetTechData(1), nullptr);
    EXPECT_EQ(DataTables::GetEnemyGroupData(1), nullptr);
    EXPECT_EQ(DataTables::GetEnemyInfoData(1), nullptr);
    EXPECT_EQ(DataTables::GetRandomInfoData(1), nullptr);
    EXPECT_EQ(DataTables::GetMapData(1), nullptr);
    EXPECT_EQ(DataTables::GetIdleMapData(1), nullptr);
    EXPECT_EQ(DataTables::GetEnemyData(1), nullptr);
    EXPECT_EQ(DataTables::GetEnemyBuffData(1), nullptr);
    EXPECT_EQ(DataTables::GetBattleActivityMainData(1), nullptr);
    EXPECT_EQ(DataTables::GetBattleActivityInfoData(1), nullptr);
    EXPECT_EQ(DataTables::GetBattleTipsData(1), nullptr);
    EXPECT_EQ(DataTables::GetActivityShopData(1), nullptr);
    EXPECT_EQ(DataTables::GetTurretActivityInfoData(1), nullptr);
    EXPECT_EQ(DataTables::GetWeaponData(1), nullptr);
    EXPECT_EQ(DataTables::GetWeaponSkillData(1), nullptr);
    EXPECT_EQ(DataTables::GetWeaponGroupData(1), nullptr);
    EXPECT_EQ(DataTables::GetTurretData(1), nullptr);
    EXPECT_EQ(DataTables::GetHeroData(1), nullptr);
    EXPECT_EQ(DataTables::GetHeroItemData(1), nullptr);
    EXPECT_EQ(DataTables::GetHeroSkillData(1), nullptr);
    EXPECT_EQ(DataTables::GetHeroBuffData(1), nullptr);
    EXPECT_EQ(DataTables::GetTalkData(1), nullptr);
}

// The loading order with each table's own failure message, as the design lists them.
const std::vector<std::string> FailureMessagesInLoadingOrder = {
    "The Languages.txt file could not be read:",
    "The EnemyLevel.txt file could not be read:",
    "The RankInfo.txt file could not be read:",
    "The DefaltValue.txt file could not be read:",
    "The Chest.txt file could not be read:",
    "The GiftCode.txt file could not be read:",
    "The LootRandom.txt file could not be read:",
    "The TeamLevel.txt file could not be read:",
    "The Achievment.txt file could not be read:",
    "The Item.txt file could not be read:",
    "The Tech.txt file could not be read:",
    "The EnemyGroupTable.txt file could not be read:",
    "The  EnemyInfoTable.txt file could not be read:",
    "The RandomInfo.txt file could not be read:",
    "The Map.txt file could not be read:",
    "The IdleMap.txt file could not be read:",
    "The Enemy.txt file could not be read:",
    "The EnemyBuff.txt file could not be read:",
    "The BattleActivityMain.txt file could not be read:",
    "The BattleActivityInfo.txt file could not be read:",
    "The BattleTips.txt file could not be read:",
    "The ActivityShop.txt file could not be read:",
    "The TurretActivityInfo.txt file could not be read:",
    "The Weapon.txt file could not be read:",
    "The WeaponSkill.txt file could not be read:",
    "The WeaponGroup.txt file could not be read:",
    "The Turret.txt file could not be read:",
    "The Hero.txt file could not be read:",
    "The HeroItem.txt file could not be read:",
    "The HeroSkill.txt file could not be read:",
    "The HeroBuff.txt file could not be read:",
    "The Talk.txt file could not be read:",
};

// An empty component that only hosts the coroutine, so loading runs on a component other than the
// loader itself.
struct Manager : engine::Behaviour {};

// Every read fails and logs two lines, so the log length shows how many tables were tried and the
// first line of each pair shows which. It also shows that a failed table doesn't hold up the next
// one.
TEST_F(TableTest, LoadingReadsOneTablePerFrameInOrderAndFinishesWhateverFailed) {
    // No resource exists at all: every table fails to fetch, which shows when each one is read.
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Object* object = world.CreateObject("DataManager");
    auto* loader = object->AddComponent<DataTables>();
    auto* manager = object->AddComponent<Manager>();
    // StartCoroutine runs Init up to its first wait, so the first table is read here, before any
    // Step.
    manager->StartCoroutine(loader->Init());

    std::vector<std::string> messages;
    for (int frame = 0; frame < DataTables::TableCount; ++frame) {
        // Frame 0 needs no Step because its table was read on starting the coroutine.
        if (frame > 0) world.Step(1.0 / 45);
        // After frame 3, for instance, 8 lines are expected, and the message of that frame is at
        // index 6, with its detail at index 7.
        ASSERT_EQ(log.errors.size(), size_t(2 * (frame + 1))) << "frame " << frame;
        messages.push_back(log.errors[size_t(2 * frame)]);
        // The flag must stay false even on the frame that reads the last table, so code waiting
        // for it can't start in that same frame.
        EXPECT_FALSE(DataTables::TablesReadFinish) << "frame " << frame;
    }
    // Compares order and length at once, so adding or moving a table means changing TableCount and
    // the message list together.
    EXPECT_EQ(messages, FailureMessagesInLoadingOrder);
    // One more frame is needed: the coroutine waits after the last table as well, then sets the
    // flag without reading anything.
    world.Step(1.0 / 45);
    EXPECT_TRUE(DataTables::TablesReadFinish);
    EXPECT_EQ(log.errors.size(), size_t(2 * DataTables::TableCount));
}

}  // namespace
