#pragma once
#include "engine/core/Layers.h"

// The physics layers the battlefield names. Named once at start-up, before any template that
// names them is read.
namespace BattleLayers {

inline constexpr int ColliderGround = 8;  // what shots and bodies take for ground (a tank's wreck)
inline constexpr const char* ColliderGroundName = "ColliderGround";

inline void Name() {
    engine::LayerMask::SetLayerName(ColliderGround, ColliderGroundName);
}

}  // namespace BattleLayers
