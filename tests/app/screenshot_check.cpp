// Checks the game's first screenshot: a portrait frame, the battle camera's sky at the top, and the
// lane's green ground with the brown road blocks across the lower half.
#include <cstdio>
#include <cstdlib>

#include <stb/stb_image.h>

namespace {

int Fail(const char* why) {
    std::fprintf(stderr, "screenshot_check: %s\n", why);
    return 1;
}

bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: screenshot_check image.png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) return Fail("cannot read the image");
    const auto at = [&](int x, int y) { return pixels + (size_t(y) * size_t(width) + size_t(x)) * 3; };
    int failures = 0;
    if (height <= width) failures += Fail("the frame is not portrait");
    // Sky: the camera's background (0.55, 0.7, 0.85) in the top rows.
    if (!Near(at(width / 2, 2), 140, 179, 217, 12)) failures += Fail("no sky at the top");
    long green = 0, brown = 0;
    for (int y = height / 3; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            if (p[1] > p[0] && p[1] > p[2] + 10) ++green;
            if (p[0] > p[1] + 8 && p[1] > p[2] + 8 && p[0] > 60) ++brown;
        }
    const long area = long(width) * (height - height / 3);
    if (green < area / 5) failures += Fail("the lane's ground is missing");
    if (brown < area / 200) failures += Fail("the road blocks are missing");
    stbi_image_free(pixels);
    if (failures == 0) std::printf("screenshot_check: %dx%d frame shows the lane\n", width, height);
    return failures == 0 ? 0 : 1;
}
