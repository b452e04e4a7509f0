/*
 * Start launches a coroutine that waits out the delay and then hands the pulse to a single looping
 * tween, so no per-frame code runs here.
 */
#include "ui/FLScaleTween.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(FLScaleTween, FIELD(delay), FIELD(scaleSize), FIELD(animatTime));

void FLScaleTween::Start() {
    StartCoroutine(Pulse());
}

engine::Routine FLScaleTween::Pulse() {
    co_await engine::WaitForSeconds{delay};
    // The coroutine ends once the tween is set up; the tween carries the motion from then on.
    engine::Tween::Scale(transform(), scaleSize, animatTime)
        .setEase(engine::Ease::InSine)
        .setYoyo(true)
        .setLoops(-1);
}
