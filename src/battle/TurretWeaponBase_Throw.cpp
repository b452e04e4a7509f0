/*
 * Narrows the base class's target test by movement type: an enemy must pass the shared test first,
 * and is then refused only when its data row says it flies.
 */
#include "battle/TurretWeaponBase_Throw.h"

#include "data/EnemyData.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/anim/Animator.h"

bool TurretWeaponBase_Throw::CheckEnemy(EnemyController* E) const {
    if (!TurretWeaponBase::CheckEnemy(E)) return false;
    // Without a row the enemy cannot be known to fly.
    return !E->EnemyTableData || E->EnemyTableData->m_Type != int(EnemyMoveManager::EnemyMoveType::Fly);
}

REGISTER_COMPONENT(TurretWeaponBase_Throw, FIELD(TurretAnimator), FIELD(WeaponObj), FIELD(TargetDirObj),
                   FIELD(AttckFlagObj), FIELD(CheckTimerMax), FIELD(HeroRoteSpeed));
