#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class RenderTextureFormat {
    Default,     // 8 bits per channel RGBA
    DefaultHDR,  // half float RGBA
    Depth,       // a depth buffer that shaders can read
};

// An image a backend can draw into and read from. Headless it is only a size and a format; the
// backend hangs its own resources on it when it first uses it.
class RenderTexture {
public:
    struct GpuData {
        virtual ~GpuData() = default;
    };

    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Default);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    RenderTextureFormat format() const { return format_; }
    int64_t id() const { return id_; }  // unique for the run

    // The backend's own resources; a cache, so even a texture only read from may get them.
    GpuData* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuData> data) const { gpu_ = std::move(data); }

    // Taken from and given back to the current world's pool (a fresh texture outside a world).
    // Sizes below one pixel become one pixel.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int width_, height_;
    RenderTextureFormat format_;
    int64_t id_;
    mutable std::unique_ptr<GpuData> gpu_;
};

// The temporary render textures of one world, reused by size and format from frame to frame.
class RenderTexturePool : public WorldSystem {
public:
    static constexpr int kKeepFrames = 3;  // a free texture nobody took for this many frames is freed

    explicit RenderTexturePool(World&) {}
    std::shared_ptr<RenderTexture> Get(int width, int height, RenderTextureFormat format);
    // A texture that is not out from this pool (or given back twice) is logged and ignored.
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Once per rendered frame: frees what has lain unused too long.
    void EndFrame();

    size_t inUse() const { return inUse_.size(); }
    size_t freeCount() const { return free_.size(); }

private:
    struct Free {
        std::shared_ptr<RenderTexture> texture;
        int idleFrames = 0;
    };
    std::vector<std::shared_ptr<RenderTexture>> inUse_;
    std::vector<Free> free_;
};

}  // namespace engine
