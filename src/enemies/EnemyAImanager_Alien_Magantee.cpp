/*
 * Passes hits on to the mover and follows its change to walking. CheckDamage only reports the hit;
 * AIUpdate later sees WalkState and switches animation and speed.
 */
#include "enemies/EnemyAImanager_Alien_Magantee.h"

#include "enemies/EnemyController.h"
#include "enemies/MaganteeMoveManager.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_Magantee, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(MoveType_BeAttck),
                   FIELD(MoveSpeed_BeAttck));

double EnemyAImanager_Alien_Magantee::CheckDamage(double Damage, DamageType /*damageType*/) {
    EnemyController* owner = enemyController.Get();
    // Zero or negative amounts do not count as a hit, and the damage is returned unchanged.
    if (Damage > 0 && owner && owner->enemyMoveManager) owner->enemyMoveManager->BeAttck(Damage);
    return Damage;
}

void EnemyAImanager_Alien_Magantee::AIUpdate() {
    EnemyAImanager::AIUpdate();
    EnemyController* owner = enemyController.Get();
    auto* mover = owner ? dynamic_cast<MaganteeMoveManager*>(owner->enemyMoveManager.Get()) : nullptr;
    if (!mover || !mover->WalkState || MoveType_BeAttck <= 0 || !animator) return;
    // The animator's own integer serves as the mark that the switch is done, so the base speed is
    // set once and not every frame.
    if (animator->GetInteger("MoveType") == MoveType_BeAttck) return;
    animator->SetInteger("MoveType", MoveType_BeAttck);
    mover->SetBaseMoveSpeed(MoveSpeed_BeAttck);
}
