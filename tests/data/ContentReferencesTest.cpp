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
        // Line 101 level 2 sits under the key of level 3.
        BrokenCase{{"Research", contentchecks::Research},
                   {"C_Tech row 1010003: the key must be m_GroupID x 10000 + m_LevelIndex = 1010002"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.check.name); });

}  // namespace
