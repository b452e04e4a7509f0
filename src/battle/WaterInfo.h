#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// The water surface of a map with water: each water object's activation makes its world height
// the surface bodies sink to and shots splash at. The height stays on later maps without water
// until another water object comes (-5 before any).
class WaterInfo : public engine::Behaviour {
public:
    inline static float WaterY = -5;
    inline static int BigSplashes = 0;  // big splashes shown since the last reset

    // A body or a bomb in the water: the big pillar at the surface under it, with its sound.
    static void ShowBigSplash(const glm::vec3& pos);
    // The small splash of a falling shot, at the surface under it, with its sound.
    static void ShowSmallSplash(const glm::vec3& pos);
    static void ResetStatics() {
        WaterY = -5;
        BigSplashes = 0;
    }

protected:
    void OnEnable() override;
};
