/*
 * Creates the GL names behind images and render textures on first request and hands the same ones
 * back afterwards. Images are cached by path in images_, while a render texture carries its own
 * names in a GLTarget that Get attaches to it. Both kinds come from MakeTexture. Each GLTarget
 * holds a weak reference to alive_, which tells it whether the GLTextures that made its names
 * still exists.
 */
#include "engine/render/gl/GLTextures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {

namespace {

struct GLTarget final : RenderTexture::GpuData {
    GLTextures::Target names;
    std::weak_ptr<int> alive;
    ~GLTarget() override {
        if (alive.expired()) return;  // the context went with the backend
        // A Depth target has frame buffer 0, which glDeleteFramebuffers ignores.
        glDeleteFramebuffers(1, &names.framebuffer);
        glDeleteTextures(1, &names.texture);
    }
};

unsigned int MakeTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type,
                         const void* pixels, GLint filter, GLint wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
    // Only level 0 is uploaded, so filter must be GL_NEAREST or GL_LINEAR; a mipmap filter would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

GLTextures::GLTextures() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel, GL_NEAREST, GL_REPEAT);
}

GLTextures::~GLTextures() {
    // Paths that failed to load map to white_ itself, so it is skipped here and deleted once
    // below.
    for (const auto& [path, texture] : images_)
        if (texture != white_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
    // Expires the weak pointers in surviving GLTargets, so their destructors make no GL calls.
    alive_.reset();
}

unsigned int GLTextures::Image(const std::string& path) {
    if (path.empty()) return white_;
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    unsigned int texture = white_;
    if (auto sprite = Resources::LoadSprite(path); sprite && sprite->width > 0 && sprite->height > 0) {
        // Image rows run top down; texture rows bottom up, so v = 0 is the bottom of the picture.
        const size_t row = size_t(sprite->width) * 4;
        std::vector<unsigned char> flipped(sprite->rgba.size());
        // With a height of 3, texture rows 0, 1, 2 are filled from picture rows 2, 1, 0.
        for (int y = 0; y < sprite->height; ++y)
            std::memcpy(&flipped[size_t(y) * row], &sprite->rgba[size_t(sprite->height - 1 - y) * row], row);
        texture = MakeTexture(GL_RGBA8, sprite->width, sprite->height, GL_RGBA, GL_UNSIGNED_BYTE,
                              flipped.data(), GL_LINEAR, GL_REPEAT);
    } else {
        Log::Warning("Texture \"" + path + "\" not found; drawing it white");
    }
    // A failed load is cached too, so the file is not tried again and the warning comes once per
    // path.
    images_.emplace(path, texture);
    return texture;
}

GLTextures::Target GLTextures::Get(const RenderTexture& texture) {
    // A target whose GLTextures is gone holds dead names, so it is passed over and replaced by a
    // new one below.
    if (auto* made = dynamic_cast<GLTarget*>(texture.gpu()); made && !made->alive.expired())
        return made->names;
    auto target = std::make_unique<GLTarget>();
    target->alive = alive_;
    const int w = texture.width(), h = texture.height();
    switch (texture.format()) {
        case RenderTextureFormat::Default:
            target->names.texture =
                MakeTexture(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, GL_LINEAR, GL_CLAMP_TO_EDGE);
            break;
        case RenderTextureFormat::DefaultHDR:
            target->names.texture =
                MakeTexture(GL_RGBA16F, w, h, GL_RGBA, GL_HALF_FLOAT, nullptr, GL_LINEAR, GL_CLAMP_TO_EDGE);
            break;
        case RenderTextureFormat::Depth:
            target->names.texture = MakeTexture(GL_DEPTH_COMPONENT24, w, h, GL_DEPTH_COMPONENT,
                                                GL_UNSIGNED_INT, nullptr, GL_NEAREST, GL_CLAMP_TO_EDGE);
            break;
    }
    if (texture.format() != RenderTextureFormat::Depth) {
        // The current draw binding is saved and put back below, so making a target in the middle
        // of drawing does not redirect that drawing.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &target->names.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target->names.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->names.texture, 0);
        // An incomplete frame buffer is logged but still stored and returned.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Render texture " + std::to_string(texture.id()) + " cannot be drawn into");
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    }
    const Target names = target->names;
    texture.setGpu(std::move(target));
    return names;
}

}  // namespace engine
