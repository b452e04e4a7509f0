/*
 * Binds a turret body to its gun and runs the fire timer. Init stores the body first, since the
 * id, level and slot are read through it, then sets up the gun and enters the controller in the
 * list the radar pass walks. SetTarget feeds both this controller and the gun. Update releases the
 * trigger, counts FireInterval down, pulls through the virtual FireOnce and last gives subclasses
 * their own step in UpdateDoSth.
 */
#include "battle/TurretWeaponController.h"

#include <algorithm>

#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController_Radar.h"
#include "data/DataTables.h"
#include "engine/core/Time.h"
#include "weapons/WeaponController.h"

ObstacleInfo_TurretBase* TurretWeaponController::GetObstacleInfo_TurretBase() const {
    const TurretWeaponBase* b = turretWeaponBase.Get();
    return b ? b->OTurretBase() : nullptr;
}

int TurretWeaponController::TurretID() const {
    const TurretWeaponBase* b = turretWeaponBase.Get();
    return b ? b->TurretID() : 0;
}

int TurretWeaponController::TurretLevel() const {
    const TurretWeaponBase* b = turretWeaponBase.Get();
    return b ? b->TurretLevel() : 0;
}

void TurretWeaponController::Init(TurretWeaponBase* twb) {
    turretWeaponBase = twb;
    const int id = TurretID();
    weaponData = DataTables::GetWeaponData(id);
    if (!weaponData) TurretWeaponBase::ReportOnce("no weapon row " + std::to_string(id) + " for a turret");
    weaponController = gameObject()->GetComponent<WeaponController>();
    if (WeaponController* w = weaponController.Get()) {
        w->WeaponOwnerType = WeaponController::OwnerType::AutoWeapon;
        // Half of the interval the gun holds before WeaponInitialize runs: at 0.4 s the first wait
        // is 0.2 s.
        FireInterval = w->defaultBurstInterval * 0.5f;
        if (weaponData) w->WeaponInitialize(weaponData, -1);
    }
    // A second Init must not list the controller twice, or each radar would add its bonus once per
    // entry.
    const auto self = engine::Handle<TurretWeaponController>(this);
    if (std::find(turretWeaponControllers.begin(), turretWeaponControllers.end(), self) ==
        turretWeaponControllers.end())
        turretWeaponControllers.push_back(self);
    // A new gun turret takes the bonuses of the radars already standing.
    if (TurretType == TurretWeaponType::Weapon) TurretWeaponController_Radar::CheckAllTurretAttackAdd();
}

void TurretWeaponController::DestroyTurret() {
    const auto self = engine::Handle<TurretWeaponController>(this);
    std::erase(turretWeaponControllers, self);
}

void TurretWeaponController::FireOnce() {
    WeaponController* w = weaponController.Get();
    if (EnemyTarget && w) w->SetFireState(1);
}

void TurretWeaponController::SetTarget(EnemyController* E) {
    EnemyTarget = E;
    if (WeaponController* w = weaponController.Get()) w->TargetObj = enemyaim::Object(E);
}

void TurretWeaponController::Update() {
    if (WeaponController* w = weaponController.Get()) {
        // Leaves the whole method: a gun without a weapon row gets no UpdateDoSth either.
        if (!weaponData) return;
        w->SetFireState(0);  // the trigger is released every frame
        // A turret removed in this frame lives on until the frame ends: it holds its fire.
        if (TurretLevel() < 1) return;
        if (!isStop) {
            FireInterval -= engine::Time::deltaTime();
            if (FireInterval <= 0) {
                if (EnemyTarget) {
                    FireOnce();
                    // Added, not assigned, so the overshoot shortens the next wait: -0.02 with an
                    // interval of 0.5 gives 0.48.
                    FireInterval += w->defaultBurstInterval;
                } else {
                    // Assigned, so no shots pile up while there is no target; the next look comes
                    // in 0.1 s.
                    FireInterval = 0.1f;
                }
            }
        }
    }
    // Tested again for turrets without a gun, which skip the block above.
    if (TurretLevel() < 1) return;
    UpdateDoSth();
}

void TurretWeaponController::OnDestroy() {
    DestroyTurret();
}

REGISTER_COMPONENT(TurretWeaponController, FIELD(TurretType));
