/*
 * Combines the bomb drone with the force field by calling the bomb version first in both Init and
 * Die, then raising or hiding the shield.
 */
#include "enemies/EnemyAImanager_BattleDrone_Bomb_ATZone.h"

#include "enemies/BattleDroneForceField.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_Bomb_ATZone, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(DelayTime));

void EnemyAImanager_BattleDrone_Bomb_ATZone::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_BattleDrone_Bomb::Init(EController, TableAttackTime);
    BattleDroneForceField::Raise(*this, *EController);
}

void EnemyAImanager_BattleDrone_Bomb_ATZone::Die() {
    EnemyAImanager_BattleDrone_Bomb::Die();
    HideShieldEffect();
}

double EnemyAImanager_BattleDrone_Bomb_ATZone::CheckDamage(double, DamageType) {
    // The hit's size and type play no part here, just as in the plain drone with a force field.
    return BattleDroneForceField::CheckDamage();
}
