#pragma once
#include "engine/core/Behaviour.h"

// The first-run intro's driver. The intro has no story: it ends on its first frame, so a first
// run goes straight on to the main screen.
class NewPlayerAnimationMain : public engine::Behaviour {
public:
    inline static NewPlayerAnimationMain* Active = nullptr;  // set while the intro runs
    static void ResetStatics() { Active = nullptr; }

    // The next step of the intro; the black cover calls it once it is fully black.
    virtual void GotoNextStep() {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
