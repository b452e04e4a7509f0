/*
 * Gives an alien a force field that counts hits instead of damage. Init replaces its hit points
 * with the row's number of hits, and Die also hides the shield effect.
 */
#include "enemies/EnemyAImanager_Alien_ATZone.h"

#include <algorithm>
#include <cmath>

#include "data/EnemyData.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"
#include "screens/GuideTipsManager.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_ATZone, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_Alien_ATZone::Init(EnemyController* EController, float TableAttackTime) {
    // The base setup runs first, so the hit points written below are the ones that remain.
    EnemyAImanager_Alien_General::Init(EController, TableAttackTime);
    const EnemyData* row = EController->EnemyTableData;
    // Below one hit the enemy would be dead from its spawn without ever dying.
    const double hits = std::max(1.0, std::trunc(double(row ? row->m_Value1 : 1)));
    EController->Hp_Max = hits;
    EController->Hp = hits;
    GuideTipsManager::TryToShowForceFieldTips();
    HasATField = true;
}

void EnemyAImanager_Alien_ATZone::Die() {
    EnemyAImanager::Die();
    HideShieldEffect();
}

// The size of the blow is ignored: a row value of 3.9 means 3 hit points, each worth one hit.
double EnemyAImanager_Alien_ATZone::CheckDamage(double /*Damage*/, DamageType /*damageType*/) {
    return 1;
}
