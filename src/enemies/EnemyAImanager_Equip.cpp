/*
 * Lets an armour part take the hits meant for its wearer. Init finds the part and gives it hit
 * points, CheckDamage feeds it until it breaks, and the shield getters answer from it while it is
 * intact. The part itself holds the state they share, and PartIntact is the one test for it. The
 * static helpers take the owner or manager as an argument so that other managers can use them.
 */
#include "enemies/EnemyAImanager_Equip.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "engine/core/Random.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Equip, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(MoveType_EquipBroken), FIELD(MoveSpeed_EquipBroken));

Equip_Enemy* EnemyAImanager_Equip::FirstPart(EnemyController& owner) {
    // A hit volume is no armour: it can never be damaged, so it would shield the wearer for good.
    for (Equip_Enemy* e : owner.gameObject()->GetComponentsInChildren<Equip_Enemy>(true))
        if (!dynamic_cast<Equip_Enemy_GeneralHitCollider*>(e)) return e;
    return nullptr;
}

// With no part the result is null and the lack is logged; PartIntact is then false, so hits go
// straight to the enemy and the shield reads 0.
Equip_Enemy* EnemyAImanager_Equip::TakePart(EnemyController& owner) {
    Equip_Enemy* part = FirstPart(owner);
    if (part)
        part->SetHp(&owner);
    else
        EnemyPartLog::Missing(owner, "armour part");
    return part;
}

bool EnemyAImanager_Equip::PartIntact(const Equip_Enemy* part) {
    return part && !part->IsDead();
}

// A gait below 0 turns off the whole change, including the speed, whatever moveSpeed holds.
void EnemyAImanager_Equip::ChangeMoveOnBreak(EnemyAImanager& ai, int moveType, float moveSpeed) {
    if (moveType < 0) return;
    if (engine::Animator* a = ai._animator()) a->SetInteger("ActionType", moveType);
    EnemyController* owner = ai.enemyController.Get();
    if (EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr)
        mover->SetBaseMoveSpeed(moveSpeed);
}

void EnemyAImanager_Equip::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager::Init(EController, TableAttackTime * engine::Random::Range(0.95f, 1.05f));
    equip_Enemy = TakePart(*EController);
}

double EnemyAImanager_Equip::CheckDamage(double Damage, DamageType) {
    Equip_Enemy* part = equip_Enemy.Get();
    if (!PartIntact(part)) return Damage;
    // The part is hit as Strike whatever type came in, and a result of 2 is taken as the break.
    // The breaking hit still returns 0 to the wearer; the next one passes in full.
    if (part->GetDamage(Damage, DamageType::Strike, 0) == 2) {
        ChangeMoveOnBreak(*this, MoveType_EquipBroken, MoveSpeed_EquipBroken);
        isHelmetBroken = true;
    }
    return 0;
}

double EnemyAImanager_Equip::GetShieldHp() const {
    const Equip_Enemy* part = equip_Enemy.Get();
    return PartIntact(part) ? part->Hp : 0;
}

double EnemyAImanager_Equip::GetShieldMaxHp() const {
    const Equip_Enemy* part = equip_Enemy.Get();
    return PartIntact(part) ? part->Hp_Max : 0;
}

bool EnemyAImanager_Equip::UsingEquip() const {
    return PartIntact(equip_Enemy.Get());
}

// An intact part adds its reduction to the enemy's own, and after the break only the enemy's own
// is left.
float EnemyAImanager_Equip::GetPiercingRateReduce() const {
    const float own = EnemyAImanager::GetPiercingRateReduce();
    const Equip_Enemy* part = equip_Enemy.Get();
    return PartIntact(part) ? part->PiercingRateReduce + own : own;
}
