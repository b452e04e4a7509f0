/*
 * Passes weapon rebuilds on to AttClass, ignoring the force flag, while the base AutoFire reports
 * no shot.
 */
#include "combat/HeroController.h"

#include "combat/AttClass.h"

void HeroController::RecreatWeaponInfo(bool) {
    AttClass::RecreatWeaponAttInfoList();
}

void HeroController::ResetAllWeaponInfo(bool CheckDefaultFlag, int TrailWeaponID) {
    AttClass::ResetWeaponAttInfo(CheckDefaultFlag, TrailWeaponID);
}

bool HeroController::AutoFire() {
    return false;
}
