#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

// The water surface of a map with water: each water object's activation makes its world height
// the surface bodies sink to and shots splash at. The height stays on later maps without water
// until another water object comes (-5 before any).
class WaterInfo : public engine::Behaviour {
public:
    inline static float WaterY = -5;
    // Whether any water object has come yet: before one there is no water to splash into (the lane
    // has no ground collider, so bodies and shots fall on past the default height).
    inline static bool HasWater = false;
    inline static int BigSplashes = 0;  // bodies and bombs that reached the surface since the reset

    // A body or a bomb in the water: the big pillar at the surface under it, with its sound; counted,
    // but nothing shown before any water object.
    static void ShowBigSplash(const glm::vec3& pos);
    // The small splash of a falling shot, at the surface under it, with its sound (none before any
    // water object).
    static void ShowSmallSplash(const glm::vec3& pos);
    static void ResetStatics() {
        WaterY = -5;
        HasWater = false;
        BigSplashes = 0;
    }

protected:
    void OnEnable() override;
};
