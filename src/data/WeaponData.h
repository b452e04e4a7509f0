/*
 * Holds one table row as plain fields that start at zero or empty, so a field that was not filled
 * cannot be told from one whose cell held 0 or no text. The struct checks no ranges and ties no
 * fields together; WeaponIDs is its only state shared between rows.
 */
#pragma once
#include <string>
#include <vector>

// One row of the weapon table: presentation, handling, the seeds of the weapon's attributes,
// projectile and effect templates, sounds. Keys 1 to 99 are the weapons the player collects.
struct WeaponData {
    // Inclusive bound: key 99 is collectable, key 100 is not.
    static constexpr int CollectableIDMax = 99;
    // One list for the whole program; copying or destroying a row leaves it alone. A vector does
    // not refuse repeats, so whoever appends must keep each key single.
    inline static std::vector<int> WeaponIDs;  // collectable keys in file order, each once

    int m_ID = 0;
    int m_Name = 0;
    std::string m_Icon;
    int m_Desc = 0;
    std::string m_Prefab;
    int m_Quality = 0;
    int m_Pose = 0;
    int m_WeaponPose = 0;
    std::string m_SightBeadName;
    int m_AimMode = 0;
    float m_ShootStandTime = 0;
    int m_ShootMode = 0;
    int m_ForceWhenHit = 0;
    float m_MoveSpeed = 0;
    int m_WeaponType = 0;
    int m_DamageType = 0;
    int m_AmmoType = 0;
    float m_DamageLight = 0;
    float m_DamageHeavy = 0;
    float m_DamageObstacle = 0;
    float m_RateOfFire = 0;
    float m_SwicthCD = 0;
    float m_Ammo = 0;
    float m_MagzineCapacity = 0;
    float m_ReloadTime = 0;
    float m_Crit_Rate = 0;
    float m_Crit_Damage = 0;
    float m_HeadShot_Rate = 0;
    float m_HeadShot_DamageRate = 0;
    float m_Ptr_Rate = 0;
    float m_Ptr_MaxNum = 0;
    float m_Ptr_DamageRate = 0;
    float m_Ptr_DamagePercent = 0;
    float m_Poison_DamagePercent = 0;
    float m_Poison_StackLimit = 0;
    float m_Poison_DamageBuff = 0;
    float m_Crush_Rate = 0;
    float m_Crush_DamageRate = 0;
    float m_Disint_Rate = 0;
    float m_Disint_HPReduce = 0;
    float m_ChargeTime = 0;
    float m_ChargeCombo_DamageRate = 0;
    float m_ChargeCombo_StackLimit = 0;
    float m_Charge_Step1 = 0;
    float m_ChargeStep1_DamageRate = 0;
    // Owns its text, unlike the views TableRow::Cell returns, so it stays valid after the table
    // text is gone.
    std::string m_ChargeStep1_Bullet;
    std::string m_ChargeStep1_MuzzleFlash;
    float m_Charge_Step2 = 0;
    float m_ChargeStep2_DamageRate = 0;
    std::string m_ChargeStep2_Bullet;
    std::string m_ChargeStep2_MuzzleFlash;
    float m_Fire_EnegyCost = 0;
    float m_Charg_EnegyCost = 0;
    float m_CostFree_Chance = 0;
    // Eight separate members, not an array, so choosing one by number needs an explicit mapping.
    float m_SpecValue1 = 0;
    float m_SpecValue2 = 0;
    float m_SpecValue3 = 0;
    float m_SpecValue4 = 0;
    float m_SpecValue5 = 0;
    float m_SpecValue6 = 0;
    float m_SpecValue7 = 0;
    float m_SpecValue8 = 0;
    int m_UnlockLevel = 0;
    std::string m_SwitchSfx;
    std::string m_ReloadSfx;
    std::string m_ReloadingSfx;
    std::string m_ReloadOverSfx;
    std::string m_ChargeSfx;
    std::string m_ShootSfx;
    std::string m_FlySfx;
    std::string m_HitNoAmorSfx;
    std::string m_HitHeavyAmorSfx;
    std::string m_HitObstacleSfx;
    std::string m_OtherSfx1;
    std::string m_OtherSfx2;
    std::string m_OtherSfx3;
};
