#pragma once
#include <algorithm>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// A gate on one grid cell as enemy movement reads it: a two-sided portal carries an enemy that
// steps on its cell over to its partner's cell. Nothing spawns, times or closes a portal.
class Portal : public engine::Behaviour {
public:
    inline static std::vector<Portal*> TwoSidePortals;  // each leaves in its own teardown
    static void ResetStatics() { TwoSidePortals.clear(); }

    glm::vec2 Pos{0.0f};  // the grid cell
    engine::Handle<Portal> MoveToPortal;

protected:
    void OnDestroy() override {
        TwoSidePortals.erase(std::remove(TwoSidePortals.begin(), TwoSidePortals.end(), this),
                             TwoSidePortals.end());
    }
};
