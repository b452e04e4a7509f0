#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

// Triangles of one primitive on the CPU side, wound counter-clockwise seen from outside.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    // Coarser details build round shapes with fewer slices and stacks; flat shapes are the same.
    static MeshData Build(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);
};

}  // namespace engine
