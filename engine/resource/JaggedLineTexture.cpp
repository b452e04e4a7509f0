/*
 * Shades each column of the texture by distance from a jagged line. Generate asks CentreAt for the
 * line's height at the middle of a column, then colours each pixel by how far above or below it
 * lies. CentreAt joins evenly spaced knots with straight segments, and Hash01 gives the inner
 * knots their heights. No state is kept between calls.
 */
#include "engine/resource/JaggedLineTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A fixed integer mix: the same (seed, i) always gives the same value in [0, 1).
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t x = seed * 0x9E3779B9u ^ (i + 0x7F4A7C15u) * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return float(x >> 8) / float(1u << 24);
}

}  // namespace

float JaggedLineTexture::CentreAt(float x, int width, int height, uint32_t seed, int bends) {
    const int knots = std::max(bends, 1) + 1;  // segments between the two fixed ends
    const auto knotHeight = [&](int i) {
        if (i <= 0 || i >= knots) return 0.5f * float(height);
        // Inner knots stay between 0.15 and 0.85 of the height.
        return float(height) * (0.5f + 0.35f * (Hash01(seed, uint32_t(i)) * 2 - 1));
    };
    const float s = std::clamp(x / float(width), 0.0f, 1.0f) * float(knots);
    // At x = width, s equals knots; holding the index to the last segment gives a fraction of 1,
    // which is the end knot.
    const int i = std::min(int(s), knots - 1);
    return knotHeight(i) + (knotHeight(i + 1) - knotHeight(i)) * (s - float(i));
}

std::vector<uint8_t> JaggedLineTexture::Generate(int width, int height, const glm::vec4& color, uint32_t seed,
                                                 int bends) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    const float core = std::max(1.0f, float(height) * 0.05f);
    const float glow = std::max(2.0f, float(height) * 0.18f);
    const auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int x = 0; x < width; ++x) {
        const float c = CentreAt(float(x) + 0.5f, width, height, seed, bends);
        for (int y = 0; y < height; ++y) {
            const float d = std::abs(float(y) + 0.5f - c);
            const float inner = std::clamp(1 - d / core, 0.0f, 1.0f);
            const float outer = std::clamp(1 - d / glow, 0.0f, 1.0f);
            // With height 100, core is 5 and glow 18: a pixel 9 away has inner 0, outer 0.5 and
            // alpha 0.1.
            const float a = std::min(1.0f, inner + 0.4f * outer * outer);
            if (a <= 0) continue;
            // The core burns towards white; the glow keeps the colour.
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = byte(color.r + (1 - color.r) * inner);
            p[1] = byte(color.g + (1 - color.g) * inner);
            p[2] = byte(color.b + (1 - color.b) * inner);
            p[3] = byte(color.a * a);
        }
    }
    return rgba;
}

}  // namespace engine
