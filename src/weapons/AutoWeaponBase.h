#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

// An automatic-gun mount on the barricade as the road-block group raises and lowers it; aiming
// and firing come with the automatic guns.
class AutoWeaponBase : public engine::Behaviour {
public:
    enum class FireState { Idle = -1, Fire = 0 };
    FireState nowState = FireState::Idle;

    void Show() {
        if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("Show", true);
        shown = true;
    }
    void Hide() {
        if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("Show", false);
        shown = false;
        nowState = FireState::Idle;
    }
    // The animator flag "Show" (or, without an animator, the last raise or lower).
    bool IsShown() const {
        if (auto* a = gameObject()->GetComponent<engine::Animator>()) return a->GetBool("Show");
        return shown;
    }

private:
    bool shown = false;
};
