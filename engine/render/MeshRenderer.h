#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/resource/Reflect.h"

namespace engine {

// Draws one of the primitive meshes with a list of materials (the first one colours it).
class MeshRenderer : public Behaviour {
public:
    std::string mesh = "box";  // box, sphere, capsule, cylinder, plane, quad
    Material material;
    std::vector<Material> extraMaterials;
    bool castShadows = true;

    // The whole material list, read and written at once.
    std::vector<Material> materials() const;
    void setMaterials(const std::vector<Material>& list);
    // One material of the list, to edit in place (null past its end); the renderer's own copy, as
    // a material from materials() would be once written back.
    size_t materialCount() const { return 1 + extraMaterials.size(); }
    Material* materialAt(size_t slot) {
        return slot == 0 ? &material : slot <= extraMaterials.size() ? &extraMaterials[slot - 1] : nullptr;
    }
    bool primitive(PrimitiveMesh& out) const;
    static bool ParseMesh(std::string_view name, PrimitiveMesh& out);
};

}  // namespace engine
