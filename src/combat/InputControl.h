#pragma once

// The battle's touch input as the battle's per-frame chain drives it; the touch processing itself
// arrives with the hero's controls.
class InputControl {
public:
    inline static InputControl* Active = nullptr;

    virtual ~InputControl() = default;

    // The per-frame touch processing that drives the hero's fire state.
    virtual void UpdateInput() {}
};
