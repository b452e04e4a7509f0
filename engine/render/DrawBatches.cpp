/*
 * Turns a frame's items into a draw plan: drops those outside the view, picks a mesh detail by
 * size on screen, sorts the rest and joins neighbours that share all drawing state. Opaque items
 * are sorted by state to make long batches; transparent ones follow, from back to front. The order
 * holds indices into the frame's items, and each batch is a range of that order.
 */
#include "engine/render/DrawBatches.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/Shaders.h"

namespace engine {

namespace {

// All that must be equal for items to share a batch. The texture points into the frame's item, so
// a key must not outlive the frame.
struct Key {
    PrimitiveMesh mesh;
    MeshDetail detail;
    const Shader* surface;
    const std::string* texture;  // null when the shader reads none
    bool outlined;
    bool transparent;
    bool mirrored;
};

// Radius of the sphere around each unit shape (RenderTypes.h), centred on its origin.
float BoundingRadius(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box:
            return 0.8660254f;  // half the diagonal of the unit cube
        case PrimitiveMesh::Sphere:
            return 0.5f;
        case PrimitiveMesh::Capsule:
            return 1.f;
        case PrimitiveMesh::Cylinder:
            return 1.118034f;  // to the rim of a cap: sqrt(1 + 0.25)
        case PrimitiveMesh::Plane:
            return 7.0710678f;
        case PrimitiveMesh::Quad:
            return 0.7071068f;
    }
    return 1.f;
}

// Shapes with curved sides, whose detail depends on their size on screen; the others stay at Full.
bool IsRound(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
}

// The view's six clip planes, pointing inwards and of unit normal.
struct Frustum {
    glm::vec4 planes[6];
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each half of
    // that is a sum or difference of two matrix rows, which gives a plane in world space.
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
        for (int axis = 0; axis < 3; ++axis) {
            planes[axis * 2] = m[3] + m[axis];
            planes[axis * 2 + 1] = m[3] - m[axis];
        }
        for (glm::vec4& p : planes) {
            // With unit normals the dot product in Excludes is a distance in world units,
            // comparable with a radius.
            const float length = glm::length(glm::vec3(p));
            if (length > 0.f) p /= length;
        }
    }
    // True only when the sphere lies wholly behind one plane. A sphere near a corner may pass
    // although it is out of view, which costs a draw but loses nothing visible.
    bool Excludes(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
        return false;
    }
};

// A transparent item is never outlined. A negative determinant, as from scale (-1, 1, 1), means
// the model matrix mirrors the mesh and so reverses its triangles' winding.
Key KeyOf(const DrawItem& item, MeshDetail detail) {
    const Shader& surface = Shaders::ResolveSurface(item.shader);
    const bool transparent = IsTransparent(item);
    return {item.mesh,
            detail,
            &surface,
            surface.look.textured ? &item.mainTexture : nullptr,
            surface.look.outline && item.outlineWidth > 0.f && !transparent,
            transparent,
            glm::determinant(glm::mat3(item.model)) < 0.f};
}

const std::string& TextureOf(const Key& k) {
    // Static because Rank keeps references to what this returns.
    static const std::string none;
    return k.texture ? *k.texture : none;
}

// Names, not addresses, so the order of batches is the same on every run.
auto Rank(const Key& k) {
    // Leaves out transparency, since only opaque items are sorted by it. The tuple refers into the
    // key, so the key must stay in place while it is used.
    return std::tie(k.mesh, k.detail, k.surface->name, TextureOf(k), k.outlined, k.mirrored);
}

bool SameBatch(const Key& a, const Key& b) {
    return a.mesh == b.mesh && a.detail == b.detail && a.surface == b.surface &&
           TextureOf(a) == TextureOf(b) && a.outlined == b.outlined && a.transparent == b.transparent &&
           a.mirrored == b.mirrored;
}

}  // namespace

bool IsTransparent(const DrawItem& item) {
    return item.color.a < 1.f ||
           Shaders::ResolveSurface(item.shader).look.blend != SurfaceLook::Blend::Opaque;
}

void PlanDrawBatches(const FrameView& frame, DrawPlan& plan) {
    plan.order.clear();
    plan.batches.clear();
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const Frustum frustum(viewProjection);
    std::vector<Key> keys;
    std::vector<uint32_t> visible;
    keys.reserve(frame.items.size());
    for (uint32_t i = 0; i < uint32_t(frame.items.size()); ++i) {
        const DrawItem& item = frame.items[i];
        const glm::vec3 centre(item.model[3]);
        // The longest axis decides, so the sphere still encloses a stretched shape: a unit sphere
        // scaled by (1, 3, 1) gets radius 1.5.
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        const float radius = BoundingRadius(item.mesh) * scale;
        MeshDetail detail = MeshDetail::Full;
        if (frustum.Excludes(centre, radius)) {
            // A placeholder that keeps keys[i] in step with items[i]; it is not read, as the item
            // is missing from `visible`.
            keys.push_back({});
            continue;
        }
        visible.push_back(i);
        if (IsRound(item.mesh)) {
            // Pixels across: the projection's vertical scale over the clip w, at half the frame's height.
            const float w = (viewProjection * glm::vec4(centre, 1.f)).w;
            // A unit sphere at w 10, with a vertical scale of 1.732 and a height of 1920, is about
            // 166 pixels across.
            const float across = w > 0.f
                                     ? 2.f * radius * frame.projection[1][1] * 0.5f * float(frame.height) / w
                                     : kCoarseBelowPixels;  // the eye is inside it
            if (across < kLowBelowPixels)
                detail = MeshDetail::Low;
            else if (across < kCoarseBelowPixels)
                detail = MeshDetail::Coarse;
        }
        keys.push_back(KeyOf(item, detail));
    }

    for (uint32_t i : visible)
        if (!keys[i].transparent) plan.order.push_back(i);
    const auto opaqueEnd = std::ptrdiff_t(plan.order.size());
    // Stable, so items of equal rank keep the frame's order.
    std::stable_sort(plan.order.begin(), plan.order.end(),
                     [&](uint32_t a, uint32_t b) { return Rank(keys[a]) < Rank(keys[b]); });

    for (uint32_t i : visible)
        if (keys[i].transparent) plan.order.push_back(i);
    // Eye space looks along -z, so the smallest z is farthest: an item at -20 is drawn before one
    // at -5, as blending needs.
    const auto depth = [&](uint32_t i) { return (frame.view * frame.items[i].model[3]).z; };
    std::stable_sort(plan.order.begin() + opaqueEnd, plan.order.end(),
                     [&](uint32_t a, uint32_t b) { return depth(a) < depth(b); });

    // Only neighbours are joined, so the sorted order stays intact: transparent items A A B A give
    // three batches, starting at 0, 2 and 3.
    for (uint32_t at = 0; at < uint32_t(plan.order.size()); ++at) {
        const Key& k = keys[plan.order[at]];
        if (!plan.batches.empty()) {
            DrawBatch& last = plan.batches.back();
            if (SameBatch(keys[plan.order[last.first]], k)) {
                ++last.count;
                continue;
            }
        }
        plan.batches.push_back({k.mesh, k.detail, k.surface, k.outlined, k.mirrored, k.transparent, at, 1});
    }
}

}  // namespace engine
