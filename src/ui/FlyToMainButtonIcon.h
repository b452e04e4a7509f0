#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// The unlock popup's icon on its way to its tab: a straight line in 0.6 s while it shrinks from
// its popup size to the tab's; on landing the tab bar plays the unlock and the icon goes.
class FlyToMainButtonIcon : public engine::Behaviour {
public:
    bool StartFlag = false;
    float FlyTimeMax = 0.6f;
    float FlyTime = 0;
    glm::vec3 StartPos{0.f};
    glm::vec3 EndPos{0.f};
    glm::vec3 StartScale{1.f};

    void FlyStart(const glm::vec3& P);

protected:
    void Update() override;
};
