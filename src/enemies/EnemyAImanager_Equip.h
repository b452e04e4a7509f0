#pragma once
#include "enemies/EnemyAImanager.h"

class Equip_Enemy;

// A melee enemy wearing an armour part (a helmet): every hit goes to the part until it breaks,
// what a hit carries beyond the part's hit points is lost, and the enemy may change its gait and
// speed once the part is gone.
class EnemyAImanager_Equip : public EnemyAImanager {
public:
    engine::Handle<Equip_Enemy> equip_Enemy;
    bool isHelmetBroken = false;
    int MoveType_EquipBroken = -1;  // "ActionType" after the break; below 0 no change
    float MoveSpeed_EquipBroken = -1;

    void Init(EnemyController* EController, float TableAttackTime) override;
    double CheckDamage(double Damage, DamageType damageType) override;
    double GetShieldHp() const override;
    double GetShieldMaxHp() const override;
    bool UsingEquip() const override;
    float GetPiercingRateReduce() const override;

    // Shared with the shielded shooter.
    // The first armour part under the owner, given its share of the owner's hit points.
    static Equip_Enemy* TakePart(EnemyController& owner);
    // The first armour part under the owner (hit volumes are no armour), or none.
    static Equip_Enemy* FirstPart(EnemyController& owner);
    static bool PartIntact(const Equip_Enemy* part);
    // The gait and base speed after a break, when the template asks for a change.
    static void ChangeMoveOnBreak(EnemyAImanager& ai, int moveType, float moveSpeed);
};
