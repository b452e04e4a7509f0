#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include <stb/stb_image.h>

namespace desktopcheck {

// A PNG read back as 8-bit RGB, freed with the object.
struct Image {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { stbi_image_free(pixels); }
    const unsigned char* at(int x, int y) const {
        return pixels + (size_t(y) * size_t(width) + size_t(x)) * 3;
    }
};

// Says on stderr, under the check's name, when the file cannot be read.
inline bool Load(const char* check, const std::string& path, Image& image) {
    int channels = 0;
    image.pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!image.pixels) std::fprintf(stderr, "%s: cannot read %s\n", check, path.c_str());
    return image.pixels != nullptr;
}

}  // namespace desktopcheck
