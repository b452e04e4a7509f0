/*
 * Keeps the bonus block in a fixed shape: one inner map per hero attribute key, each with a zero
 * for every weapon and turret id. The constructor must run Init before SetDefaultValue, because
 * the zeros are written only under keys that already exist.
 */
#include "combat/HeroAttInfo.h"

#include "data/TurretData.h"
#include "data/WeaponData.h"

HeroAttInfo::HeroAttInfo() {
    Init();
    SetDefaultValue();
}

void HeroAttInfo::Init() {
    HeroAttDictionary.clear();
    // Only attributes flagged for heroes get a key; adds for others find no entry in
    // CountAttType1.
    for (const WeaponAttMeta& m : weaponatt::Table())
        if (m.hero) HeroAttDictionary[m.key] = {};
    heroSkillBuffs.clear();
}

void HeroAttInfo::SetDefaultValueByID(int WID) {
    for (auto& [key, perId] : HeroAttDictionary) perId[WID] = 0.0;
}

void HeroAttInfo::SetDefaultValue() {
    // The id tables must be filled before this runs, since an id without an entry takes no adds.
    for (int id : WeaponData::WeaponIDs) SetDefaultValueByID(id);
    for (const auto& [id, rows] : TurretData::TurretList) SetDefaultValueByID(id);
    heroSkillBuffs.clear();
    ZeroScalars();
}

void HeroAttInfo::ZeroScalars() {
    // A new scalar must be listed here too, or it carries its sum over from one rebuild to the
    // next.
    for (float* f : {&RepairTimeAdd,
                     &RepairHpAdd,
                     &AutoWeaponDamage,
                     &AutoWeaponCrit,
                     &AutoWeaponCritDamage,
                     &AutoWeaponSkillTimeAdd,
                     &AllDamageAdd,
                     &ShotGunDistanceAdd,
                     &BombSkillDamageAdd,
                     &BombSkillCostReduce,
                     &BombSkillKillCDReduce,
                     &BombSkillDamageByHp,
                     &PosionAddBuffChance,
                     &PosionDamageByOverlapping,
                     &PosionBuffTimeAdd,
                     &IdleEnemyDamageAdd,
                     &RoadBlockHPAdd,
                     &GetSkillPointSpeedUp,
                     &DefaltSkillPoint,
                     &MaxSkillPoint,
                     &CutRoadblockHP,
                     &HitDropGold,
                     &PickMoreGold,
                     &DropBoxPercent,
                     &rareBoxPercent,
                     &HeadShotDamageAdd,
                     &AutoWeaponBurstLengthAdd,
                     &AutoShootTimeReduce,
                     &PosionAddBuffChance_HeavyArmor})
        *f = 0.0f;
}

double HeroAttInfo::Get(WeaponAtt key, int id) const {
    // Uses find, so a lookup never creates an entry.
    auto outer = HeroAttDictionary.find(key);
    if (outer == HeroAttDictionary.end()) return 0.0;
    auto inner = outer->second.find(id);
    return inner == outer->second.end() ? 0.0 : inner->second;
}
