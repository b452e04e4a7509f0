#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

// Breaks its object into box fragments: the object's box is split 2 x 2 x 2, each fragment a
// separate object with its own renderer, box collider and rigid body, pushed out from the hit
// point. The original object is hidden. Obstacles, road-block segments and eggs all break this way.
class MeshShatter : public engine::Behaviour {
public:
    float force = 2;  // impulse away from the hit point

    // The fragments made, at the root of the scene; none when it was shattered before.
    std::vector<engine::Object*> Shatter(const glm::vec3& worldPoint);
    bool shattered = false;

    // Every shatterable part on or below `owner` breaks at `worldPoint`; its fragments are taken
    // under `owner` (so they fade and go with it) with their colliders on or off. Answers them
    // all, part by part.
    static std::vector<engine::Object*> ShatterAll(engine::Object* owner, const glm::vec3& worldPoint,
                                                   bool fragmentColliders);
    // Frees the loose bodies of a broken object and gives each one push of debris; empties the list.
    static void LaunchDebris(std::vector<engine::Handle<engine::Rigidbody>>& bodies);
};
