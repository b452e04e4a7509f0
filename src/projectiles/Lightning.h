#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

namespace engine {
class LineRenderer;
class ParticleEmitter;
}  // namespace engine

// The lightning emitter's continuous beam on the weapon's muzzle effect: a textured line from the
// muzzle to what the pulses strike. It opens, holds in width cycles while the weapon keeps it
// active, then fades out widening. The weapon owns the object; the beam never pools itself.
class Lightning : public engine::Behaviour {
    ENGINE_REFLECTABLE(Lightning);

public:
    engine::Handle<engine::Object> EndObj;
    engine::Handle<engine::Object> StartObj;
    float beamWidth = 6;
    float beamWidthDeafult = 4;
    float beamWidthMax = 16;
    glm::vec3 hitPos{0.f};
    bool isActive = true;
    glm::vec3 EndVector3{0.f};
    glm::vec3 StartVector3{0.f};
    engine::Handle<engine::Object> lastEndObj;
    glm::vec3 lastEndVector3{0.f};
    engine::Handle<engine::Object> beamStart;
    engine::Handle<engine::Object> beamEnd;
    engine::Handle<engine::Object> beam;
    engine::Handle<engine::LineRenderer> line;
    std::vector<engine::Handle<engine::ParticleEmitter>> pStart;
    std::vector<engine::Handle<engine::ParticleEmitter>> pEnd;
    float textureScrollSpeed = 4;
    float textureLengthScale = 3;
    glm::vec4 color{1.f};
    glm::vec3 posModifer{0, 0.9f, -1.2f};
    float sustainTimeMax = 0.9f;
    float sustainTime = 0;
    float expandTime = 0.15f;
    float collapseTime = 0.15f;
    int Step = 1;  // 0 start, 1 sustain, 2 fade, 3 off
    bool isFading = false;
    float HideTimeMax = 0.3f;
    float HideTime = 0.1f;

    void ResetLightning();
    engine::Routine DelayHide(float t);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The end point an end object gives: its enemy's aim point, or the stored point for an obstacle.
    glm::vec3 EndPointOf(engine::Object* end) const;
    void SetLine(const glm::vec4& startAndEnd);
    void SetParticles(const std::vector<engine::Handle<engine::ParticleEmitter>>& list, const glm::vec4& c);
    // One delayed fade at a time: the first routine's end starts the fade, so holding the condition
    // frame after frame does not pile up routines.
    void StartDelayHideOnce();
    bool delayHidePending = false;
    bool lineFaultSaid = false;
};
