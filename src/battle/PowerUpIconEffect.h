#pragma once
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"

// The glowing power-up marker on the battlefield. Once the stage-change fade is over, the hero
// coming level with it (along x) opens the power-up dialog, again each frame while the dialog is
// shut and the marker stands. Hiding fades it and takes it off the field a second later.
class PowerUpIconEffect : public engine::Behaviour {
    ENGINE_REFLECTABLE(PowerUpIconEffect);

public:
    inline static const char* const Path = "MapPrefab/Other/PowerUpGroup";
    static constexpr float kOpenDistance = 5;  // along x, inclusive
    static constexpr float kHideTime = 1;      // scaled seconds from Hide to the marker leaving

    inline static bool NeedCheckPos = false;  // the hero's position may open the dialog
    static void ResetStatics() { NeedCheckPos = false; }

    engine::Handle<engine::Object> CircleEffect;  // the ground circle whose particles glow
    engine::Handle<engine::Object> IconObj;       // the icon, with the triggers "Show" and "Hide"
    std::vector<engine::Handle<engine::ParticleEmitter>> particleSystems;  // collected once
    bool HideFlag = false;                                                 // going away

    void Hide();
    static bool HeroLevelWith(float heroX, float markerX);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine DelayHide();
    void SetEmission(bool on);
    void IconTrigger(const char* trigger);
    bool collected_ = false;
    bool reported_ = false;  // a missing animator is said once
};
