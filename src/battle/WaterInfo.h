#pragma once
#include <glm/vec3.hpp>

#include "data/Global.h"
#include "data/ObjectPool.h"
#include "engine/core/Transform.h"

// The water surface as bodies and swimmers read it: the height of the last water object
// activated (-5 before any). Splashes are counted; no splash effect is shown.
class WaterInfo {
public:
    inline static float WaterY = -5;
    inline static int BigSplashes = 0;

    static void ShowBigSplash(const glm::vec3& /*pos*/) { ++BigSplashes; }
    // The small splash of a falling shot, at the surface under it, with its sound.
    static void ShowSmallSplash(const glm::vec3& pos) {
        if (engine::Object* fx = ObjectPool::LoadFromResources("MapPrefab/Other/WaterPillarBlastSmall", true))
            fx->transform()->setPosition({pos.x, WaterY, pos.z});
        Global::PlaySFX("Splash_Small", true, false, Global::SetVolumeByDistance(pos.z));
    }
    static void ResetStatics() {
        WaterY = -5;
        BigSplashes = 0;
    }
};
