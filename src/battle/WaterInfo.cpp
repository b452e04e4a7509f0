/*
 * Keeps the height of the last activated water object in static state and puts splash effects and
 * sounds there. OnEnable writes the height and the flag, and both public splashes go through
 * ShowSplash, which does nothing until the flag is set.
 */
#include "battle/WaterInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "data/Global.h"
#include "data/ObjectPool.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(WaterInfo);

namespace {

void ShowSplash(const char* path, const char* sound, const glm::vec3& pos) {
    if (!WaterInfo::HasWater) return;
    if (engine::Object* fx = ObjectPool::LoadFromResources(path, true)) {
        engine::Transform* t = fx->transform();
        t->setPosition({pos.x, WaterInfo::WaterY, pos.z});
        t->setRotation(glm::quat(1, 0, 0, 0));
        t->setLocalScale({1, 1, 1});
    }
    // Stands outside the test above, so the sound plays even when no effect object was obtained.
    Global::PlaySFX(sound, true, false, Global::SetVolumeByDistance(pos.z));
}

}  // namespace

void WaterInfo::OnEnable() {
    WaterY = transform()->position().y;
    HasWater = true;
}

void WaterInfo::ShowBigSplash(const glm::vec3& pos) {
    ++BigSplashes;
    ShowSplash("MapPrefab/Other/WaterPillarBlast", "Splash_Big", pos);
}

void WaterInfo::ShowSmallSplash(const glm::vec3& pos) {
    ShowSplash("MapPrefab/Other/WaterPillarBlastSmall", "Splash_Small", pos);
}
