#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

// mt19937 as the standard defines it, on 32-bit words: std::mt19937 holds its state in
// uint_fast32_t, 64 bits here, and draws about three times slower for the same outputs.
using Engine = std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0dfu, 11, 0xffffffffu, 7,
                                            0x9d2c5680u, 15, 0xefc60000u, 18, 1812433253u>;

// A seed below 2^32 seeds mt19937 directly (the standard's own sequences); a larger one goes
// through seed_seq so that all 64 bits count. Both are fixed by the standard.
void SeedEngine(Engine& engine, uint64_t seed) {
    if (seed >> 32 == 0) {
        engine.seed(uint32_t(seed));
        return;
    }
    std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32)};
    engine.seed(sequence);
}

struct State {
    uint64_t seed = Random::DefaultSeed;
    Engine engine{uint32_t(Random::DefaultSeed)};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Random::Refill() {
    Engine& engine = state().engine;
    for (uint32_t& v : block_.values) v = engine();
    block_.next = 0;
    block_.count = uint32_t(block_.values.size());
}

void Random::InitState(uint64_t seed) {
    State& s = state();
    s.seed = seed;
    SeedEngine(s.engine, seed);
    block_.next = block_.count = 0;  // outputs of the old seed are dropped
}

uint64_t Random::Seed() {
    return state().seed;
}

int Random::RangeOther(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));  // 1 .. 2^32 - 1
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
