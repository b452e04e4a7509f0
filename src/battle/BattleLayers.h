#pragma once
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

// The physics layers the battlefield names. Named once at start-up, before any template that
// names them is read.
namespace BattleLayers {

inline constexpr int ColliderGround = 8;  // what shots and bodies take for ground (a tank's wreck)
inline constexpr const char* ColliderGroundName = "ColliderGround";

// What a touch takes for the field (the hero's tap and strafe points, the air strike's target).
// Only touch rays look for it: nothing collides with it.
inline constexpr int TouchGround = 21;
inline constexpr const char* TouchGroundName = "TouchGround";

inline void Name() {
    engine::LayerMask::SetLayerName(ColliderGround, ColliderGroundName);
    engine::LayerMask::SetLayerName(TouchGround, TouchGroundName);
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(TouchGround, layer);
}

}  // namespace BattleLayers
