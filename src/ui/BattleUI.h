#pragma once
#include "engine/core/Behaviour.h"

// The battle screen as pickups reach it: it counts the gear checks and draws nothing.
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
