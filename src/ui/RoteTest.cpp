/*
 * Adds the speeds to the transform's own angles each frame, blends the result towards no rotation,
 * then hands the trails their directions, which therefore follow the final rotation.
 */
#include "ui/RoteTest.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(RoteTest, FIELD(XSpeed), FIELD(YSpeed), FIELD(ZSpeed), FIELD(LerpK));

void RoteTest::OnEnable() {
    gameObject()->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
}

void RoteTest::Update() {
    engine::Transform* t = gameObject()->transform();
    const float dt = engine::Time::deltaTime();
    // Read back each frame, so rX, rY and rZ are results and setting them from outside has no
    // effect.
    const glm::vec3 e = t->localEulerAngles();
    rX = e.x + XSpeed * dt;
    rY = e.y + YSpeed * dt;
    rZ = e.z + ZSpeed * dt;
    t->setLocalEulerAngles({rX, rY, rZ});
    if (LerpK > 0) {
        // A share per frame, not per second: 0.1 removes a tenth of the remaining angle, 1 returns
        // to no rotation.
        LerpK = std::clamp(LerpK, 0.f, 1.f);
        t->setLocalRotation(glm::slerp(t->localRotation(), glm::quat(1, 0, 0, 0), LerpK));
    }
    for (engine::TrailRenderer* trail : gameObject()->GetComponentsInChildren<engine::TrailRenderer>())
        trail->SetForwardOverride(trail->gameObject()->transform()->forward());
}
