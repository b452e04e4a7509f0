/*
 * Puts a force field around the healing behaviour of the base class. Init raises the field through
 * BattleDroneForceField, CheckDamage lets that class price each hit, and Die takes the shield
 * effect down once the base has handled the death.
 */
#include "enemies/EnemyAImanager_BattleDrone_Heal_ATZone.h"

#include "enemies/BattleDroneForceField.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_Heal_ATZone, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(Healing), FIELD(HealStartEffect),
                   FIELD(HealBeamEffect), FIELD(HealEndEffect), FIELD(HealVectorObj), FIELD(rotateSpeed));

void EnemyAImanager_BattleDrone_Heal_ATZone::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_BattleDrone_Heal::Init(EController, TableAttackTime);
    BattleDroneForceField::Raise(*this, *EController);
}

void EnemyAImanager_BattleDrone_Heal_ATZone::Die() {
    EnemyAImanager_BattleDrone_Heal::Die();
    HideShieldEffect();
}

// Both arguments are ignored, so a hit of 5 and one of 500 get the same answer.
double EnemyAImanager_BattleDrone_Heal_ATZone::CheckDamage(double, DamageType) {
    return BattleDroneForceField::CheckDamage();
}
