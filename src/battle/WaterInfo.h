#pragma once
#include <glm/vec3.hpp>

// The water surface as bodies and swimmers read it: the height of the last water object
// activated (-5 before any). The water objects and their splash effects come with the map
// helpers; until then splashes are counted.
class WaterInfo {
public:
    inline static float WaterY = -5;
    inline static int BigSplashes = 0;

    static void ShowBigSplash(const glm::vec3& /*pos*/) { ++BigSplashes; }
    static void ResetStatics() {
        WaterY = -5;
        BigSplashes = 0;
    }
};
