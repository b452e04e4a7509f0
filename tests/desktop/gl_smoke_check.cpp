// Checks gl_smoke's picture: something other than the clear colour in the middle, more than one
// colour, and the red marker in the upper right quarter (rows flipped right, +x on the right).
#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/RenderTypes.h"

namespace {

// Adds up the red, green and blue differences, so the result runs from 0 for equal colours to 765
// for black against white.
int Distance(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

int Fail(const char* why) {
    std::fprintf(stderr, "gl_smoke_check: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: gl_smoke_check image.png");
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so the pixel lookup below
    // can step by 3 and ignore `channels`.
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) return Fail("cannot read the image");
    const auto at = [&](int x, int y) { return pixels + (size_t(y) * size_t(width) + size_t(x)) * 3; };

    const glm::vec4 clear = engine::FrameView{}.clearColor;
    // Adding 0.5 before the cast rounds to the nearest byte: a component of 0.5 becomes 128, where
    // plain truncation would give 127.
    const unsigned char clearRgb[3] = {(unsigned char)(clear.r * 255 + 0.5f),
                                       (unsigned char)(clear.g * 255 + 0.5f),
                                       (unsigned char)(clear.b * 255 + 0.5f)};
    const unsigned char* centre = at(width / 2, height / 2);
    int failures = 0;
    if (Distance(centre, clearRgb) < 30) failures += Fail("the centre pixel is the clear colour");

    const unsigned char* first = at(0, 0);
    bool twoColours = false;
    long redCount = 0, redX = 0, redY = 0;  // rows counted from the top
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            if (Distance(p, first) > 60) twoColours = true;
            if (p[0] > 80 && p[1] < 30 && p[2] < 30) {
                ++redCount;
                redX += x;
                redY += y;
            }
        }
    if (!twoColours) failures += Fail("fewer than two clearly different colours");
    // Tested first because the next branch divides by the count. That branch judges the average
    // position of the red pixels: in a 270 by 480 picture the average x must be at least 136 and
    // the average y at most 239.
    if (redCount == 0) {
        failures += Fail("the red marker is missing");
    } else if (redX / redCount <= width / 2 || redY / redCount >= height / 2) {
        failures += Fail("the red marker is not in the upper right quarter");
    }
    stbi_image_free(pixels);
    if (failures == 0) std::printf("gl_smoke_check: %dx%d image looks right\n", width, height);
    return failures == 0 ? 0 : 1;
}
