#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combat/WeaponAtt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "hero/EnemyRef.h"

namespace engine {
class Animator;
}
class EnemyController;
class ObstacleInfo_TurretBase;
class TurretWeaponController;
struct TurretData;

// The body of a turret built on a slot: it finds a target by the level row's range, turns the
// weapon part towards it and holds the turret back after building and upgrading. Its statics turn
// the player's learned turret skills into numbers.
class TurretWeaponBase : public engine::Behaviour {
    ENGINE_REFLECTABLE(TurretWeaponBase);

public:
    enum class FireState { Idle = -1, Fire = 0 };

    engine::Handle<engine::Animator> TurretAnimator;
    engine::Handle<engine::Object> WeaponObj;
    engine::Handle<engine::Object> TargetDirObj;
    engine::Handle<engine::Object> AttckFlagObj;
    engine::Handle<ObstacleInfo_TurretBase> obstacleInfo_TurretBase;
    engine::Handle<TurretWeaponController> turretWeaponController;
    bool AttckFlag = false;
    FireState nowState = FireState::Idle;
    float CheckTimer = 0.2f;
    float CheckTimerMax = 0.2f;
    std::vector<engine::Handle<EnemyController>> TempEnemys;  // scratch of one search; empty between searches
    EnemyRef EnemyTarget;
    float HeroRoteSpeed = 360;

    // The slot's turret id and level; 0 once the slot is emptied or gone.
    int TurretID() const;
    int TurretLevel() const;
    ObstacleInfo_TurretBase* OTurretBase() const;
    // The row of the current level (element level - 1 of the turret's list); none is logged once.
    const TurretData* LevelRow() const;

    // --- Virtual operations, in slot order ---
    virtual void TryToGetNewEnemyTarget(bool Reset);
    virtual bool CheckEnemy(EnemyController* E) const;
    virtual void RotatinonUpdate();

    void SetInfoWhenBuild(ObstacleInfo_TurretBase* ot);
    void SetInfoWhenLevelUp();
    void SetInfoWhenDestroy();
    void Shake();
    // Holds the turret back for 0.5 s; a second call restarts the wait.
    void StopFire();
    void ChangeState(FireState fireState);
    void SetTargetToAutoWeapon();
    void CheckAttackFlag();

    // --- The turret's learned skills ---
    // How far an enemy at (dx, dz) from a turret is by range type, for a reach of R: 2 the lane
    // strip ahead (none outside |dx| <= 3, dz > -1), 1 the square (none outside |dx| <= R), else
    // the circle's distance the caller measured.
    static std::optional<float> Reach(int T, float R, float dx, float dz, float circle);
    static int GetValueBySkill(int ID, WeaponAtt weaponAtt);
    static int GetSkillAddArea(int ID);
    static int GetBuildPercent(int ID);
    static int GetReclaimPercent(int ID);
    // Row `level` - 1 of turret `ID`'s list; none (logged once per turret and level) when missing.
    static const TurretData* LevelRowOf(int ID, int level);

    // --- Prices (TurretWeaponBase_Cost.cpp); row L is level L + 1 ---
    // Gears for row L; 0 when the row is missing.
    static int GetBuildCost(int ID, int L);
    // The text id of row L's description; 0 when the row is missing.
    static int GetBuildDesc(int ID, int L);
    // Gears promised back for removing a turret of level L; 0 when that level has no row.
    static int GetDestroyGetGears(int ID, int L);

    // Logs a turret data miss (a row, a record, a part) the first time it is met.
    static void ReportOnce(const std::string& what);
    static void ResetStatics() { reportedMisses_.clear(); }

protected:
    void Update() override;

private:
    inline static std::set<std::string> reportedMisses_;

    engine::RoutineHandle delayFire_;
    engine::Routine DelayFire();
};
