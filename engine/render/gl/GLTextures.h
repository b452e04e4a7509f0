#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

// The GL side of textures: images by resource path (uploaded once) and the texture and frame
// buffer behind each RenderTexture (made when first drawn into or read). Needs the context current.
class GLTextures {
public:
    GLTextures();
    ~GLTextures();
    GLTextures(const GLTextures&) = delete;
    GLTextures& operator=(const GLTextures&) = delete;

    unsigned int white() const { return white_; }
    // The image at a resource path; white for an empty path, and white (logged once) when missing.
    unsigned int Image(const std::string& path);

    // A render texture's GL texture, and for colour formats its frame buffer (colour only; a
    // depth buffer is attached by whoever draws a scene into it).
    struct Target {
        unsigned int texture = 0;
        unsigned int framebuffer = 0;
    };
    Target Get(const RenderTexture& texture);

private:
    unsigned int white_ = 0;
    std::map<std::string, unsigned int> images_;
    // Render textures outlive the backend when their world does; they then skip freeing GL names.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
