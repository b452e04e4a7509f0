#include "engine/render/gl/MeshData.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Round shapes: slices around y, stacks pole to pole (even, so a capsule splits at the equator).
struct Tessellation {
    int slices, stacks;
};
constexpr Tessellation kFull{32, 16};
// For meshes small on screen: a 16-gon's outline is 2% of the radius off, a 12-gon's 3.4%, well
// under a pixel at the sizes they are used for (DrawBatches.h).
constexpr Tessellation kCoarse{16, 8};
constexpr Tessellation kLow{12, 6};

void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // a, b, c, d counter-clockwise seen from the front
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat rectangle at `centre` spanning centre +- u +- v; its front faces u x v.
void AddFace(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = uint32_t(m.vertices.size());
    m.vertices.push_back({centre - u - v, n});
    m.vertices.push_back({centre + u - v, n});
    m.vertices.push_back({centre + u + v, n});
    m.vertices.push_back({centre - u + v, n});
    AddQuad(m, base, base + 1, base + 2, base + 3);
}

glm::vec3 Around(float angle) {
    return {glm::sin(angle), 0.f, glm::cos(angle)};
}

// Rings from the top pole down; each ring is slices + 1 vertices (the seam is doubled).
// Consecutive rings are joined into bands.
void AddRing(MeshData& m, int slices, float polar, float radius, float yOffset) {
    const float y = glm::cos(polar);
    const float r = glm::sin(polar);
    for (int s = 0; s <= slices; ++s) {
        const glm::vec3 around = Around(glm::two_pi<float>() * float(s) / float(slices));
        const glm::vec3 n{around.x * r, y, around.z * r};
        m.vertices.push_back({n * radius + glm::vec3(0, yOffset, 0), n});
    }
}

void JoinRings(MeshData& m, int slices, uint32_t firstRing, int ringCount) {
    const auto stride = uint32_t(slices + 1);
    for (int i = 0; i + 1 < ringCount; ++i) {
        const uint32_t upper = firstRing + uint32_t(i) * stride;
        const uint32_t lower = upper + stride;
        for (uint32_t s = 0; s < uint32_t(slices); ++s)
            AddQuad(m, upper + s, lower + s, lower + s + 1, upper + s + 1);
    }
}

// Rounded body: a sphere of `radius` whose upper half is lifted and lower half lowered by halfLength.
MeshData RoundBody(Tessellation t, float radius, float halfLength) {
    MeshData m;
    int rings = 0;
    for (int i = 0; i <= t.stacks / 2; ++i, ++rings)
        AddRing(m, t.slices, glm::pi<float>() * float(i) / float(t.stacks), radius, halfLength);
    const int firstLower = halfLength > 0 ? t.stacks / 2 : t.stacks / 2 + 1;  // a sphere needs no band
    for (int i = firstLower; i <= t.stacks; ++i, ++rings)
        AddRing(m, t.slices, glm::pi<float>() * float(i) / float(t.stacks), radius, -halfLength);
    JoinRings(m, t.slices, 0, rings);
    return m;
}

MeshData Cylinder(int slices, float radius, float halfHeight) {
    MeshData m;
    for (float y : {halfHeight, -halfHeight})
        for (int s = 0; s <= slices; ++s) {
            const glm::vec3 around = Around(glm::two_pi<float>() * float(s) / float(slices));
            m.vertices.push_back({around * radius + glm::vec3(0, y, 0), around});
        }
    JoinRings(m, slices, 0, 2);
    for (float side : {1.f, -1.f}) {
        const glm::vec3 n{0, side, 0};
        const auto centre = uint32_t(m.vertices.size());
        m.vertices.push_back({n * halfHeight, n});
        for (int s = 0; s < slices; ++s) {
            const glm::vec3 around = Around(glm::two_pi<float>() * float(s) / float(slices));
            m.vertices.push_back({around * radius + n * halfHeight, n});
        }
        for (uint32_t s = 0; s < uint32_t(slices); ++s) {
            const uint32_t a = centre + 1 + s;
            const uint32_t b = centre + 1 + (s + 1) % uint32_t(slices);
            // the angle grows counter-clockwise seen from above, so the bottom cap turns the other way
            if (side > 0)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

}  // namespace

MeshData MeshData::Build(PrimitiveMesh mesh, MeshDetail detail) {
    const Tessellation t =
        detail == MeshDetail::Low ? kLow : (detail == MeshDetail::Coarse ? kCoarse : kFull);
    MeshData m;
    switch (mesh) {
        case PrimitiveMesh::Box: {
            const float h = 0.5f;
            const glm::vec3 x{h, 0, 0}, y{0, h, 0}, z{0, 0, h};
            AddFace(m, x, -z, y);
            AddFace(m, -x, z, y);
            AddFace(m, y, z, x);
            AddFace(m, -y, x, z);
            AddFace(m, z, x, y);
            AddFace(m, -z, y, x);
            return m;
        }
        case PrimitiveMesh::Sphere:
            return RoundBody(t, 0.5f, 0.f);
        case PrimitiveMesh::Capsule:
            return RoundBody(t, 0.5f, 0.5f);
        case PrimitiveMesh::Cylinder:
            return Cylinder(t.slices, 0.5f, 1.f);
        case PrimitiveMesh::Plane:
            AddFace(m, glm::vec3(0), {0, 0, 5}, {5, 0, 0});
            return m;
        case PrimitiveMesh::Quad:
            AddFace(m, glm::vec3(0), {0, 0.5f, 0}, {0.5f, 0, 0});
            return m;
    }
    return m;
}

}  // namespace engine
