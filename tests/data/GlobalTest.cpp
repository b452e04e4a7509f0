// The tuning constants and the default-value table that overwrites 74 of them at start-up.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "TableTestSupport.h"
#include "data/Global.h"

namespace {

// Runs tab-separated key/value text through the table reader and checks which of Global's static
// constants it changes. A case hands its rows to ReadTable, which stores them under this path and
// has the reader apply them; the case then compares the constants and the recorded error log. The
// parameterised suites send one row per key, and the single tests pin the rules for matching, row
// ends and stopping at bad input. Expected numbers for untouched constants, such as 10 for
// SpiritMax, are the initial values, so they hold only because the fixture resets the statics
// around each case.
const std::string DefaultValuePath = "DataTable/C_DefaultValue";

// Every case starts and ends with the constants at their initial values.
class DefaultValueTest : public tabletest::TableTest {
protected:
    // The base fixture goes first, because the tables and log used below come from it; TearDown
    // undoes the two steps in reverse.
    void SetUp() override {
        TableTest::SetUp();
        Global::ResetStatics();
    }
    // The constants are statics and outlive the fixture, so without this reset a later test in the
    // same process would see the values of the last table.
    void TearDown() override {
        Global::ResetStatics();
        TableTest::TearDown();
    }
    // May be called more than once in a test. It does not reset the constants in between, so a
    // second table is applied on top of what the first one left.
    void ReadTable(const std::string& text) {
        WriteTable(DefaultValuePath, text);
        tables.ReadDefaltTable();
    }
};

// --- Every key reaches its own constant ---

struct KeyCase {
    // First cell of the row; it must equal the constant's key exactly.
    const char* key;
    // Text of the third cell, just as it would stand in the table.
    const char* value;
    // A double holds every int exactly, so one field serves both int and float constants.
    double expected;
    // Fetches the constant when called, so the test sees its value after the table was read and
    // not the one at suite registration.
    double (*read)();
};

// GoogleTest finds this overload through the parameter's namespace and prints the key, not the raw
// bytes of the struct, when a case fails.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.key;
}

// WithParamInterface adds the parameter to a fixture that already has a base of its own;
// TestWithParam would bring in a second Test base.
class DefaultValueKeyTest : public DefaultValueTest, public ::testing::WithParamInterface<KeyCase> {};

// Each case reads a table of a single row, so the checked constant can only differ from its
// initial value through that row.
TEST_P(DefaultValueKeyTest, SetsTheConstantOfItsName) {
    const KeyCase& c = GetParam();
    // For SpiritMax this gives the cells "SpiritMax", "note" and "11". The middle cell has no
    // effect on the result, and the line break is needed because an unfinished row is not read.
    ReadTable(std::string(c.key) + "\tnote\t" + c.value + "\r\n");
    EXPECT_TRUE(log.errors.empty());
    // Exact enough for the float keys because their values, such as 4.25 and 16.5, are exact
    // binary fractions; 0.1 read as a float and widened to double would not equal 0.1.
    EXPECT_DOUBLE_EQ(c.read(), c.expected);
}

// The lambda captures nothing, so it converts to the plain function pointer in KeyCase. The last
// argument is pasted after Global::, which lets it carry an index: BossSkillBaseCD[1] becomes
// double(Global::BossSkillBaseCD[1]).
#define KEY(name, value, expected, constant)                           \
    KeyCase {                                                          \
        name, value, expected, [] { return double(Global::constant); } \
    }

// Values differ from every initial value, so a key that reaches the wrong constant shows.
INSTANTIATE_TEST_SUITE_P(FloatKeys, DefaultValueKeyTest,
                         ::testing::Values(KEY("BossSkillBaseCD0", "4.25", 4.25, BossSkillBaseCD[0]),
                                           KEY("BossSkillBaseCD1", "16.5", 16.5, BossSkillBaseCD[1]),
                                           KEY("BossSkillBaseCD2", "17.75", 17.75, BossSkillBaseCD[2]),
                                           KEY("AutoShootTime", "1.25", 1.25, AutoShootTime),
                                           KEY("TurretGetGearTimer", "6.5", 6.5, TurretGetGearTimer)));

// The BossSkillBaseCost keys count from 0 like their array, unlike the random shop's price keys
// further down.
INSTANTIATE_TEST_SUITE_P(BattleAndUnlockKeys, DefaultValueKeyTest,
                         ::testing::Values(KEY("BossSkillBaseCost0", "21", 21, BossSkillBaseCost[0]),
                                           KEY("BossSkillBaseCost1", "41", 41, BossSkillBaseCost[1]),
                                           KEY("BossSkillBaseCost2", "81", 81, BossSkillBaseCost[2]),
                                           KEY("PoisonBuffID", "100102", 100102, PoisonBuffID),
                                           KEY("AutoShootMapID", "8", 8, AutoShootMapID),
                                           KEY("ForgetSkillCost", "25", 25, ForgetSkillCost),
                                           KEY("OfflineChestMax", "6", 6, OfflineChestMax),
                                           KEY("TurretUIUnlock", "12", 12, TurretUIUnlock),
                                           KEY("TurretReclaimPercent", "55", 55, TurretReclaimPercent),
                                           KEY("Activity_TurretEXPBaseNum", "3", 3,
                                               Activity_TurretEXPBaseNum)));

// Some keys are the beginning of others: ShopChest3_LootID2 also starts ShopChest3_LootID21 and
// ShopChest3_LootID22. A match on the beginning alone would put 7012 into ShopChest3_LootID2 and
// leave ShopChest3_LootID21 unchanged, which fails its case.
INSTANTIATE_TEST_SUITE_P(ShopChestKeys, DefaultValueKeyTest,
                         ::testing::Values(KEY("ShopChest1_LootID1", "7001", 7001, ShopChest1_LootID1),
                                           KEY("ShopChest1_LootID2", "7002", 7002, ShopChest1_LootID2),
                                           KEY("ShopChest_ADTimes", "7003", 7003, ShopChest_ADTimes),
                                           KEY("ShopChest_ADCD", "7004", 7004, ShopChest_ADCD),
                                           KEY("ShopChest_ADTimesTimer", "7005", 7005,
                                               ShopChest_ADTimesTimer),
                                           KEY("ShopChest_Cost2", "7006", 7006, ShopChest_Cost2),
                                           KEY("ShopChest2_LootID1", "7007", 7007, ShopChest2_LootID1),
                                           KEY("ShopChest2_LootID2", "7008", 7008, ShopChest2_LootID2),
                                           KEY("ShopChest_Cost3", "7009", 7009, ShopChest_Cost3),
                                           KEY("ShopChest3_LootID1", "7010", 7010, ShopChest3_LootID1),
                                           KEY("ShopChest3_LootID2", "7011", 7011, ShopChest3_LootID2),
                                           KEY("ShopChest3_LootID21", "7012", 7012, ShopChest3_LootID21),
                                           KEY("ShopChest3_LootID22", "7013", 7013, ShopChest3_LootID22),
                                           KEY("ShopChest3_LootID31", "7014", 7014, ShopChest3_LootID31),
                                           KEY("ShopChest3_LootID32", "7015", 7015, ShopChest3_LootID32)));

// These names differ from the shop chest keys only in their prefix, so a constant taken from the
// wrong family keeps its initial value here and the comparison fails.
INSTANTIATE_TEST_SUITE_P(EquipChestKeys, DefaultValueKeyTest,
                         ::testing::Values(KEY("EquipChest1_LootID1", "7101", 7101, EquipChest1_LootID1),
                                           KEY("EquipChest1_LootID2", "7102", 7102, EquipChest1_LootID2),
                                           KEY("EquipChest_ADTimes", "7103", 7103, EquipChest_ADTimes),
                                           KEY("EquipChest_ADCD", "7104", 7104, EquipChest_ADCD),
                                           KEY("EquipChest_ADTimesTimer", "7105", 7105,
                                               EquipChest_ADTimesTimer),
                                           KEY("EquipChest_Cost2", "7106", 7106, EquipChest_Cost2),
                                           KEY("EquipChest2_LootID1", "7107", 7107, EquipChest2_LootID1),
                                           KEY("EquipChest2_LootID2", "7108", 7108, EquipChest2_LootID2),
                                           KEY("EquipChest_Cost3", "7109", 7109, EquipChest_Cost3),
                                           KEY("EquipChest3_LootID1", "7110", 7110, EquipChest3_LootID1),
                                           KEY("EquipChest3_LootID2", "7111", 7111, EquipChest3_LootID2)));

// If the row for ShopGold_Ratio2 landed in ShopGold_Ratio1, ShopGold_Ratio2 would keep its initial
// value and the check for 7208 would fail.
INSTANTIATE_TEST_SUITE_P(GoldPackKeys, DefaultValueKeyTest,
                         ::testing::Values(KEY("ShopGold_Ratio1", "7201", 7201, ShopGold_Ratio1),
                                           KEY("ShopGold_LootID1", "7202", 7202, ShopGold_LootID1),
                                           KEY("ShopGold_LootID2", "7203", 7203, ShopGold_LootID2),
                                           KEY("ShopGold_ADTimes", "7204", 7204, ShopGold_ADTimes),
                                           KEY("ShopGold_ADCD", "7205", 7205, ShopGold_ADCD),
                                           KEY("ShopGold_ADTimesTimer", "7206", 7206, ShopGold_ADTimesTimer),
                                           KEY("ShopGold_Cost2", "7207", 7207, ShopGold_Cost2),
                                           KEY("ShopGold_Ratio2", "7208", 7208, ShopGold_Ratio2),
                                           KEY("ShopGold_Cost3", "7209", 7209, ShopGold_Cost3),
                                           KEY("ShopGold_Ratio3", "7210", 7210, ShopGold_Ratio3)));

// The price keys count qualities from 1; the arrays from 0.
INSTANTIATE_TEST_SUITE_P(
    RandomShopKeys, DefaultValueKeyTest,
    ::testing::Values(KEY("ShopRandom_LootID", "7301", 7301, ShopRandom_LootID),
                      KEY("ShopRandom_LootIDDefault", "7302", 7302, ShopRandom_LootIDDefault),
                      KEY("ShopRandom_RefreshCost", "7303", 7303, ShopRandom_RefreshCost),
                      KEY("ShopRandom_RefreshTime", "7304", 7304, ShopRandom_RefreshTime),
                      KEY("ShopRandom_WeaponCost1", "11", 11, ShopRandom_WeaponCost[0]),
                      KEY("ShopRandom_WeaponCost2", "12", 12, ShopRandom_WeaponCost[1]),
                      KEY("ShopRandom_WeaponCost3", "13", 13, ShopRandom_WeaponCost[2]),
                      KEY("ShopRandom_WeaponCost4", "14", 14, ShopRandom_WeaponCost[3]),
                      KEY("ShopRandom_HeroCost1", "21", 21, ShopRandom_HeroCost[0]),
                      KEY("ShopRandom_HeroCost2", "22", 22, ShopRandom_HeroCost[1]),
                      KEY("ShopRandom_HeroCost3", "23", 23, ShopRandom_HeroCost[2]),
                      KEY("ShopRandom_HeroCost4", "24", 24, ShopRandom_HeroCost[3]),
                      KEY("ShopRandom_EquipCost1", "31", 31, ShopRandom_EquipCost[0]),
                      KEY("ShopRandom_EquipCost2", "32", 32, ShopRandom_EquipCost[1]),
                      KEY("ShopRandom_EquipCost3", "33", 33, ShopRandom_EquipCost[2]),
                      KEY("ShopRandom_EquipCost4", "34", 34, ShopRandom_EquipCost[3])));

// SpiritMax starts at 10 and SpiritLimit at 999, so 11 and 998 lie just one step away and still
// tell a changed constant from an untouched one.
INSTANTIATE_TEST_SUITE_P(
    SpiritKeys, DefaultValueKeyTest,
    ::testing::Values(KEY("SpiritMax", "11", 11, SpiritMax), KEY("SpiritLimit", "998", 998, SpiritLimit),
                      KEY("GetSpiritTimeMax", "601", 601, GetSpiritTimeMax),
                      KEY("BuySpiritDiamond", "51", 51, BuySpiritDiamond),
                      KEY("BuySpiritDiamond_GetSpirit", "19", 19, BuySpiritDiamond_GetSpirit),
                      KEY("BuySpiritAD_GetSpirit", "9", 9, BuySpiritAD_GetSpirit),
                      KEY("BuySpiritAD_CD", "7201", 7201, BuySpiritAD_CD)));

#undef KEY

// --- The reading and stop rules ---

TEST_F(DefaultValueTest, ALaterRowOfTheSameKeyWins) {
    // Rows are applied from top to bottom: 12 is stored first and then overwritten by 15. A
    // repeated key is not an error.
    ReadTable("SpiritMax\t\t12\r\nSpiritMax\t\t15\r\n");
    EXPECT_EQ(Global::SpiritMax, 15);
    EXPECT_TRUE(log.errors.empty());
}

// The key is checked before the value cell is needed. A two-cell row under an unknown key is
// therefore harmless, while the same shape under a known key stops the table, as
// KnownKeyWithTwoCells shows.
TEST_F(DefaultValueTest, KeysMatchExactlyAndUnknownRowsAreSkippedUnread) {
    // Letter case, a leading blank and an unknown key with only two cells: all skipped silently,
    // and the rows after them still count.
    ReadTable(
        "spiritmax\t\t12\r\n"
        " SpiritMax\t\t13\r\n"
        "SpiritMax \t\t14\r\n"
        "NoSuchKey\tnote\r\n"
        "\r\n"
        "BuySpiritAD_CD\t\t100\r\n");
    // The three near misses carry 12, 13 and 14, so the initial 10 means that none of them
    // matched.
    EXPECT_EQ(Global::SpiritMax, 10);
    // This row stands last, so its value proves that neither the unknown key nor the blank line
    // ended the read.
    EXPECT_EQ(Global::BuySpiritAD_CD, 100);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DefaultValueTest, OneArrayElementChangesAndTheOthersKeepTheirValues) {
    // HeroCost3 means index 2, since price keys count from 1, while BossSkillBaseCD1 means index
    // 1.
    ReadTable("ShopRandom_HeroCost3\tquality 2\t40\r\nBossSkillBaseCD1\t\t9.5\r\n");
    // Comparing the whole array also catches a write to a neighbouring slot.
    EXPECT_EQ(Global::ShopRandom_HeroCost, (std::array<int, 4>{0, 0, 40, 0}));
    EXPECT_EQ(Global::BossSkillBaseCD, (std::array<float, 3>{3, 9.5f, 15}));
}

TEST_F(DefaultValueTest, OnlyRowsEndedByALineBreakAreRead) {
    // Without a line break at its end the only row is dropped, and SpiritMax keeps its initial 10.
    ReadTable("SpiritMax\t\t12");
    EXPECT_EQ(Global::SpiritMax, 10);
    // The first row is complete and applies; the second is cut off by the end of the text, so
    // SpiritLimit stays at 999.
    ReadTable("SpiritMax\t\t12\r\nSpiritLimit\t\t500");
    EXPECT_EQ(Global::SpiritMax, 12);
    EXPECT_EQ(Global::SpiritLimit, 999);
    // A lone CR ends a row as well as CR LF.
    ReadTable("SpiritLimit\t\t500\rGetSpiritTimeMax\t\t300\r");
    EXPECT_EQ(Global::SpiritLimit, 500);
    EXPECT_EQ(Global::GetSpiritTimeMax, 300);
    // An unfinished last row is passed over silently; it does not count as a bad row.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DefaultValueTest, AnEmptyTableChangesNothingAndSaysNothing) {
    // No text means no rows, which is a valid table and not a failed read.
    ReadTable("");
    EXPECT_EQ(Global::SpiritMax, 10);
    EXPECT_TRUE(log.errors.empty());
}

// A bad row stops the table: rows before it stay applied, rows after it are not read.
struct StopCase {
    // Shown in failure output in place of the row, whose tabs would be hard to read.
    const char* name;
    // Holds no line break; the test adds one so that the row is complete and really gets parsed.
    const char* badRow;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultValueStopTest : public DefaultValueTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DefaultValueStopTest, StopsAtTheBadRowWithTheTableMessage) {
    // The bad row sits between two good ones: the 12 before it shows what stays applied, and the
    // 500 after it must never arrive.
    ReadTable(std::string("SpiritMax\t\t12\r\n") + GetParam().badRow + "\r\nSpiritLimit\t\t500\r\n");
    EXPECT_EQ(Global::SpiritMax, 12);
    EXPECT_EQ(Global::SpiritLimit, 999);
    // Some bad rows aim at TurretUIUnlock and the others at AutoShootTime. Both are checked each
    // time, so whichever was the target must still have its initial value.
    EXPECT_EQ(Global::TurretUIUnlock, 11);
    EXPECT_FLOAT_EQ(Global::AutoShootTime, 1.5f);
    // A stop logs exactly two entries, of which only the first has its text pinned. The assertion
    // is fatal because the next line indexes the list.
    ASSERT_EQ(log.errors.size(), 2u);
    // Compared whole, so any change to the wording or spelling of the message fails here.
    EXPECT_EQ(log.errors[0], "The DefaltValue.txt file could not be read:");
}

INSTANTIATE_TEST_SUITE_P(BadRows, DefaultValueStopTest,
                         ::testing::Values(StopCase{"DecimalForAnInt", "TurretUIUnlock\t\t1.5"},
                                           StopCase{"KnownKeyWithTwoCells", "TurretUIUnlock\tnote"},
                                           StopCase{"IntOutOfRange", "TurretUIUnlock\t\t2147483648"},
                                           StopCase{"EmptyValue", "TurretUIUnlock\t\t"},
                                           StopCase{"WordForAFloat", "AutoShootTime\t\tfast"},
                                           StopCase{"EmptyFloat", "AutoShootTime\t\t"}));

TEST_F(DefaultValueTest, FloatsUseAPointAndIntsTakeASign) {
    // The value is stored without a range check: -5 is accepted even for a key named as a
    // percentage.
    ReadTable("AutoShootTime\t\t0.75\r\nTurretReclaimPercent\t\t-5\r\nForgetSkillCost\t\t+30\r\n");
    EXPECT_FLOAT_EQ(Global::AutoShootTime, 0.75f);
    EXPECT_EQ(Global::TurretReclaimPercent, -5);
    EXPECT_EQ(Global::ForgetSkillCost, 30);
}

// The shipped table, as the build enciphers it: it reads cleanly, and it prices the random shop,
// which would otherwise give every card away.
TEST_F(DefaultValueTest, TheShippedTableReadsCleanlyAndPricesTheRandomShop) {
    // Points resource loading at the build's output, so the read below finds the generated table;
    // ReadTable is not used because it would write a text of its own.
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR});
    tables.ReadDefaltTable();
    // Adds the last logged error to the failure message; the condition keeps back() from being
    // called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.back());
    // Walks pointers to the three arrays, which avoids copying them. A price the table fails to
    // set stays at 0, so all four slots of each array must be filled.
    for (const auto* prices :
         {&Global::ShopRandom_WeaponCost, &Global::ShopRandom_HeroCost, &Global::ShopRandom_EquipCost})
        for (int price : *prices) EXPECT_GT(price, 0);
}

}  // namespace
