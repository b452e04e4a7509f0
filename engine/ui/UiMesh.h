#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace engine {

struct Sprite;
class Font;

// The quads of one graphic in its own local space (reference units), before the canvas places them.
struct UiMesh {
    struct Quad {
        glm::vec2 position[4];  // counter-clockwise from the bottom left
        glm::vec2 uv[4];        // (0, 0) is the top left of the texture
        glm::vec4 color{1.f};
        int glyphPage = -1;  // a page of `font`'s atlas; -1 samples `sprite` (or nothing)
    };
    std::vector<Quad> quads;
    std::shared_ptr<const Sprite> sprite;
    Font* font = nullptr;

    void Clear() {
        quads.clear();
        sprite.reset();
        font = nullptr;
    }
    // An axis-aligned quad showing the texture between uvMin (top left) and uvMax (bottom right).
    void AddRect(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                 int glyphPage = -1) {
        Quad q;
        q.position[0] = r.min;
        q.position[1] = {r.max().x, r.min.y};
        q.position[2] = r.max();
        q.position[3] = {r.min.x, r.max().y};
        q.uv[0] = {uvMin.x, uvMax.y};
        q.uv[1] = uvMax;
        q.uv[2] = {uvMax.x, uvMin.y};
        q.uv[3] = uvMin;
        q.color = color;
        q.glyphPage = glyphPage;
        quads.push_back(q);
    }
};

}  // namespace engine
