#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"

// The ammo bubble beside the hero: the shots loaded in the current weapon. Hidden while the weapon
// reloads; an empty weapon does not bring it back, a loaded one does. The reload indicator
// refreshes it every frame.
class BattleAmmoInfo : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleAmmoInfo);

public:
    inline static BattleAmmoInfo* Active = nullptr;  // set at its first frame, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<engine::Animator> animator;  // flag "Hide", trigger "Show"
    engine::Handle<engine::Text> AmmoText;
    // From the hero's projected point: on the idle map, and in any other battle.
    std::array<glm::vec2, 2> Offset{glm::vec2(-14, -20), glm::vec2(-14, -12)};
    int OffsetIndex = 0;

    void ShowAmmoInfo(bool b);
    void SetPos();
    void SetOffset();
    bool IsHidden() const;  // the flag "Hide"

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetHide(bool on);
    bool hide_ = false;  // the flag as last set, for a bubble without an animator
};
