#pragma once
#include "engine/core/Behaviour.h"

// The battle screen as pickups reach it; the screen itself comes with the battle HUD.
class BattleUI : public engine::Behaviour {
public:
    inline static BattleUI* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }
    int gearChecks = 0;

    void CheckGear() { ++gearChecks; }

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
