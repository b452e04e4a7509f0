#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A lightning bolt drawn into a texture: a jagged line running across its whole width, a bright
// core with a soft glow around it on a clear background. The bolt enters and leaves at half height,
// so the texture repeats seamlessly along a line; its bends come from the seed alone, so the same
// description always gives the same pixels.
struct JaggedLineTexture {
    static std::vector<uint8_t> Generate(int width, int height, const glm::vec4& color, uint32_t seed,
                                         int bends);
    // The bolt's centre height in pixels (0 the top row) at column position x, 0 to width.
    static float CentreAt(float x, int width, int height, uint32_t seed, int bends);
};

}  // namespace engine
