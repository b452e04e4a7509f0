/*
 * Hands out temporary render textures and takes them back for reuse. Get moves a free texture of
 * the same size and format to the in-use list, or makes a new one; Release moves it back, and
 * EndFrame ages what lies free. The static calls forward to the current world's pool.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

int64_t gNextId = 1;

}  // namespace

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format), id_(gNextId++) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height,
                                                           RenderTextureFormat format) {
    if (World* world = World::Current())
        return world->Service<RenderTexturePool>().Get(width, height, format);
    return std::make_shared<RenderTexture>(width, height, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    if (World* world = World::Current()) world->Service<RenderTexturePool>().Release(texture);
}

std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height, RenderTextureFormat format) {
    // Clamped as in the constructor, or a request for 0x5 would never match the 1x5 texture made
    // for it.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto it = std::find_if(free_.begin(), free_.end(), [&](const Free& f) {
        return f.texture->width() == width && f.texture->height() == height && f.texture->format() == format;
    });
    std::shared_ptr<RenderTexture> texture;
    if (it != free_.end()) {
        texture = std::move(it->texture);
        free_.erase(it);
    } else {
        texture = std::make_shared<RenderTexture>(width, height, format);
    }
    // The pool keeps its own reference, so a texture never given back lives as long as the pool.
    inUse_.push_back(texture);
    return texture;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto it = std::find(inUse_.begin(), inUse_.end(), texture);
    if (it == inUse_.end()) {
        Log::Warning("Render texture " + std::to_string(texture->id()) +
                     " given back but not taken from the pool");
        return;
    }
    free_.push_back({std::move(*it), 0});
    inUse_.erase(it);
}

void RenderTexturePool::EndFrame() {
    for (Free& f : free_) ++f.idleFrames;
    // A texture given back this frame counts 1 at this frame's EndFrame, then 2 and 3, and goes at
    // the fourth, when 4 > 3.
    std::erase_if(free_, [](const Free& f) { return f.idleFrames > kKeepFrames; });
}

}  // namespace engine
