#pragma once
#include <cstddef>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// How much of the scene the last collider sync had to read.
struct PhysicsWorldTestAccess {
    // Colliders read whole (new, moved, re-parented or with changed settings); the others only had
    // their settings compared.
    static size_t ReadWholeLastSync(World& world) {
        return world.Service<PhysicsWorld>().readWholeLastSync();
    }
};

}  // namespace engine
