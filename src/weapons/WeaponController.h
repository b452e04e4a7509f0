#pragma once

class WeaponAttInfo;

// The weapon driver as the hero buffs read it; firing, reloading and the weapon kinds arrive with
// the weapons themselves.
class WeaponController {
public:
    enum class DamageType { Strike = 0, Explosion = 1, Enegy = 2, Poison = 3, Heal = 4 };

    virtual ~WeaponController() = default;

    // Seconds since the hero last fired; a hero shot sets it back to 0.
    inline static float PlayerIdleTime = 0;

    int ShootTimes_Swich = 0;  // shots since the last weapon switch
    WeaponAttInfo* WeaponAttInfoNow = nullptr;
};
