/*
 * Presents one main material plus a list of extras as a single list, and maps mesh names to
 * primitives.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

std::vector<Material> MeshRenderer::materials() const {
    std::vector<Material> list{material};
    list.insert(list.end(), extraMaterials.begin(), extraMaterials.end());
    return list;
}

void MeshRenderer::setMaterials(const std::vector<Material>& list) {
    // The main material is a member and always exists, so an empty list cannot be stored and
    // changes nothing.
    if (list.empty()) return;
    material = list.front();
    extraMaterials.assign(list.begin() + 1, list.end());
}

// Names must match exactly, in lower case; "cube" is a second name for the box. On an unknown name
// `out` is left as it was.
bool MeshRenderer::ParseMesh(std::string_view name, PrimitiveMesh& out) {
    static const std::pair<const char*, PrimitiveMesh> kNames[] = {
        {"box", PrimitiveMesh::Box},           {"cube", PrimitiveMesh::Box},
        {"sphere", PrimitiveMesh::Sphere},     {"capsule", PrimitiveMesh::Capsule},
        {"cylinder", PrimitiveMesh::Cylinder}, {"plane", PrimitiveMesh::Plane},
        {"quad", PrimitiveMesh::Quad}};
    for (const auto& [n, m] : kNames)
        if (name == n) {
            out = m;
            return true;
        }
    return false;
}

bool MeshRenderer::primitive(PrimitiveMesh& out) const {
    return ParseMesh(mesh, out);
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::MeshRenderer, "MeshRenderer", FIELD(mesh), FIELD(material),
                         FIELD(extraMaterials), FIELD(castShadows));
