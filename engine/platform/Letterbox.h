#pragma once
#include <glm/glm.hpp>

namespace engine {

// The game's portrait picture inside a window of any shape: the largest 9:16 rectangle that fits,
// centred, with black bars on the two other sides. Pixels have their origin at the bottom left.
class Letterbox {
public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    // The picture inside a drawable area of `size` pixels; empty for an empty area.
    static Rect Fit(glm::ivec2 size);
    // A drawable point as a point of the picture (outside it when the point lies on a bar).
    static glm::vec2 ToPicture(const Rect& picture, glm::vec2 drawablePoint);
    static bool Contains(const Rect& picture, glm::vec2 drawablePoint);
    // The largest window of exactly 9:16 that fits an area of `usable` size; never below 9 x 16.
    static glm::ivec2 LargestWindow(glm::ivec2 usable);
};

}  // namespace engine
