/*
 * Centres a picture of fixed aspect in a drawable, maps drawable points into it, and picks window
 * sizes in whole multiples of the aspect.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Letterbox::Rect Letterbox::Fit(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    const int64_t w = size.x, h = size.y;
    Rect r;
    // Cross-multiplying compares the ratios without rounding, and 64 bits keep the products from
    // overflowing.
    if (w * kAspectHeight >= h * kAspectWidth) {
        // Wider than the picture: bars left and right.
        r.height = size.y;
        // Rounds to the nearest pixel: at 9 to 16, height 100 gives 1816 / 32, so 56.
        r.width = int(std::max<int64_t>(1, (h * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2)));
        r.x = (size.x - r.width) / 2;
    } else {
        r.width = size.x;
        r.height = int(std::max<int64_t>(1, (w * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2)));
        r.y = (size.y - r.height) / 2;
    }
    return r;
}

glm::vec2 Letterbox::ToPicture(const Rect& picture, glm::vec2 drawablePoint) {
    return drawablePoint - glm::vec2(float(picture.x), float(picture.y));
}

bool Letterbox::Contains(const Rect& picture, glm::vec2 drawablePoint) {
    const glm::vec2 p = ToPicture(picture, drawablePoint);
    return p.x >= 0 && p.y >= 0 && p.x < float(picture.width) && p.y < float(picture.height);
}

glm::ivec2 Letterbox::LargestWindow(glm::ivec2 usable) {
    // At least one step, so the result can exceed a very small usable area.
    const int steps = std::max(1, std::min(usable.x / kAspectWidth, usable.y / kAspectHeight));
    return {steps * kAspectWidth, steps * kAspectHeight};
}

}  // namespace engine
