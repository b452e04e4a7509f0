#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// The full-screen black cover of the hand-over from the first-run intro to the main screen.
class UIBlackCover : public engine::Behaviour {
public:
    inline static UIBlackCover* Active = nullptr;
    // True while the cover is fully black or not needed; the start-up holds the main screen
    // back while it is false.
    inline static bool BlackFlag = true;
    static void ResetStatics() {
        Active = nullptr;
        BlackFlag = true;
    }

    engine::Handle<engine::Animator> animator;  // triggers "Show" and "Hide"

    void ShowCover();
    void HideCover();
    void BlackReady();  // the cover's animation calls it once fully black
    void NeedBlack();
    static void UIBlackCover_SetActive(bool b);
    engine::Routine DelayResetHeroPos();

protected:
    void Start() override;
};
