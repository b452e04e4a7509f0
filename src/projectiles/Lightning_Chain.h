#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

namespace engine {
class LineRenderer;
}

// One hop of a chain-lightning shot as a pooled line: it grows from its start towards its target
// at LightningMoveSpeed, marks the impact with an effect and a short camera shake, stays attached
// for 0.25 s, fades for HideTimeMax and goes back to the pool by itself.
class Lightning_Chain : public engine::Behaviour {
    ENGINE_REFLECTABLE(Lightning_Chain);

public:
    glm::vec3 StartPos{0.f};
    glm::vec3 HitPos{0.f};
    engine::Handle<engine::Object> TargetObj;
    engine::Handle<engine::Object> StartObj;
    glm::vec3 TargetPos{0.f};
    std::string HitPrefabPath;
    engine::Handle<engine::Object> beam;
    engine::Handle<engine::Object> beamHead;
    engine::Handle<engine::LineRenderer> line;
    float textureScrollSpeed = 8;
    float textureLengthScale = 3;
    float LightningLength = 0;
    float LightningMoveSpeed = 100;
    glm::vec3 HitPosModifer{0, 0, -0.1f};
    int Step = 0;  // 0 growing, 1 attached, 2 fading, 3 done
    float HideTimeMax = 0.3f;
    float HideTime = 0.3f;

    void ResetChainLightning();
    void SetHeadEffectEmission(bool b);
    engine::Routine DelayHide(float t);
    engine::Routine DelayShowHeadEffect();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetPoints(const glm::vec3& a, const glm::vec3& b);
    bool lineFaultSaid = false;
};
