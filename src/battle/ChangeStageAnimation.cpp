#include "battle/ChangeStageAnimation.h"

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/TempDeckInfo.h"
#include "data/MapData.h"
#include "engine/core/Object.h"
#include "hero/HeroController.h"

void ChangeStageAnimation::OnEnable() {
    StartCoroutine(Play());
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
    BattleManager* bm = BattleManager::Active;
    if (bm) bm->ResetAutoGunSpeedByKill();
    if (bm && BattleManager::NowState == BattleManager::State::Boss) {
        bm->LoadNewStage();
        if (BattleManager::StageID == 1 && BattleManager::MapID_Now) {
            const MapData* map = BattleManager::MapID_Now;
            AttClass::tempDeckInfo =
                TempDeckInfo(map->m_HeroDefault, map->m_WeaponDefault, map->m_TotalAttDefault);
            if (AttClass::tempDeckInfo.HeroDefaultFlag || AttClass::tempDeckInfo.WeaponDefaultFlag) {
                if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(true, 0);
            }
            if (AttClass::tempDeckInfo.AttDefaultFlag && RoadBlockGroup::Active)
                RoadBlockGroup::Active->ResetRoadBlockGroup();
        }
    } else if (bm) {
        AttClass::tempDeckInfo = TempDeckInfo("null", "null", "null");
        bm->StartIdleMap();
        if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(false, 0);
    }
    if (bm) bm->skillEffects.Marker = false;
    if (RoadBlockGroup::Active) RoadBlockGroup::Active->ShowAutoWeapon(1);
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    MapSwitchFlag = true;
}

void ChangeStageAnimation::ChangeAnimationNearlyOver() {
    // No battle or guide tips are shown here.
}

void ChangeStageAnimation::BlackOver() {
    if (BattleManager::Active) BattleManager::Active->NextStageAnimationFlag = false;
    MapSwitchFlag = false;
    if (BattleManager::Active) BattleManager::Active->CheckPowerUpFlag();
    BlackOverDoSth();
}

void ChangeStageAnimation::BlackOverDoSth() {
    // The event result keeps no loot record.
}

void ChangeStageAnimation::ChangeAnimationOver() {
    gameObject()->SetActive(false);
}
