/*
 * Checks how TableRow cuts table text into rows and turns cells into ints, reals and packed int
 * lists. Each parameterised suite feeds its cases to one test body, which compares the result with
 * the value the case expects. An empty optional stands for refusal: the number parsers return
 * false, while the list reader throws. The list suite builds a whole row first, because it reads
 * its cell by column.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "data/TableRow.h"

namespace {

struct IntCase {
    const char* cell;
    std::optional<int> value;  // none: the cell is refused
    // GoogleTest finds this by argument-dependent lookup. Escaping keeps the cell that starts with
    // a line feed on one output line.
    friend void PrintTo(const IntCase& c, std::ostream* os) {
        *os << '\'' << tabletest::Printable(c.cell) << '\'';
    }
};

class IntCells : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntCells, FollowTheIntRule) {
    int value = 0;
    bool ok = TableRow::ParseInt(GetParam().cell, value);
    // Ends the test on a mismatch, so past this point ok also means that the optional holds a
    // value to dereference.
    ASSERT_EQ(ok, GetParam().value.has_value()) << "'" << GetParam().cell << "'";
    if (ok) {
        EXPECT_EQ(value, *GetParam().value);
    }
}

// The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. One above
// the highest int is refused, not wrapped or clamped. Thousands commas and exponents are refused
// here, though the real cells accept them.
INSTANTIATE_TEST_SUITE_P(Cells, IntCells,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"-7", -7}, IntCase{"+7", 7},
                                           IntCase{"  12 ", 12}, IntCase{"\n3", 3},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"1.0", std::nullopt},
                                           IntCase{"1,000", std::nullopt}, IntCase{"1e3", std::nullopt},
                                           IntCase{"", std::nullopt}, IntCase{"   ", std::nullopt},
                                           IntCase{"+-1", std::nullopt}, IntCase{"--1", std::nullopt},
                                           IntCase{"1 2", std::nullopt}, IntCase{"0x10", std::nullopt},
                                           IntCase{"null", std::nullopt}));

struct RealCase {
    const char* cell;
    std::optional<double> value;
    friend void PrintTo(const RealCase& c, std::ostream* os) {
        *os << '\'' << tabletest::Printable(c.cell) << '\'';
    }
};

class RealCells : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealCells, FollowTheDecimalRule) {
    double d = 0;
    float f = 0;
    bool okDouble = TableRow::ParseDouble(GetParam().cell, d);
    bool okFloat = TableRow::ParseFloat(GetParam().cell, f);
    ASSERT_EQ(okDouble, GetParam().value.has_value()) << "'" << GetParam().cell << "'";
    ASSERT_EQ(okFloat, okDouble);
    if (okDouble) {
        EXPECT_DOUBLE_EQ(d, *GetParam().value);
        EXPECT_FLOAT_EQ(f, float(*GetParam().value));
    }
}

// Commas before the decimal point are skipped without checking for groups of three: "1,5" reads as
// 15, and "1,5e2" as 15 times 100, 1500. A leading comma or one after the point refuses the cell.
INSTANTIATE_TEST_SUITE_P(Cells, RealCells,
                         ::testing::Values(RealCase{"1.5", 1.5}, RealCase{" -2.25 ", -2.25},
                                           RealCase{"+.5", 0.5}, RealCase{"3", 3}, RealCase{"1e3", 1000},
                                           RealCase{"2.5E-1", 0.25}, RealCase{"1,000.5", 1000.5},
                                           RealCase{"1,234,567", 1234567}, RealCase{"1,5", 15},
                                           RealCase{"", std::nullopt}, RealCase{"abc", std::nullopt},
                                           RealCase{"1.5.2", std::nullopt}, RealCase{"1e", std::nullopt},
                                           RealCase{"1.000,5", std::nullopt}, RealCase{",5", std::nullopt},
                                           RealCase{"inf", std::nullopt}, RealCase{"nan", std::nullopt},
                                           RealCase{"1,5e2", 1500}, RealCase{"0x1p3", std::nullopt}));

// The largest float is about 3.4e38, so 1e39 must be refused as a float and not turned into
// infinity.
TEST(RealCells, FloatOutOfRangeIsRefusedWhereADoubleFits) {
    float f = 0;
    double d = 0;
    EXPECT_FALSE(TableRow::ParseFloat("1e39", f));
    EXPECT_TRUE(TableRow::ParseDouble("1e39", d));
    EXPECT_DOUBLE_EQ(d, 1e39);
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class RowSplits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(RowSplits, EndRowsAtCrLfOrCr) {
    std::vector<std::string> rows;
    for (std::string_view row : TableRow::SplitRows(GetParam().text)) rows.emplace_back(row);
    EXPECT_EQ(rows, GetParam().rows);
}

// A row counts only once its CR is met, so "a\r\nb" gives just "a" and a text with LF alone gives
// no rows. An LF is dropped only straight after a CR: in "a\n\rb\r" it stays in the first row.
INSTANTIATE_TEST_SUITE_P(
    Texts, RowSplits,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"TailDropped", "a\r\nb", {"a"}}, SplitCase{"CrAlone", "a\rb\r", {"a", "b"}},
                      SplitCase{"LfStaysInRow", "a\nb\r\n", {"a\nb"}}, SplitCase{"LfOnly", "a\nb\n", {}},
                      SplitCase{"CrBeforeCrLf", "a\r\r\nb\r\n", {"a", "", "b"}},
                      SplitCase{"LfCr", "a\n\rb\r", {"a\n", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    std::string cell;
    char separator;
    bool removeQuotes;
    std::optional<std::vector<int>> values;  // none: the row fails
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class PackedLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(PackedLists, SplitIntoInts) {
    const std::string text = "1\tnote\t" + GetParam().cell;  // a row only views its text
    TableRow row(text, 0);
    const ListCase& c = GetParam();
    if (!c.values) {
        // The row is built outside this check, so the exception has to come from reading the list,
        // not from the constructor.
        EXPECT_THROW(row.IntList(2, c.separator, c.removeQuotes), std::runtime_error);
        return;
    }
    EXPECT_EQ(row.IntList(2, c.separator, c.removeQuotes), *c.values);
}

// With quotes kept, the first piece of the quoted weights is "50 with its quote, which is no int,
// so the row fails. An empty piece is refused too, not read as 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, PackedLists,
    ::testing::Values(ListCase{"Buffs", "3101/3202", '/', false, std::vector<int>{3101, 3202}},
                      ListCase{"NoBuff", "0", '/', false, std::vector<int>{0}},
                      ListCase{"QuotedWeights", "\"50,30,20\"", ',', true, std::vector<int>{50, 30, 20}},
                      ListCase{"QuotesKeptFail", "\"50,30\"", ',', false, std::nullopt},
                      ListCase{"EmptyCell", "", '/', false, std::nullopt},
                      ListCase{"EmptyPiece", "1//2", '/', false, std::nullopt},
                      ListCase{"OnlyQuotes", "\"\"", ',', true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
