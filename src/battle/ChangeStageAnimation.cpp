/*
 * Runs the black fade between stages as a timed coroutine. Activating the object shows the black
 * image and starts Play, which calls the handlers in order at 0.5, 1.0, 1.2 and 1.5 seconds.
 * BlackReady swaps in the next boss stage or the idle map behind the black, BlackOver reveals it,
 * and the last handler deactivates the object so that the next activation plays it again.
 * MapSwitchFlag is up between BlackReady and BlackOver, and pickups read it to hurry.
 */
#include "battle/ChangeStageAnimation.h"

#include "battle/BattleManager.h"
#include "battle/Portal.h"
#include "battle/PowerUpIconEffect.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/TempDeckInfo.h"
#include "data/MapData.h"
#include "enemies/ObstacleController_Buff.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "screens/ClearGiftUI.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/BattleCameraShake.h"
#include "ui/BattleTipsUI.h"
#include "ui/BossHpBar.h"
#include "ui/MapEffect.h"
#include "ui/SightBead.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

// Null both without a hero and when the hero has no weapon, so one test is enough for the callers.
WeaponController* HeroWeapon() {
    return HeroController::Active ? HeroController::Active->weaponController : nullptr;
}

// The hero walks off to the right during the fade; it comes back at the left end of its line.
void ResetHeroPosition() {
    if (HeroActionManager::Active) HeroActionManager::Active->ResetPosition();
}

}  // namespace

// The previous run left the image disabled when its black lifted, so it has to be switched on
// before each replay.
void ChangeStageAnimation::OnEnable() {
    ShowBlack(true);
    StartCoroutine(Play());
}

void ChangeStageAnimation::ShowBlack(bool shown) {
    // After the black lifts the screens below show and take touches again (the tips popup opens
    // there while the fade is still finishing).
    if (auto* black = gameObject()->GetComponent<engine::Image>(); black && black->enabled() != shown)
        black->setEnabled(shown);
}

engine::Routine ChangeStageAnimation::Play() {
    BlackStart();
    co_await engine::WaitForSeconds{BlackReadyTime};
    BlackReady();
    co_await engine::WaitForSeconds{BlackOverTime - BlackReadyTime};
    BlackOver();
    co_await engine::WaitForSeconds{NearlyOverTime - BlackOverTime};
    ChangeAnimationNearlyOver();
    co_await engine::WaitForSeconds{OverTime - NearlyOverTime};
    ChangeAnimationOver();
}

void ChangeStageAnimation::BlackReady() {
    // The old field is cleared before the new one is loaded below; in the other order these resets
    // could also wipe what the new stage has just set up.
    Portal::ResetAllPortals();
    ObstacleController_Buff::ResetObstacleControllerBuff();
    MapEffect::ClearMapEffects();
    BattleManager* bm = BattleManager::Active;
    if (bm) bm->ResetAutoGunSpeedByKill();
    if (WeaponController* w = HeroWeapon()) w->DoSthBlackReady();
    if (BattleCameraShake* shake = BattleCameraShake::Active)
        for (int type : {0, 3, 1, 2}) shake->ShakeFadeOut(type);
    UIManager* ui = UIManager::Active;
    if (bm && BattleManager::NowState == BattleManager::State::Boss) {
        bm->LoadNewStage();
        ResetHeroPosition();
        // StageID is read after LoadNewStage, so it is the value that call leaves behind. The
        // map's deck defaults are taken on stage 1 only and stay in place for the later stages of
        // the fight.
        if (BattleManager::StageID == 1 && BattleManager::MapID_Now) {
            const MapData* map = BattleManager::MapID_Now;
            AttClass::tempDeckInfo =
                TempDeckInfo(map->m_HeroDefault, map->m_WeaponDefault, map->m_TotalAttDefault);
            if (AttClass::tempDeckInfo.HeroDefaultFlag || AttClass::tempDeckInfo.WeaponDefaultFlag) {
                if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(true, 0);
            }
            if (AttClass::tempDeckInfo.AttDefaultFlag && RoadBlockGroup::Active)
                RoadBlockGroup::Active->ResetRoadBlockGroup();
            if (ui && ui->BattleActivityInfoUIObj && ui->BattleActivityInfoUIObj->activeSelf())
                ui->BattleActivityInfoUIObj->SetActive(false);
        }
        // The idle screen with its boss button is not up during a fight.
        if (ui) ui->ShowBattleUI();
    } else if (bm) {
        if (ui) ui->ShowMainUI();
        // Overwrites whatever defaults the fight's map had set, before the weapon reset further
        // down.
        AttClass::tempDeckInfo = TempDeckInfo("null", "null", "null");
        bm->StartIdleMap();
        ResetHeroPosition();
        if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(false, 0);
    }
    if (bm) bm->ShowBombArea(false);
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->ShowAutoWeapon(1);
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    // During a stage change this raises the pickups' speed factor from 2 to 100, until BlackOver
    // lowers the flag.
    MapSwitchFlag = true;
}

void ChangeStageAnimation::ChangeAnimationNearlyOver() {
    // No guide tips are shown here.
    if (BattleManager::NowState == BattleManager::State::Idle) {
        ClearGiftUI::CheckClearGiftUI();
        return;
    }
    const MapData* map = BattleManager::MapID_Now;
    // The tips open on the first stage only, and an id below 1 means the map has none. Init runs
    // first so the popup opens with its tips already chosen.
    if (BattleManager::StageID == 1 && map && map->m_BattleTipsID >= 1) {
        BattleTipsUI::Init(map->m_BattleTipsID);
        if (UIManager* ui = UIManager::Active) ui->OpenBattleTipsUIObj(true);
    }
}

void ChangeStageAnimation::BlackOver() {
    ShowBlack(false);
    if (BattleManager::Active) BattleManager::Active->NextStageAnimationFlag = false;
    // A second reset: the first ran half a second earlier behind the black, and the hero may have
    // walked on since.
    ResetHeroPosition();
    ShowSightBead();
    if (UIManager* ui = UIManager::Active; ui && ui->CoverObj) ui->CoverObj->SetActive(false);
    if (BattleAmmoInfo::Active) BattleAmmoInfo::Active->SetOffset();
    MapSwitchFlag = false;
    if (BattleManager::Active) BattleManager::Active->CheckPowerUpFlag();
    if (BattleManager::NowState == BattleManager::State::Boss && BossHpBar::Active)
        BossHpBar::Active->NewStageReady();
    BlackOverDoSth();
}

void ChangeStageAnimation::ShowSightBead() {
    WeaponController* w = HeroWeapon();
    if (!w) return;
    if (engine::Object* bead = w->SightBeadObj.Get()) {
        bead->SetActive(true);
        return;
    }
    // The front-aim marker was hidden for the walk and has gone back to the pool: a new one.
    if (w->aimingMode == WeaponController::AimingMode::Front && UIManager::Active)
        UIManager::Active->ShowSightBead(nullptr);
}

// Hook for derived fades. BlackOver calls it last, so an override finds the black gone and both
// stage-change flags already lowered.
void ChangeStageAnimation::BlackOverDoSth() {
    // The event result keeps no loot record.
}

void ChangeStageAnimation::ChangeAnimationOver() {
    PowerUpIconEffect::NeedCheckPos = true;
    // OnEnable starts the fade, so the object must be inactive before it can be played again.
    gameObject()->SetActive(false);
}
