#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Object;
struct Sprite;
struct GlyphPage;

// A texture a quad samples: a sprite (RGBA) or a page of the glyph atlas (coverage only).
struct UiTexture {
    std::shared_ptr<const Sprite> sprite;
    const GlyphPage* glyphs = nullptr;
};

// One textured, coloured quad of the interface, in drawable pixels with the origin at the bottom
// left. A rectangle's corners go counter-clockwise from its bottom left; a quad may be any convex
// shape in either winding (radial fills cut the rectangle into such slices).
struct UiQuad {
    glm::vec2 position[4];
    glm::vec2 uv[4];        // (0, 0) is the top left of the texture
    glm::vec4 color{1.f};   // straight alpha, canvas-group alpha included
    int texture = -1;       // index into UiRenderList::textures; -1 is flat colour
    glm::vec4 clip{0.f};    // pixels (min x, min y, max x, max y) the quad may touch
    Handle<Object> source;  // the object whose graphic made it
};

// Everything the interface draws in one frame, in drawing order (canvases by sorting order, then
// each tree parents first). Built the same way with or without a window.
struct UiRenderList {
    int width = 0, height = 0;  // drawable size in pixels
    std::vector<UiQuad> quads;
    std::vector<UiTexture> textures;

    void Clear() {
        quads.clear();
        textures.clear();
    }
};

}  // namespace engine
