#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit samples. Clips are shared and never change once made.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;

    double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }  // seconds
};

}  // namespace engine
