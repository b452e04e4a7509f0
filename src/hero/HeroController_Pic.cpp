#include "hero/HeroController_Pic.h"

#include "data/DataTables.h"
#include "data/HeroData.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "hero/HeroActionManager.h"
#include "ui/BattleUI.h"
#include "weapons/WeaponController.h"

void HeroController_Pic::UpdateHeroController() {
    HeroController::UpdateHeroController();
    // The weapon's set-up gives the walk its speed; the showcase stands.
    if (HeroActionManager* m = heroActionManager.Get()) {
        m->nowSpeed = 0;
        m->_TableMoveSpeed = 0;
    }
}

// The fixed weapon, whatever the deck holds in slot k; it still takes deck set k as its set.
void HeroController_Pic::ResetWeapon(int k, bool /*ForceInitWeapon*/) {
    const WeaponData* r = DataTables::GetWeaponData(WeaponID);
    if (!r) return;
    if (BattleUI::Active) BattleUI::Active->CancelSelectWeaponButton(WeaponIndex);
    WeaponController* next = TakeWeapon(*r, k);
    if (!next) return;
    next->WeaponInitialize(r, k);
    WeaponIndex = k;
    if (HeroActionManager* m = heroActionManager.Get()) m->ResetAction(r);
    TargetPos = glm::vec3(0.f);
    if (BattleUI::Active) BattleUI::Active->ResetSelectWeaponButton(k);
}

void HeroController_Pic::ResetHeroMesh(int /*NewIndex*/) {
    HeroIndex = HeroID;
    const HeroData* h = DataTables::GetHeroData(HeroID);
    if (!h) {  // a showcase set up without a hero row keeps its model
        SettingLog::LogError("no hero row " + std::to_string(HeroID) + " for the showcase");
        return;
    }
    ShowHeroModel(*h);
}

REGISTER_COMPONENT(HeroController_Pic, FIELD(HeroAnimator), FIELD(HeroRoot), FIELD(TargetDir),
                   FIELD(WeaponRootRight), FIELD(HeroMeshObj), FIELD(ChestObj), FIELD(WeaponID),
                   FIELD(HeroID));
