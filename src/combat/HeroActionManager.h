#pragma once

// The hero's movement as the hero buffs read it; walking and posing arrive with the hero.
class HeroActionManager {
public:
    inline static HeroActionManager* Active = nullptr;
    float nowSpeed = 0;  // 0 while the hero stands
};
