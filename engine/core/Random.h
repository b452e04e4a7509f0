#pragma once
#include <cstdint>

namespace engine {

// The one random source of the game. The generator is the standard library's mt19937, whose output the C++
// standard fixes, and the mapping to ranges is ours, so a seed replays exactly everywhere.
// Main thread only.
class Random {
public:
    static constexpr uint64_t DefaultSeed = 5489;  // used until InitState is called

    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Uniform in [minInclusive, maxExclusive); maxExclusive <= minInclusive returns minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; reversed bounds give a value between them.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();

    static void ResetStatics() { InitState(DefaultSeed); }
};

}  // namespace engine
