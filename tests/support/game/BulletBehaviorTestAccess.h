#pragma once
#include "engine/physics/Collision.h"
#include "projectiles/BulletBehavior.h"

// Hands a collision to the bullet as the physics step would.
struct BulletBehaviorTestAccess {
    static void Collide(BulletBehavior& b, const engine::Collision& c) { b.OnCollisionEnter(c); }
};
