#pragma once
#include <glm/vec3.hpp>

#include "projectiles/ShotTypes.h"

class EnemyController;
struct EnemyData;

// What the damage formula reads of, and does to, the object it hits. The battle's enemies answer
// through an adapter; tests answer with plain fakes, so the formula runs without a scene.
class DamageTarget {
public:
    virtual ~DamageTarget() = default;

    virtual bool IsDead() const = 0;
    virtual int TableEnemyID() const = 0;
    virtual const EnemyData* EnemyTableData() const = 0;
    virtual EnemyDamageType GetDamageType() const = 0;
    virtual bool IsDisintEffect() const { return GetDamageType() != EnemyDamageType::Obstacle; }
    // Has a mover and a behaviour whose state is not Move.
    virtual bool IsStandingStill() const = 0;
    virtual double Hp() const = 0;
    virtual glm::vec3 Position() const = 0;
    virtual int KilledByWeaponID() const = 0;
    virtual void SetKilledByWeaponID(int id) = 0;

    // Results: -1 cannot change now, 0 nothing taken, 1 hit, 2 killed, 3 killed by a head shot.
    virtual int GetDamage(double damage, DamageType type, int textFlag) = 0;
    virtual int GetAdditionalDamage(double damage, DamageType type, int kind) = 0;

    virtual int CheckBuff(int group) const = 0;  // stacks of the first buff of the group
    virtual int BuffExist(int id) const = 0;     // stacks of exactly that buff
    virtual bool CanAddPosionBuff() = 0;
    virtual void AddBuff(int id) = 0;
    virtual float GetCritByBuff() const = 0;
    virtual float GetDamageRatioByBuff(DamageType type) const = 0;
    virtual float GetResistDisintByBuff() const = 0;
    virtual float GetReduceDisintDamageByBuff() const = 0;
    virtual void ShowLootGold() = 0;
    // Still wears its armour parts.
    virtual bool IsUsingEquip() const { return false; }

    // The battle's own object behind this target, for the hero buff queries; none in tests.
    virtual EnemyController* controller() const { return nullptr; }
};
