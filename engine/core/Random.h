#pragma once
#include <array>
#include <cstdint>

namespace engine {

struct RandomBlock {
    std::array<uint32_t, 624> values{};
    uint32_t next = 0;
    uint32_t count = 0;
};

// The one random source of the game. The generator is the standard library's mt19937, whose output the C++
// standard fixes, and the mapping to ranges is ours, so a seed replays exactly everywhere.
// Main thread only.
class Random {
public:
    static constexpr uint64_t DefaultSeed = 5489;  // used until InitState is called

    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Uniform in [minInclusive, maxExclusive); maxExclusive <= minInclusive returns minInclusive.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive > minInclusive) {
            const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));  // 1 .. 2^32 - 1
            // A span that divides 2^32 takes the low bits as they come (the usual coin toss of a
            // search): inline, as searches toss tens of coins each.
            if ((span & (span - 1)) == 0) return int(int64_t(minInclusive) + int64_t(Next() & (span - 1)));
        }
        return RangeOther(minInclusive, maxExclusive);
    }
    // Uniform in [minInclusive, maxInclusive]; reversed bounds give a value between them.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    static void ResetStatics() { InitState(DefaultSeed); }

private:
    // The generator's outputs, a block at a time and handed out in order: the same sequence, without
    // a call per draw.
    inline static RandomBlock block_;

    static uint32_t Next() {
        if (block_.next == block_.count) Refill();
        return block_.values[block_.next++];
    }
    static void Refill();
    static int RangeOther(int minInclusive, int maxExclusive);
};

}  // namespace engine
