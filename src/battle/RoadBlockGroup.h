#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/routine/Routine.h"

class EnemyController;
class RoadBlockController;
class AutoWeaponBase;

// The player's barricade: one hit-point pool shared by its segments, the attack lanes in front of
// it mapped to segments, an aim point per grid lane for ranged enemies, the automatic-gun mounts
// and the repair and speed-up effects. An empty pool is the loss of the battle.
class RoadBlockGroup : public engine::Behaviour {
public:
    inline static RoadBlockGroup* Active = nullptr;
    inline static double RoadBlockHpMax = 100;
    inline static double RoadBlockHp = 100;  // always within [0, RoadBlockHpMax]

    std::vector<engine::Handle<engine::Object>> RoadPosObj;  // one anchor per segment, lowest x first
    std::vector<engine::Handle<RoadBlockController>> RoadBlockControllers;
    std::vector<engine::Handle<engine::Object>> HealEffect;
    std::vector<engine::Handle<engine::Object>> SpeedEffect;
    std::vector<engine::Handle<engine::Object>> HealEffectStart;
    std::vector<engine::Handle<engine::Object>> SpeedEffectStart;
    std::vector<engine::Handle<engine::Object>> EnemyTargetObjList;  // by grid lane 0 to 4
    engine::TemplateRef RoadBlockPrefab;
    std::vector<engine::Handle<AutoWeaponBase>> autoWeaponBases;
    // Attack lane to segment indices.
    std::array<std::vector<int>, 11> AttackPosArray{{{0}, {0}, {0}, {0}, {1}, {1}, {1}, {2}, {2}, {2}, {2}}};
    float EnemyAttackTimer = 0;
    float EnemyAttackTimerMax = 10;

    void ResetRoadBlockGroup();
    // A melee blow, placed by the enemy's lane.
    void GetDamage(double Damage, EnemyController* enemyController);
    // A hit on a known segment (enemy shots).
    void GetDamage(double Damage, int RoadBlockIndex);
    // Nothing once the pool is empty: a destroyed barricade is not healed back.
    static void ChangeRoadBlockHp(double k);
    static int GetRoadBlockIndex(const RoadBlockController* r);
    void RoadBlockDie(RoadBlockController* r);
    void PlayBeAttackSfx();
    void ShowAutoWeapon(float t);
    void HideAutoWeapon();
    void ShowHealEffect(bool b) { HealStart(b); }
    void ShowSpeedUpEffect(bool b) { SpeedStart(b); }

    // The attack lane of a world x: a - 5.5 <= x < a - 4.5; -1 outside the lanes.
    static int AttackLaneOf(float x);

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAutoWeaponAfter(float t);
    engine::Routine BreakLater(engine::Handle<RoadBlockController> r, float t);
    void HealStart(bool b);
    void SpeedStart(bool b);
    double RepairCut(double Damage) const;
};
