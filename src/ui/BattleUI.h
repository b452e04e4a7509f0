#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"

class ObstacleInfo_TurretBase;
class TurretListUI;

// The battle screen as pickups and turret slots reach it: it counts the gear checks, opens the
// turret list and draws nothing else.
class BattleUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleUI);

public:
    inline static BattleUI* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }
    int gearChecks = 0;
    engine::Handle<TurretListUI> turretListUI;

    void CheckGear() { ++gearChecks; }
    // Type 0 for an empty slot, 1 for a built turret.
    void ShowTurretUI(int Type, ObstacleInfo_TurretBase* obstacleInfo_TurretBase);
    // Hides the turret list while the screen shows.
    void HideTurretList();

protected:
    void Awake() override { Active = this; }
    void OnEnable() override;
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
