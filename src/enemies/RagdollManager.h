#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class RagdollManager;

// A bone of a ragdoll: its index in the bone list and the ragdoll that owns it. A collider on the
// bone maps a hit to the enemy that carries the ragdoll.
class RagdollBodyPart : public engine::Behaviour {
public:
    int index = 0;
    engine::Handle<RagdollManager> ragdoll;
};

// The body's physics after a kill. Our enemies' bodies are one rigid body each, so a full
// ragdoll is a tumble of that body: it turns dynamic and takes the hit force at the hit bone and
// the overall force at its centre. Blending back makes the body kinematic again at its pose.
class RagdollManager : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Object>> bones;  // first bone, second bone (the body), ...
    bool useRagdoll = true;                             // off: the death animation plays instead

    // Starts the tumble: hitForce at bone partIndex, overallForce at the body's centre.
    void StartFullRagdoll(int partIndex, const glm::vec3& hitForce, const glm::vec3& overallForce);
    void BlendToAnimation();
    bool IsRagdolled() const { return ragdolled; }

    RagdollBodyPart* BodyPart(size_t boneIndex) const;

    // The last push, as the body received it.
    glm::vec3 lastHitForce{0.0f};
    glm::vec3 lastOverallForce{0.0f};
    int lastHitPart = -1;

protected:
    void Awake() override;

private:
    bool ragdolled = false;
    glm::vec3 restLocalPosition{0.0f};
};
