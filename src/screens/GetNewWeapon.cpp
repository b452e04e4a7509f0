/*
 * Both queue accessors return references into LootGrantSeam, so a change through them changes the
 * loot grants' own lists; Init only reads them and removes nothing.
 */
#include "screens/GetNewWeapon.h"

#include "data/Global.h"
#include "engine/core/Object.h"
#include "profile/LootGrantSeam.h"

std::vector<int>& GetNewWeapon::NewWeaponID() {
    return LootGrantSeam::NewWeaponID;
}

std::vector<int>& GetNewWeapon::NewHeroID() {
    return LootGrantSeam::NewHeroID;
}

bool GetNewWeapon::AnyWaiting() {
    return !NewWeaponID().empty() || !NewHeroID().empty();
}

void GetNewWeapon::Init() {
    if (!AnyWaiting()) {
        gameObject()->SetActive(false);
        return;
    }
    Global::PlaySFX("RankUp", false, false, 1);
}
