#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// A touch-to-show tip bubble placed on a screen.
class TipsPop : public engine::Behaviour {
public:
    engine::Handle<engine::Animator> TipsPopAnimator;  // trigger "Show"
    engine::Handle<engine::Text> TipsText;
    int TipsID = 0;

    void Click();

protected:
    void Start() override;
};
