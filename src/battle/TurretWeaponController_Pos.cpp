/*
 * Sets the gun's TargetPos to the enemy's x and z at height 0 before pulling the trigger; without
 * target or gun nothing happens.
 */
#include "battle/TurretWeaponController_Pos.h"

#include "weapons/WeaponController.h"

void TurretWeaponController_Pos::FireOnce() {
    WeaponController* w = weaponController.Get();
    EnemyController* e = EnemyTarget.Get();
    if (!e || !w) return;
    const glm::vec3 p = enemyaim::Position(*e);
    w->TargetPos = glm::vec3(p.x, 0, p.z);
    w->SetFireState(1);
}

REGISTER_COMPONENT(TurretWeaponController_Pos, FIELD(TurretType));
