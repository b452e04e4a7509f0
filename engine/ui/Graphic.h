#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

// Something the interface draws and the pointer can hit (when raycastTarget is on). Hidden by
// switching the component off; the hit area is the whole rectangle, whatever is drawn in it.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;

    // Appends this graphic's quads for `rect` (its own local space). pixelsPerUnit is how many
    // drawable pixels one local unit covers, for crisp text.
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
};

}  // namespace engine
