#pragma once
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// The road blocks' hit-point bar: it slides toward the current ratio, turns from Color1 through
// Color2 to Color3 as it empties and runs a low-HP warning at 0.3 and below.
class MainHPBar : public engine::Behaviour {
    ENGINE_REFLECTABLE(MainHPBar);

public:
    static constexpr float LowHpRatio = 0.3f;

    engine::Handle<engine::Image> Bar;               // filled
    engine::Handle<engine::Animator> LowHPAnimator;  // bool "LowHp", trigger "Start"
    glm::vec4 Color1{0.2f, 0.85f, 0.25f, 1};         // full
    glm::vec4 Color2{1, 0.8f, 0.1f, 1};              // half
    glm::vec4 Color3{0.9f, 0.15f, 0.1f, 1};          // low
    float HPNow = 1;                                 // the road blocks' ratio seen last
    float ChangeSpeed = 5;                           // bar lengths per second

    void ChangeColor();
    // The road blocks' hit points over their maximum; a zero maximum counts as whole.
    static float Ratio();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool reported_ = false;  // a missing bar is said once
};
