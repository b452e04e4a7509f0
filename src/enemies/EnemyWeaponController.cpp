/*
 * Turns a behaviour's requests to aim and fire into the state of the weapon driver on the same
 * object. Awake finds the driver, and Update loads the weapon row once the global data is ready,
 * then releases the trigger and presses it again only if Fire was called since the last frame.
 * Several Fire calls before one Update therefore give a single press.
 */
#include "enemies/EnemyWeaponController.h"

#include <string>

#include "battle/RoadBlockGroup.h"
#include "data/DataTables.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyPartLog.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(EnemyWeaponController, FIELD(WeaponTableID), FIELD(EnemyWeaponIndex));

void EnemyWeaponController::Awake() {
    weaponController = gameObject()->GetComponent<WeaponController>();
    if (WeaponController* w = weaponController.Get()) w->WeaponOwnerType = WeaponController::OwnerType::Enemy;
}

void EnemyWeaponController::Update() {
    WeaponController* w = weaponController.Get();
    if (!w) return;
    // A missing row leaves weaponData null, so the lookup is repeated each frame, while the fixed
    // key keeps the log to one message.
    if (WebTime::GetNetTimeOver && DataTables::TablesReadFinish && PlayerDataSave::Save && !weaponData) {
        weaponData = DataTables::GetWeaponData(WeaponTableID);
        if (weaponData) {
            w->WeaponInitialize(weaponData, -1);
        } else {
            const std::string id = std::to_string(WeaponTableID);
            EnemyPartLog::Report(
                "weapon " + id,
                "No weapon row " + id + " for an enemy gun; it does not fire until the row is there.");
        }
    }
    w->SetFireState(0);
    if (!AttackFlag) return;
    // Cleared before the row check, so a shot asked for without a row is dropped rather than saved
    // up.
    AttackFlag = false;
    // An unloaded driver would only answer a pull with its empty-gun sound.
    if (!weaponData) return;
    w->SetFireState(1);
    w->WeaponAttack = EnemyAttack;
}

void EnemyWeaponController::SetTarget(engine::Object* E) {
    Target = E;
    WeaponController* w = weaponController.Get();
    if (!w) return;
    if (!E) {
        w->TargetObj.Reset();
        return;
    }
    w->TargetObj = E;
    using AM = WeaponController::AimingMode;
    // In these modes the target's position is copied at this moment with y set to 0; a target that
    // moves needs another SetTarget call.
    if (w->aimingMode == AM::Strafe || w->aimingMode == AM::TapPos) {
        const glm::vec3 p = E->transform()->position();
        w->TargetPos = glm::vec3(p.x, 0, p.z);
    }
}

void EnemyWeaponController::AimAtLaneOf(const EnemyController& owner) {
    const EnemyMoveManager* mover = owner.enemyMoveManager.Get();
    if (!mover || !mover->NowPos || !RoadBlockGroup::Active) return;
    const auto& targets = RoadBlockGroup::Active->EnemyTargetObjList;
    // The cell's x doubles as the index of the lane's road block, so it is checked against the
    // list's size first.
    const int x = mover->NowPos->x;
    if (x >= 0 && x < int(targets.size())) SetTarget(targets[size_t(x)].Get());
}
