#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "data/Global.h"

namespace {

struct Case {
    double value;
    const char* shown;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.shown << "_" << std::setprecision(15) << c.value;
}

class NumToStringTest : public ::testing::TestWithParam<Case> {};

TEST_P(NumToStringTest, ShowsCompactText) {
    EXPECT_EQ(Global::NumToString(GetParam().value), GetParam().shown);
}

// Below a thousand: the whole part, truncated toward zero, no suffix.
INSTANTIATE_TEST_SUITE_P(Plain, NumToStringTest,
                         ::testing::Values(Case{0, "0"}, Case{0.9, "0"}, Case{-0.5, "0"}, Case{7, "7"},
                                           Case{999.9, "999"}, Case{-5.7, "-5"}, Case{-1234.5, "-1234"},
                                           Case{-3e20, "-300000000000000000000"}));

// One letter from 10^3 to 10^15, tenths truncated, always one decimal.
INSTANTIATE_TEST_SUITE_P(OneLetter, NumToStringTest,
                         ::testing::Values(Case{1000, "1.0K"}, Case{1050, "1.0K"}, Case{1100, "1.1K"},
                                           Case{1234, "1.2K"}, Case{1999, "1.9K"}, Case{10000, "10.0K"},
                                           Case{999999, "999.9K"}, Case{999999.9, "999.9K"},
                                           Case{1e6, "1.0M"}, Case{25e6, "25.0M"}, Case{999999999, "999.9M"},
                                           Case{1e9, "1.0B"}, Case{1.75e9, "1.7B"}, Case{1e12, "1.0T"},
                                           Case{123.45e12, "123.4T"}, Case{1e15, "1.0Q"},
                                           Case{9.999e17, "999.9Q"}));

// Two letters from 10^18: the pair's first letter counts groups of 12 decimal places from 10^3, the
// second the groups of 3 inside; the value has its shortest form.
INSTANTIATE_TEST_SUITE_P(TwoLetters, NumToStringTest,
                         ::testing::Values(Case{1e18, "1KM"}, Case{1.5e18, "1.5KM"},
                                           Case{1.99999999999999e18, "1.9KM"}, Case{2.5e19, "25KM"},
                                           Case{1.234e20, "123.4KM"}, Case{1e21, "1KB"}, Case{1e24, "1KT"},
                                           Case{9.99e26, "999KT"}, Case{1e27, "1MK"}, Case{1e30, "1MM"},
                                           Case{4.5e45, "4.5BB"}, Case{1e63, "1QK"}, Case{1e300, "1ZT"}));

// Beyond the last first letter the pair stays "ZT" and the number grows.
INSTANTIATE_TEST_SUITE_P(PastTheTable, NumToStringTest,
                         ::testing::Values(Case{1e303, "1000ZT"},
                                           Case{1.7976931348623157e308, "179769313.4ZT"}));

}  // namespace
