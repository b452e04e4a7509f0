#pragma once

namespace engine {

// Device-wide rendering quality.
class QualitySettings {
public:
    // Samples per pixel of a camera whose post-processing asks for anti-aliasing: 0 or 1 never
    // multisample, else 2, 4 or 8 (a backend may give fewer).
    static int antiAliasing() { return antiAliasing_; }
    static void setAntiAliasing(int samples) { antiAliasing_ = samples; }
    static void ResetStatics() { antiAliasing_ = 4; }

private:
    static inline int antiAliasing_ = 4;
};

}  // namespace engine
