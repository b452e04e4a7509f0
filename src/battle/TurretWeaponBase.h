#pragma once
#include "combat/WeaponAtt.h"
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

class ObstacleInfo_TurretBase;

// The body of a built turret and the turret skill and cost rules the slots and the build menu share.
class TurretWeaponBase : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretWeaponBase);

public:
    void SetInfoWhenBuild(ObstacleInfo_TurretBase* ot);
    void SetInfoWhenLevelUp();
    void SetInfoWhenDestroy();
    void Shake();

    // Skill sums of the player's four learned skills of turret ID (0 without a record).
    static int GetValueBySkill(int ID, WeaponAtt weaponAtt);
    static int GetSkillAddArea(int ID);
    static int GetReclaimPercent(int ID);

    // --- Costs (TurretWeaponBase_Cost.cpp); row L is level L + 1 ---
    // Gears for row L; 0 when the row is missing.
    static int GetBuildCost(int ID, int L);
    // The text id of row L's description; 0 when the row is missing.
    static int GetBuildDesc(int ID, int L);
    // Gears promised back for removing a turret of level L; 0 when that level has no row.
    static int GetDestroyGetGears(int ID, int L);

protected:
    ObstacleInfo_TurretBase* slot_ = nullptr;
};
