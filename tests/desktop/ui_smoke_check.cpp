// Checks ui_smoke's picture: the bar is green on its left half only, and the middle holds light
// text pixels on the dark backdrop (so the glyphs were drawn, not just the panel).
#include <cstdio>
#include <cstdlib>

#include <stb/stb_image.h>

namespace {

int Fail(const char* why) {
    std::fprintf(stderr, "ui_smoke_check: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: ui_smoke_check image.png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) return Fail("cannot read the image");
    // Rows counted from the top; positions as fractions of the reference 1080 x 1920 screen.
    const auto at = [&](double fx, double fy) {
        const int x = int(fx * width), y = int(fy * height);
        return pixels + (size_t(y) * size_t(width) + size_t(x)) * 3;
    };
    const auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 90 && p[2] < 90; };
    const auto light = [](const unsigned char* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; };
    const auto backdrop = [](const unsigned char* p) {
        return p[0] < 60 && p[1] < 60 && p[2] > 50 && p[2] < 110;
    };

    int failures = 0;
    const double barRow = (1920 - 1770) / 1920.0;
    if (!green(at(0.15, barRow)) || !green(at(0.45, barRow)))
        failures += Fail("the filled half of the bar is not green");
    if (!backdrop(at(0.6, barRow)) || !backdrop(at(0.85, barRow)))
        failures += Fail("the empty half of the bar shows");
    if (!backdrop(at(0.5, 0.9))) failures += Fail("the backdrop is missing");

    long lightPixels = 0, backdropPixels = 0;
    for (int y = int(0.42 * height); y < int(0.58 * height); ++y)
        for (int x = int(0.05 * width); x < int(0.95 * width); ++x) {
            const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 3;
            lightPixels += light(p);
            backdropPixels += backdrop(p);
        }
    if (lightPixels < 150) failures += Fail("too few text pixels in the middle");
    if (backdropPixels < 150) failures += Fail("the text area is not on the backdrop");
    stbi_image_free(pixels);
    if (failures == 0)
        std::printf("ui_smoke_check: %dx%d image looks right (%ld text pixels)\n", width, height,
                    lightPixels);
    return failures == 0 ? 0 : 1;
}
