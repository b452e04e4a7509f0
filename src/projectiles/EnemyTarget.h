/*
 * Lets the damage formula work on a battle enemy by forwarding its interface to an EnemyController
 * held by reference. Code that needs the enemy itself, such as the bomb's road-block test, gets it
 * back through controller().
 */
#pragma once
#include "projectiles/DamageTarget.h"

class EnemyController;

// The damage formula's view of a battlefield object: a thin wrapper made for one hit.
class EnemyTarget final : public DamageTarget {
public:
    explicit EnemyTarget(EnemyController& e) : e_(e) {}

    bool IsDead() const override;
    int TableEnemyID() const override;
    const EnemyData* EnemyTableData() const override;
    EnemyDamageType GetDamageType() const override;
    // Replaces the default, which goes by the damage type alone, with the enemy's own answer.
    bool IsDisintEffect() const override;
    bool IsStandingStill() const override;
    double Hp() const override;
    glm::vec3 Position() const override;
    int KilledByWeaponID() const override;
    void SetKilledByWeaponID(int id) override;
    int GetDamage(double damage, DamageType type, int textFlag) override;
    int GetAdditionalDamage(double damage, DamageType type, int kind) override;
    int CheckBuff(int group) const override;
    int BuffExist(int id) const override;
    bool CanAddPosionBuff() override;
    void AddBuff(int id) override;
    float GetCritByBuff() const override;
    float GetDamageRatioByBuff(DamageType type) const override;
    float GetResistDisintByBuff() const override;
    float GetReduceDisintDamageByBuff() const override;
    void ShowLootGold() override;
    bool IsUsingEquip() const override;
    EnemyController* controller() const override { return &e_; }

private:
    // Not owned: the enemy must outlive the wrapper, so do not store one beyond the hit.
    EnemyController& e_;
};
