/*
 * Puts a force field around the general battle drone: raised after the base Init has stored the
 * owner, hidden after the base death step.
 */
#include "enemies/EnemyAImanager_BattleDrone_ATZone.h"

#include "enemies/BattleDroneForceField.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_ATZone, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_BattleDrone_ATZone::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_BattleDrone_General::Init(EController, TableAttackTime);
    BattleDroneForceField::Raise(*this, *EController);
}

void EnemyAImanager_BattleDrone_ATZone::Die() {
    EnemyAImanager_BattleDrone_General::Die();
    HideShieldEffect();
}

double EnemyAImanager_BattleDrone_ATZone::CheckDamage(double, DamageType) {
    // Amount and type of the hit are ignored; the force field's own answer replaces them.
    return BattleDroneForceField::CheckDamage();
}
