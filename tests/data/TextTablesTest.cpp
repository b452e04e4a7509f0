/*
 * Writes small enciphered tables, reads them through DataTables and checks what the rest of the
 * game then sees: shown texts, label components, talk groups and battle tip pages. Tests write a
 * table before calling its reader, then look at the static lookups it filled. Those lookups are
 * shared by all tests, so the fixture unloads them around each one. The label tests also step a
 * World, since a label fills itself during a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/LanguagesText.h"
#include "engine/core/World.h"

namespace {

using tabletest::Row;
using tabletest::TableTest;

// Ten cells, with the id in cell 0 and the shown text in cell 3; the failing-row test below uses a
// row of nine.
std::string LanguageRow(const std::string& id, const std::string& shown) {
    return Row(10, {{0, id}, {1, "note"}, {2, "English"}, {3, shown}});
}

struct ShownCase {
    const char* name;
    std::string cell;
    std::string shown;
    friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

class ShownTexts : public TableTest, public ::testing::WithParamInterface<ShownCase> {};

// Outer quotes go however many there are, even when unbalanced: three before and two after still
// leave the bare word. Quotes inside the text stay, and so does a marker such as &1.
TEST_P(ShownTexts, DropOuterQuotesAndBreakAtTilde) {
    WriteTable("DataTable/Languages", LanguageRow("100", GetParam().cell));
    tables.ReadLanguagesTable();
    EXPECT_EQ(Global::GetString(100), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ShownTexts,
    ::testing::Values(ShownCase{"QuotedWithTilde", "\"再按一次~退出游戏\"", "再按一次\n退出游戏"},
                      ShownCase{"ManyQuotes", "\"\"\"多重\"\"", "多重"},
                      ShownCase{"InnerQuotesStay", "内\"引\"号", "内\"引\"号"},
                      ShownCase{"SeveralTildes", "a~b~c", "a\nb\nc"}, ShownCase{"OnlyQuotes", "\"\"", ""},
                      ShownCase{"EmptyCell", "", ""}, ShownCase{"Markers", "获得&1金币", "获得&1金币"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, MissingTextReadsAsItsId) {
    EXPECT_EQ(Global::GetString(1000055), "1000055");  // before the table is read
    WriteTable("DataTable/Languages", LanguageRow("7", "七"));
    tables.ReadLanguagesTable();
    EXPECT_EQ(Global::GetString(-5), "-5");
    EXPECT_EQ(Global::GetString(8), "8");
}

// Together with the test above, this shows that a negative id is not turned away early: it falls
// back to its digits only when no row has it.
TEST_F(TableTest, NegativeTextIdIsLookedUp) {
    WriteTable("DataTable/Languages", LanguageRow("-5", "负五"));
    tables.ReadLanguagesTable();
    EXPECT_EQ(Global::GetString(-5), "负五");
}

// Reading stops at the nine-cell row. Text 1, stored before it, survives; text 3 is a sound row
// but is never reached, so it shows as "3".
TEST_F(TableTest, TextsFromTheFailingRowOnShowAsDigits) {
    WriteTable("DataTable/Languages",
               LanguageRow("1", "一") + Row(9, {{0, "2"}, {3, "二"}}) + LanguageRow("3", "三"));
    tables.ReadLanguagesTable();
    EXPECT_EQ(Global::GetString(1), "一");
    EXPECT_EQ(Global::GetString(2), "2");
    EXPECT_EQ(Global::GetString(3), "3");
    EXPECT_EQ(log.errors.front(), "The Languages.txt file could not be read:");
}

class Labels : public TableTest {
protected:
    void SetUp() override {
        // Must come first: it sets up the fresh resource root that WriteTable writes into.
        TableTest::SetUp();
        WriteTable("DataTable/Languages", LanguageRow("7", "\"开始\""));
        tables.ReadLanguagesTable();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    LanguagesText* MakeLabel(int textID) {
        auto* label = world->CreateObject("Label")->AddComponent<LanguagesText>();
        // A known starting text lets the tests tell an untouched label from a filled one.
        label->labelText = "placeholder";
        label->TextID = textID;
        return label;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(Labels, WaitForTheTablesThenFillOnceAndSwitchOff) {
    LanguagesText* label = MakeLabel(7);
    world->Step(1.0 / 45);
    world->Step(1.0 / 45);
    EXPECT_EQ(label->labelText, "placeholder");
    EXPECT_FALSE(label->InitFlag);
    // Reading the Languages table alone does not raise this flag, as the two idle steps above
    // show, so the test raises it by hand.
    DataTables::TablesReadFinish = true;
    world->Step(1.0 / 45);
    EXPECT_EQ(label->labelText, "开始");
    EXPECT_TRUE(label->InitFlag);
    EXPECT_FALSE(label->enabled());
}

// Id 0 is not looked up: no row has it, so a lookup would have put "0" in place of the
// placeholder. The label still counts as done and switches off.
TEST_F(Labels, WithoutTextIdKeepTheirOwnText) {
    DataTables::TablesReadFinish = true;
    LanguagesText* label = MakeLabel(0);
    world->Step(1.0 / 45);
    EXPECT_EQ(label->labelText, "placeholder");
    EXPECT_TRUE(label->InitFlag);
    EXPECT_FALSE(label->enabled());
}

// The type is a parameter so that a test can pass "x" and make the row fail after its id and group
// have been read.
std::string TalkRow(const std::string& id, const std::string& group, const std::string& type = "0") {
    return Row(9, {{0, id}, {2, group}, {3, type}, {6, "5001"}, {7, "5002"}, {8, "null"}});
}

// A group that was never created makes at() throw, which fails the calling test.
std::vector<int> TalkIds(int group) {
    std::vector<int> ids;
    for (const auto& line : TalkData::TalkGroupDictionary.at(group)) ids.push_back(line->m_Id);
    return ids;
}

TEST_F(TableTest, TalkLinesPlayInFileOrder) {
    WriteTable("DataTable/C_Talk",
               TalkRow("3", "7") + TalkRow("1", "7") + TalkRow("9", "8") + TalkRow("2", "7"));
    tables.ReadTalkTable();
    EXPECT_EQ(TalkIds(7), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(TalkIds(8), (std::vector<int>{9}));
    EXPECT_EQ(DataTables::GetTalkData(1)->m_Sfx, "null");
}

TEST_F(TableTest, FailingTalkLineStaysInItsGroupWithOnlyIdAndGroup) {
    WriteTable("DataTable/C_Talk", TalkRow("1", "7") + TalkRow("4", "7", "x") + TalkRow("5", "7"));
    tables.ReadTalkTable();
    EXPECT_EQ(TalkIds(7), (std::vector<int>{1, 4}));
    const TalkData& failed = *TalkData::TalkGroupDictionary.at(7).back();
    EXPECT_EQ(failed.m_GroupID, 7);
    EXPECT_EQ(failed.m_Desc, 0);
    EXPECT_EQ(failed.m_Sfx, "");
    EXPECT_EQ(DataTables::GetTalkData(4), nullptr);
    EXPECT_EQ(DataTables::GetTalkData(5), nullptr);
}

// A repeated key is logged but does not stop the reading. The lookup by id then gives the later
// row (type 1 for talk 1, target text 600 for tip 11), while the group list keeps both entries.
TEST_F(TableTest, RepeatedTalkAndTipKeysAreListedTwice) {
    WriteTable("DataTable/C_Talk", TalkRow("1", "7") + TalkRow("1", "7", "1"));
    WriteTable("DataTable/C_BattleTips",
               Row(9, {{0, "11"}, {2, "1"}, {3, "UI/Tips/A"}, {5, "601"}, {8, "604"}}) +
                   Row(9, {{0, "21"}, {2, "2"}}) + Row(9, {{0, "12"}, {2, "1"}}) +
                   Row(9, {{0, "11"}, {2, "1"}, {4, "600"}}));
    tables.ReadTalkTable();
    tables.ReadBattleTipsTable();
    EXPECT_EQ(TalkIds(7), (std::vector<int>{1, 1}));
    EXPECT_EQ(DataTables::GetTalkData(1)->m_Type, 1);
    EXPECT_EQ(BattleTipsData::BattleTipsMap.at(1), (std::vector<int>{11, 12, 11}));
    EXPECT_EQ(BattleTipsData::BattleTipsMap.at(2), (std::vector<int>{21}));
    EXPECT_EQ(DataTables::GetBattleTipsData(11)->m_TargetDesc, 600);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"DataTable/C_Talk already has a key = 1",
                                                    "DataTable/C_BattleTips already has a key = 11"}));
}

TEST_F(TableTest, BattleTipLinesKeepTheirOrder) {
    WriteTable("DataTable/C_BattleTips",
               Row(9, {{0, "11"}, {2, "1"}, {3, "UI/Tips/A"}, {5, "601"}, {8, "604"}}));
    tables.ReadBattleTipsTable();
    const BattleTipsData* page = DataTables::GetBattleTipsData(11);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_Pic, "UI/Tips/A");
    // Cells 5 to 8 fill the four places; a cell of 0 keeps its place, so 604 stays fourth.
    EXPECT_EQ(page->m_Tips, (std::vector<int>{601, 0, 0, 604}));
}

}  // namespace
