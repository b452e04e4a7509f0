#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit samples. Clips are shared and never change once made. A clip of
// a run that plays nothing has no samples, only their count in `frames`.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<int16_t> samples;
    size_t frames = 0;  // the length in samples when `samples` is left empty

    size_t frameCount() const { return samples.empty() ? frames : samples.size(); }
    double length() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }  // seconds
};

}  // namespace engine
