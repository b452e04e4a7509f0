#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct Shader;

// Meshes that one instanced draw can take: the same primitive, surface shader, texture (when the
// shader reads one), outline pass and facing. Everything else of a DrawItem travels per instance.
struct DrawBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    MeshDetail detail = MeshDetail::Full;
    const Shader* surface = nullptr;  // resolved: an unknown name batches with the default
    bool outlined = false;            // the outline hull is drawn after the bodies
    bool mirrored = false;          // the model matrices turn faces round (an odd number of negative scales)
    bool transparent = false;       // blended, depth not written
    uint32_t first = 0, count = 0;  // a range of DrawPlan::order
};

// A frame's visible meshes in drawing order, cut into batches: the opaque ones grouped by batch
// (depth testing makes their order free), then the transparent ones farthest first, where only
// neighbours in that order may share a batch, so blending still sees back to front. Meshes wholly
// outside the view are left out; round meshes less than kCoarseBelowPixels across on screen take
// the coarse build, less than kLowBelowPixels the low one.
struct DrawPlan {
    std::vector<uint32_t> order;  // indices into FrameView::items
    std::vector<DrawBatch> batches;
};

inline constexpr float kCoarseBelowPixels = 96;
inline constexpr float kLowBelowPixels = 40;

// Blended: a colour with alpha below 1 or a blending shader.
bool IsTransparent(const DrawItem& item);
// Reuses the plan's storage.
void PlanDrawBatches(const FrameView& frame, DrawPlan& plan);

}  // namespace engine
