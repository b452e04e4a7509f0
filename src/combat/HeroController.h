#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class WeaponController;

// The player's hero as the profile operations and the hero buffs reach it. Aiming, firing,
// switching and the hero's model arrive with the hero itself; what exists here is the attribute
// half of its rebuilds.
class HeroController {
public:
    inline static HeroController* Active = nullptr;

    virtual ~HeroController() = default;

    WeaponController* weaponController = nullptr;
    int WeaponIndex = -1;                     // deck slot of the equipped weapon; -1 until the first equip
    int HeroIndex = 0;                        // the current hero, reported with kills
    engine::Handle<engine::Object> ChestObj;  // where pickups fly to

    // After a deck change or an upgrade of a deck hero or weapon: the deck sets from the saved deck.
    virtual void RecreatWeaponInfo(bool ForceInitWeapon);
    // At a battle start and when a preset deck comes into force or ends.
    virtual void ResetAllWeaponInfo(bool CheckDefaultFlag, int TrailWeaponID);
    // One automatic shot; answers whether a shot was requested (none without a weapon driver).
    virtual bool AutoFire();

    // The hero's per-frame input and update, called by the battle's per-frame chain.
    virtual void UpdateInput() {}
    virtual void UpdateHeroController() {}
};
