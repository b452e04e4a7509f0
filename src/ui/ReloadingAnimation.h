#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"

class ReloadBullet;

// The reload indicator: eight bullets that fill one after the other while the hero's weapon
// reloads. Every frame it also refreshes the ammo bubble.
class ReloadingAnimation : public engine::Behaviour {
    ENGINE_REFLECTABLE(ReloadingAnimation);

public:
    inline static ReloadingAnimation* Active = nullptr;  // set at its first frame, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    static constexpr float BulletShare = 0.125f;  // of the reload, per bullet

    std::vector<engine::Handle<ReloadBullet>> reloadBullets;  // in fill order
    // Flag "Hide", trigger "Show"; its own, taken at its first frame.
    engine::Handle<engine::Animator> animator;

    // true shows it empty, false hides it.
    void ShowReloadUI(bool b);
    void UpdatePercent(float k);  // reload progress, 0 to 1
    void TryToHideReloadUI();
    bool IsHidden() const;  // the flag "Hide"

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetHide(bool on);
    bool hide_ = true;  // the flag as last set, for an indicator without an animator
};
