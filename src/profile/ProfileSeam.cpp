/*
 * Each wrapper tests its function pointer at the moment of the call, so hooks may be filled or
 * cleared between calls.
 */
#include "profile/ProfileSeam.h"

void ProfileSeam::Recount() {
    if (RecountHeroBaseAtt) RecountHeroBaseAtt();
}

double ProfileSeam::Tech(TechAtt type) {
    return TechGet ? TechGet(type) : 0.0;
}

void ProfileSeam::RebuildTechMap(bool needSave) {
    if (CreatTechAttMap) CreatTechAttMap(needSave);
}

void ProfileSeam::RebuildHeroWeapons(bool ForceInitWeapon) {
    if (RecreatWeaponInfo) RecreatWeaponInfo(ForceInitWeapon);
}

ProfileSeam::HeroLoot ProfileSeam::HeroLootBonus() {
    return GetHeroLoot ? GetHeroLoot() : HeroLoot{};
}

float ProfileSeam::KillGoldBuff(int WeaponID) {
    return GetBuffAddKillGold ? GetBuffAddKillGold(WeaponID) : 0.0f;
}

bool ProfileSeam::OfflineIdleLoot() {
    // Both hooks must be set; the idle state is asked only once the offline loot check has
    // answered true.
    return IsOfflineLootTime && IsBattleIdle && IsOfflineLootTime() && IsBattleIdle();
}

void ProfileSeam::Toast(int MsgID) {
    if (ShowErrorMsg) ShowErrorMsg(MsgID);
}

void ProfileSeam::GiftLoot(int id1, int id2) {
    if (GetRandomLoot) GetRandomLoot(id1, id2);
}
