#pragma once
#include <array>
#include <map>

#include "engine/core/Behaviour.h"

// Research turned into numbers: the summed effects of every research line's current level, read
// by the battle, the damage formula, the weapon attribute sets, loot and the screens. All state is
// process-wide; the component only gives it a home in the scene.
class Tech : public engine::Behaviour {
public:
    enum class AttEnum {
        RepairSkillTime = 101,
        RepairSkillContinuValue = 102,
        RepairSkillStartPercent = 103,
        RepairSkillAddPercent = 104,
        BlockHpAddPercent = 105,
        BlockHitCloseEnemyPercent = 106,
        BlockIgnoreFarDamagePercent = 107,
        RepairSkillIgnoreDamagePercent = 108,
        EnemyDropGoldAddPercent = 109,
        OfflineGoldAddPercent = 110,
        ReduceHeroUpgradeGoldPercent = 111,
        TurretGearGetAddPercent = 112,
        TurretExpNumAdd = 113,
        BombSkillDamageValue = 201,
        BombSkillDamageAddPercent = 202,
        SupportPosOpenFlag1 = 203,
        SupportPosOpenFlag2 = 204,
        SupportPosOpenFlag3 = 205,
        WeaponDamageAddPercent_Pos1 = 206,
        WeaponDamageAddPercent_Pos2 = 207,
        WeaponDamageAddPercent_Pos3 = 208,
        HandGunDamageAddPercent = 209,
        ColdSteelDamageAddPercent = 210,
        LightWeaponDamageAddPercent = 211,
        HeavyWeaponDamageAddPercent = 212,
        BombSkillDamageAddPercent2 = 213,
        TurretLevelDamageAddPercent = 214,
        TurretRankDamageAddPercent = 215,
        AutoWeaponSkillDamageValue = 301,
        AutoWeaponSkillTime = 302,
        AutoWeaponSkillFireRatPercent = 303,
        AutoWeaponSkillPtrRatePercent = 304,
        AutoWeaponKillEnemyGoldAddPercent = 305,
        AutoWeaponCritChanceAddPercent = 306,
        AutoWeaponBossDamageAddPercent = 307,
        AutoWeaponIdleModeDamageAddPercent = 308,
        AutoWeaponNoArmorDamageAddPercent = 309,
        AutoWeaponHeavyArmorDamageAddPercent = 310,
        AutoWeaponObstacleDamageAddPercent = 311,
        AutoWeaponKillFireRateAddPercent = 312,
        AutoWeaponKillFireRateAddTime = 313,
        AutoWeaponDamageAddPercent = 314,
        AutoWeaponKillDamageAddPercent = 315,
        TurretCritDamage = 316,
        TurretDamage = 317,
    };
    static constexpr int AttCount = 45;
    // Every member, in value order.
    static const std::array<AttEnum, AttCount>& AllAtts();
    // Whether a table value names a member.
    static bool IsAtt(int AType);

    // Empty until the first rebuild; afterwards all 45 keys.
    inline static std::map<AttEnum, double> TechAttMap;
    // [0] repair skill, [1] bomb skill, [2] automatic-gun skill.
    inline static std::array<bool, 3> TechSkillUnlock{};
    static void ResetStatics() {
        TechAttMap.clear();
        TechSkillUnlock = {};
    }

    // Sums the current level row of every research line into the map, sets the unlock flags and
    // opens the deck hero slots research unlocks; with needSave the profile is written once.
    static void CreatTechAttMap(bool needSave);
    static void ResetTechAttMap();
    // One effect of a level row. A type that is no member adds nothing, so the map keeps exactly
    // the 45 keys.
    static void CheckTechAttType(int AType, double AValue);
    // The map's value for a type, 0 before the first rebuild.
    static double Get(AttEnum type);
};
