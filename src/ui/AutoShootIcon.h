#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The automatic-fire switch of the main screen. While it is on, a countdown that every touch on
// the field restarts makes the hero fire on its own each time it runs out. The switch itself is
// the profile's EnableAutoShoot.
class AutoShootIcon : public engine::Behaviour {
    ENGINE_REFLECTABLE(AutoShootIcon);

public:
    inline static AutoShootIcon* Active = nullptr;  // set in Awake, cleared in OnDestroy
    // True on the frame the countdown fired an automatic shot; the touch input keeps the hero's
    // fire state meanwhile.
    inline static bool AutoShootActive = false;
    static void ResetStatics() {
        Active = nullptr;
        AutoShootActive = false;
    }

    static constexpr float kShortestCountdown = 0.5f;  // seconds, whatever the heroes take off

    engine::Handle<engine::Image> AutoIcon;  // shown while automatic fire is on
    engine::Handle<engine::Text> AutoText;
    float BaseAutoShootTime = 0;  // seconds to the next automatic shot
    bool CheckShoot = false;      // the countdown runs

    // Whether automatic fire is allowed now: the idle map from Global::AutoShootMapID on, the
    // switch on, and a weapon in hand that can fire on its own.
    static bool IsAutoShootActive();
    // A touch on the field: the countdown starts again.
    static void ResetTime();
    void ResetBaseAutoShootTime();
    void Init();
    void SetInfo();
    void Click();
    void ChangeState();
    void ShowIcon();
    void HideIcon();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CanAnimate() const;
};
