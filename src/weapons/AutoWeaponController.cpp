/*
 * Drives a WeaponController by pressing its trigger for single frames. Update first fetches the
 * weapon data, then counts down FireDelay and after it FireInterval. The mount supplies the target
 * through SetTarget and restarts the timers through ResetTimer.
 */
#include "weapons/AutoWeaponController.h"

#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/IdleMapData.h"
#include "engine/core/Time.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "weapons/AutoWeaponBase.h"
#include "weapons/WeaponController.h"

void AutoWeaponController::Awake() {
    weaponController = gameObject()->GetComponent<WeaponController>();
    if (WeaponController* w = weaponController.Get())
        w->WeaponOwnerType = WeaponController::OwnerType::AutoWeapon;
    ResetTimer();
}

// The mount passes null to clear the target; the handle and the driver's TargetObj are written
// together so that they agree.
void AutoWeaponController::SetTarget(EnemyController* E) {
    EnemyTarget = E;
    if (WeaponController* w = weaponController.Get()) w->TargetObj = enemyaim::Object(E);
}

// The first interval is halved, or dropped on idle maps with an ID below 3. With a delay of 1.5,
// an interval of 3 and no speed-up, the first shot is due after about 3 s, or 1.5 s on those maps.
void AutoWeaponController::ResetTimer() {
    FireDelay = FireDelayMax;
    const bool earlyIdle = BattleManager::NowState == BattleManager::State::Idle &&
                           BattleManager::idleMapDataNow && BattleManager::idleMapDataNow->m_IdleMapID < 3;
    FireInterval = earlyIdle ? 0 : FireIntervalMax * 0.5f;
}

void AutoWeaponController::Update() {
    WeaponController* w = weaponController.Get();
    if (!w) return;
    // Tried again each frame until a row is found; once weaponData is set the driver is not
    // initialised again.
    if (WebTime::GetNetTimeOver && DataTables::TablesReadFinish && PlayerDataSave::Save && !weaponData) {
        weaponData = DataTables::GetWeaponData(WeaponTableID);
        if (weaponData) w->WeaponInitialize(weaponData, -1);
    }
    if (!WebTime::GetNetTimeOver) return;
    w->SetFireState(0);  // the trigger is released every frame
    const bool skill = BattleManager::Active && BattleManager::Active->IsAutoWeaponSpeedUp();
    const float k = engine::Time::deltaTime() * AttClass::GetAutoWeaponSpeedUpRatio(skill);
    if (!weaponData) return;
    if (FireDelay > 0) {
        FireDelay -= k;
        if (FireDelay < 0) {
            FireInterval += FireDelay;  // the overshoot shortens the first interval
            FireDelay = 0;
        }
        return;
    }
    FireInterval -= k;
    if (FireInterval > 0) return;
    if (EnemyTarget) {
        w->SetFireState(1);
        if (AutoWeaponBase* base = autoWeaponBase.Get()) base->TryToGetNewEnemyTarget(true);
    }
    // FireInterval is zero or below here, so adding it carries the overshoot: -0.1 with a maximum
    // of 3 gives 2.9, which keeps the average rate independent of frame length. The interval
    // restarts without a target as well, so a late target waits for the next beat.
    FireInterval = FireIntervalMax + FireInterval;
}

REGISTER_COMPONENT(AutoWeaponController, FIELD(WeaponTableID), FIELD(FireDelayMax), FIELD(FireIntervalMax));
