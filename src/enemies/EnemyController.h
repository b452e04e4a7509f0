#pragma once
#include <glm/vec3.hpp>

struct EnemyData;

// A damageable object as the hero buffs and loot read it; the enemy kinds with their hit points,
// movement and death arrive with the enemies themselves.
class EnemyController {
public:
    virtual ~EnemyController() = default;

    int TableEnemyID = 0;
    const EnemyData* EnemyTableData = nullptr;
    int LootID = -1;  // the loot table dropped when killed; below 1 drops nothing
    bool IsDead = false;
    int Level = 1;
    int KilledByWeaponID = -1;         // the weapon of the killing hit; kill-gold bonuses follow it
    glm::vec3 AimPointPosition{0.0f};  // where its loot appears

    // Hit points left in percent of the maximum; kinds with hit points answer their own.
    virtual double NowHpPercent() const { return 0; }
};

// The obstacle kind: the kill trigger of the hero buffs tells obstacles apart by it.
class ObstacleController : public EnemyController {};
