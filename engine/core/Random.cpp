#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace engine {
namespace {

// mt19937 as the standard defines it (word size 32, degree 624, middle word 397), computed a
// block of 624 words at a time and tempered in the same pass, so a draw is one load. The
// game draws a bit per path-search step, where the library's word-at-a-time twist showed.
class Mt19937 {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;

    constexpr explicit Mt19937(uint32_t seed) { Seed(seed); }

    constexpr void Seed(uint32_t seed) {
        x_[0] = seed;
        for (uint32_t i = 1; i < N; ++i) x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + i;
        next_ = N;
    }

    // The standard's seeding from a seed sequence: one generated word per state word, and an
    // all-zero state (upper bit of the first word included) replaced by a single set bit.
    void Seed(std::seed_seq& sequence) {
        sequence.generate(x_.begin(), x_.end());
        bool zero = (x_[0] & kUpper) == 0;
        for (int i = 1; i < N && zero; ++i) zero = x_[size_t(i)] == 0;
        if (zero) x_[0] = kUpper;
        next_ = N;
    }

    uint32_t operator()() {
        if (next_ == N) Refill();
        return out_[size_t(next_++)];
    }

private:
    static constexpr uint32_t kUpper = 0x80000000u;
    static constexpr uint32_t kLower = 0x7fffffffu;
    static constexpr uint32_t kMatrix = 0x9908b0dfu;

    static uint32_t Twist(uint32_t cur, uint32_t nxt, uint32_t far) {
        const uint32_t y = (cur & kUpper) | (nxt & kLower);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
    }
    static uint32_t Temper(uint32_t z) {
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }

    // Plain loops the compiler turns into vector code: each reads words at least 227 apart
    // from the ones it writes, or words not yet written.
    void Refill() {
        int i = 0;
        for (; i < N - M; ++i) x_[size_t(i)] = Twist(x_[size_t(i)], x_[size_t(i + 1)], x_[size_t(i + M)]);
        for (; i < N - 1; ++i) x_[size_t(i)] = Twist(x_[size_t(i)], x_[size_t(i + 1)], x_[size_t(i + M - N)]);
        x_[N - 1] = Twist(x_[N - 1], x_[0], x_[M - 1]);
        for (int k = 0; k < N; ++k) out_[size_t(k)] = Temper(x_[size_t(k)]);
        next_ = 0;
    }

    std::array<uint32_t, N> x_{};
    std::array<uint32_t, N> out_{};
    int next_ = N;
};

// A seed below 2^32 seeds the generator directly (the standard's own sequences); a larger one
// goes through seed_seq so that all 64 bits count. Both are fixed by the standard.
void SeedEngine(Mt19937& engine, uint64_t seed) {
    if (seed >> 32 == 0) {
        engine.Seed(uint32_t(seed));
        return;
    }
    std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32)};
    engine.Seed(sequence);
}

struct State {
    uint64_t seed = Random::DefaultSeed;
    Mt19937 engine{uint32_t(Random::DefaultSeed)};
};

// Seeded at compile time: ready for any caller, even one that runs before main.
constinit State g_state;

uint32_t Next() {
    return g_state.engine();
}

}  // namespace

void Random::InitState(uint64_t seed) {
    g_state.seed = seed;
    SeedEngine(g_state.engine, seed);
}

uint64_t Random::Seed() {
    return g_state.seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));  // 1 .. 2^32 - 1
    // A span that divides 2^32 takes the low bits as they come (the usual coin toss of a search).
    if ((span & (span - 1)) == 0) return int(int64_t(minInclusive) + int64_t(Next() & (span - 1)));
    // Draws at or above the largest multiple of span would favour low results: draw again.
    // 2^32 mod span is (2^32 - span) mod span, in 32 bits.
    const uint64_t limit = (uint64_t(1) << 32) - (uint32_t(0u - span) % span);
    uint32_t draw = Next();
    while (draw >= limit) draw = Next();
    return int(int64_t(minInclusive) + int64_t(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double a = minInclusive;
    const double b = maxInclusive;
    const double v = Value();
    // Computed in double so wide ranges do not overflow; clamped against rounding past a bound.
    const double x = a + (b - a) * v;
    if (std::isnan(x)) return float(x);
    return float(std::clamp(x, std::min(a, b), std::max(a, b)));
}

float Random::Value() {
    // 24 bits: every result is an exact float on an even grid from 0 to 1 inclusive.
    return float(Next() >> 8) / float((1u << 24) - 1);
}

}  // namespace engine
