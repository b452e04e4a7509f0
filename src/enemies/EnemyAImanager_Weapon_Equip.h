#pragma once
#include "enemies/EnemyAImanager.h"

class EnemyWeaponController;
class Equip_Enemy;

// A shooter behind an armour part (a riot shield): while the part stands it takes every hit, the
// gun stays hidden and the enemy never fires; once the part breaks the gun comes out, the pose
// follows the gun's row and the enemy shoots its lane's road block on its timer.
class EnemyAImanager_Weapon_Equip : public EnemyAImanager {
public:
    engine::Handle<EnemyWeaponController> enemyWeaponController;
    engine::Handle<Equip_Enemy> equip_Enemy;
    float AttackOverDelay = 1;
    int MoveType_EquipBroken = -1;
    float MoveSpeed_EquipBroken = -1;
    bool isHelmetBroken = false;

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ClearManager() override;
    void AIUpdate() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;
    // Hit reactions treat the enemy as attacking while it holds its part.
    bool isAttacking() const override;
    double CheckDamage(double Damage, DamageType damageType) override;
    double GetShieldHp() const override;
    double GetShieldMaxHp() const override;
    bool UsingEquip() const override;
    float GetPiercingRateReduce() const override;

private:
    void ShowWeapon();
};
