#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// A trail that starts off to the left by a random amount and slides back within 1/6 s of its
// first life; later lives show the offset for one frame only, since the progress is kept.
class TrailRandomOffset : public engine::Behaviour {
public:
    float t = 0;
    glm::vec3 startPos{0.f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RandomOffset();
};
