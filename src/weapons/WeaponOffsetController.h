#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/resource/TypeRegistry.h"

// The sideways drift of sustained fire: a yaw offset the weapon multiplies into every shot. The
// first shots of a string follow the start curve, later ones one of three loop curves, to a
// random side, never the same loop twice in a row.
class WeaponOffsetController : public engine::Behaviour {
    ENGINE_REFLECTABLE(WeaponOffsetController);

public:
    float aimingOffsetYMax = 5;
    float _aimingOffsetYMax = -1;  // the template's value, saved at the first Init
    engine::AnimationCurve curveStart;
    engine::AnimationCurve curveLoop0;
    engine::AnimationCurve curveLoop1;
    engine::AnimationCurve curveLoop2;
    const engine::AnimationCurve* _curveLoop = nullptr;
    int lastRand = 0;
    float aimingOffsetYDefault = 0;
    float aimingOffsetChangeSpeed = 0.5f;
    int fireStartCount = 0;
    int fireStartCountMax = 40;
    int fireLoopCount = 0;
    int fireLoopCountMax = 32;
    float aimingOffsetYCurrent = 0;
    float aimingOffsetYLast = 0;
    glm::quat aimingOffsetCurrent{1.f, 0.f, 0.f, 0.f};
    int randomMinus = 1;

    // P: the weapon's ProbabilityOfHit in percent.
    void Init(float P);
    void AimingOffset();
    void RandomCurve();
    void RandomMinus();
};
