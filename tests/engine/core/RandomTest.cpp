#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::Random;

// Range(INT_MIN, INT_MAX) spans 2^32 - 1 values, so it returns INT_MIN + the raw 32-bit output
// (only the single raw value 2^32 - 1 is drawn again): a window onto the mt19937 sequence.
// Seeded with 5489 the standard gives 3499211612 first and 4123659995 as the 10000th output.
constexpr int kFirstOf5489 = 1351727964;    // 3499211612 - 2^31
constexpr int k10000thOf5489 = 1976176347;  // 4123659995 - 2^31

TEST(RandomTest, SeedReplaysTheStandardSequenceThroughOurMapping) {
    Random::InitState(5489);
    EXPECT_EQ(Random::Seed(), 5489u);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), kFirstOf5489);
    for (int i = 2; i < 10000; ++i) Random::Range(INT_MIN, INT_MAX);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), k10000thOf5489);
}

TEST(RandomTest, NeverSeededProcessStartsFromTheFixedDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, untouched by other tests
    EXPECT_EXIT(_exit(Random::Seed() == 5489 && Random::Range(INT_MIN, INT_MAX) == kFirstOf5489 ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

// Every seed gives the standard's mt19937 sequence, seeded directly below 2^32 and through
// seed_seq above, word for word, through the window Range(INT_MIN, INT_MAX) opens onto it.
TEST(RandomTest, EverySeedFollowsTheStandardSequence) {
    const uint64_t seeds[] = {0, 1, 5489, 0xffffffffu, uint64_t(1) << 32, 0x123456789abcull, UINT64_MAX};
    for (uint64_t seed : seeds) {
        std::mt19937 reference;
        if (seed >> 32 == 0) {
            reference.seed(uint32_t(seed));
        } else {
            std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32)};
            reference.seed(sequence);
        }
        Random::InitState(seed);
        for (int i = 0; i < 3 * 624 + 5; ++i) {
            uint32_t word = uint32_t(reference());
            while (word == 0xffffffffu) word = uint32_t(reference());
            ASSERT_EQ(Random::Range(INT_MIN, INT_MAX), int(int64_t(INT_MIN) + int64_t(word)))
                << "seed " << seed << ", draw " << i;
        }
    }
}

// Draws are handed out from a block of the generator's words: seeding again part-way through a
// block starts the new seed's sequence at once, with nothing of the old block left over.
TEST(RandomTest, SeedingAgainMidBlockStartsTheNewSequence) {
    for (int drawnBefore : {1, 100, 623, 624, 625}) {
        Random::InitState(11);
        for (int i = 0; i < drawnBefore; ++i) Random::Range(0, 2);
        Random::InitState(12);
        std::mt19937 reference(12);
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(Random::Range(0, 1 << 16), int(reference() & 0xffffu))
                << "after " << drawnBefore << " draws, draw " << i;
    }
}

// Spans that divide 2^32 take the low bits of one word; the others draw again above the largest
// multiple of the span. Each mapping, against the library generator's words.
TEST(RandomTest, IntegerSpansMapTheWordsOfTheSequence) {
    struct Span {
        int min, max;
    };
    const Span spans[] = {{0, 2}, {0, 1}, {-4, 4}, {10, 13}, {0, 1000}, {INT_MIN, 1 << 30}, {0, 1 << 30}};
    for (const Span& s : spans) {
        const uint64_t span = uint64_t(int64_t(s.max) - int64_t(s.min));
        const uint64_t limit = (uint64_t(1) << 32) / span * span;
        std::mt19937 reference(77);
        Random::InitState(77);
        for (int i = 0; i < 2000; ++i) {
            uint64_t word = reference();
            while (word >= limit) word = reference();
            ASSERT_EQ(Random::Range(s.min, s.max), int(int64_t(s.min) + int64_t(word % span)))
                << s.min << ".." << s.max << ", draw " << i;
        }
    }
}

std::vector<double> Draws(uint64_t seed) {
    Random::InitState(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequenceAndSeedsAreDistinct) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    // Seeds that agree in their low 32 bits are still different seeds.
    EXPECT_NE(Draws(7), Draws((uint64_t(1) << 32) | 7));
    EXPECT_NE(Draws(uint64_t(1) << 32), Draws(uint64_t(2) << 32));
    Random::InitState(uint64_t(1) << 40);
    EXPECT_EQ(Random::Seed(), uint64_t(1) << 40);
}

struct IntCase {
    int min, max;         // arguments
    int lowest, highest;  // every result lies here, and both ends are drawn
};
class RandomIntRangeTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntRangeTest, StaysInsideAndReachesBothEnds) {
    Random::InitState(2024);
    int seenLow = INT_MAX, seenHigh = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(GetParam().min, GetParam().max);
        ASSERT_GE(v, GetParam().lowest);
        ASSERT_LE(v, GetParam().highest);
        seenLow = std::min(seenLow, v);
        seenHigh = std::max(seenHigh, v);
    }
    EXPECT_EQ(seenLow, GetParam().lowest);
    EXPECT_EQ(seenHigh, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRangeTest,
                         ::testing::Values(IntCase{1, 2, 1, 1},  // upper bound excluded
                                           IntCase{5, 5, 5, 5},  // empty range gives min
                                           IntCase{7, 3, 7, 7},  // reversed gives min
                                           IntCase{-3, 2, -3, 1}, IntCase{0, 10, 0, 9}));

struct FloatCase {
    float min, max;
    float lowest, highest;  // every result lies within
};
class RandomFloatRangeTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RandomFloatRangeTest, StaysInsideBothBoundsIncluded) {
    Random::InitState(99);
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(GetParam().min, GetParam().max);
        ASSERT_GE(v, GetParam().lowest);
        ASSERT_LE(v, GetParam().highest);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRangeTest,
                         ::testing::Values(FloatCase{0.3f, 0.3f, 0.3f, 0.3f},
                                           FloatCase{0.1f, 0.3f, 0.1f, 0.3f},
                                           FloatCase{5.0f, 1.0f, 1.0f, 5.0f},
                                           FloatCase{-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX},
                                           FloatCase{1e-30f, 1e30f, 1e-30f, 1e30f}));

TEST(RandomTest, FloatRangeReachesCloseToBothEnds) {
    Random::InitState(5);
    float low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(0.25f, 0.75f);
        low = std::min(low, v);
        high = std::max(high, v);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(low, 0.26f);
    EXPECT_GT(high, 0.74f);
}

TEST(RandomTest, IntegersAreRoughlyUniform) {
    Random::InitState(11);
    std::vector<int> buckets(10);
    for (int i = 0; i < 100000; ++i) ++buckets[Random::Range(0, 10)];
    for (int count : buckets) {  // 10000 expected; one standard deviation is about 95
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

// Span 3 * 2^30: taking the raw 32-bit draw modulo the span would put half of all results in the
// lowest third. Drawing again above the largest multiple keeps it at a third.
TEST(RandomTest, WideIntegerRangeHasNoModuloBias) {
    Random::InitState(12);
    int lowThird = 0;
    for (int i = 0; i < 30000; ++i)
        if (Random::Range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30)) ++lowThird;
    EXPECT_GT(lowThird, 9500);  // 10000 expected; one standard deviation is about 82
    EXPECT_LT(lowThird, 10500);
}

TEST(RandomTest, FloatsAreRoughlyUniform) {
    Random::InitState(13);
    std::vector<int> buckets(4);
    for (int i = 0; i < 40000; ++i) {
        float v = Random::Range(10.0f, 14.0f);
        ++buckets[std::min(3, int(v - 10.0f))];
    }
    for (int count : buckets) {  // 10000 expected; one standard deviation is about 87
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

}  // namespace
