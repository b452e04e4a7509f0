#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "hero/EnemyRef.h"

namespace engine {
class Animator;
}

// A road block's gun mount: raised and lowered with the barricade's automatic-gun feature, it
// keeps the living enemy nearest along the lane and turns the gun on it.
class AutoWeaponBase : public engine::Behaviour {
    ENGINE_REFLECTABLE(AutoWeaponBase);

public:
    enum class FireState { Idle = -1, Fire = 0 };

    engine::Handle<engine::Object> WeaponObj;
    engine::Handle<engine::Object> TargetDirObj;
    FireState nowState = FireState::Idle;
    engine::Handle<engine::Animator> animator;
    EnemyRef EnemyTarget;
    float HeroRoteSpeed = 180;

    void Show();
    void Hide();
    // The animator flag "Show" (or, without an animator, the last raise or lower).
    bool IsShown() const;
    // Called by the mount's raise and lower animations.
    void ShowWeapon();
    void HideWeapon();
    void TryToGetNewEnemyTarget(bool Reset);
    void RotatinonUpdate();
    void SetTargetToAutoWeapon();

protected:
    void Start() override;
    void Update() override;

private:
    bool shown = false;
    engine::Routine DelayFire();
};
