#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// One of the reload indicator's bullets: it fills for its eighth of the reload and shakes once
// when it is full.
class ReloadBullet : public engine::Behaviour {
    ENGINE_REFLECTABLE(ReloadBullet);

public:
    engine::Handle<engine::Image> imageGreen;   // fill = Percent
    engine::Handle<engine::Animator> animator;  // trigger "Shake"; its own, taken at its first frame
    float Percent = 0;

    void SetPercent(float k);
    void ResetRealoadBullet();

protected:
    void Start() override;
};
