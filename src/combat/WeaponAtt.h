#pragma once
#include <array>

struct WeaponData;

// The keys of every weapon attribute map, of the hero bonus block and of the per-shot snapshot.
// Percent values are whole percents: a bonus b applies as (100 + b) / 100.
enum class WeaponAtt {
    DamageRate_Light = 1,
    DamageRate_Heavy = 2,
    DamageRate_Obstacle = 3,
    DamageRate_Bonus = 4,
    DamageRateFinal_Bonus = 5,
    RateOfFire = 11,
    RateOfFire_Bonus = 12,
    SwitchCD = 13,
    SwitchCD_Reduce = 14,
    Ammo = 15,
    Ammo_Bonus = 16,
    MagzineCapacity = 17,
    MagzineCapacity_Bonus = 18,
    ReloadTimeMax = 21,
    ReloadTime_Bonus = 22,
    Crit_Rate = 25,
    Crit_Damage = 26,
    HeadShot_Rate = 27,
    ProbabilityOfHit = 28,
    HeadShot_DamageRate = 29,
    Ptr_Rate = 31,
    Ptr_MaxNum = 32,
    Ptr_DamageRate = 33,
    Ptr_DamagePercent = 34,
    Ptr_CritPercent = 35,
    Poison_DamagePercent = 41,
    Poison_StackLimit = 42,
    Poison_DamageBuff = 43,
    Poison_DamageCrit = 44,
    Crush_Rate = 51,
    Crush_DamageRate = 52,
    Disint_Rate = 61,
    Disint_HPReduce = 62,
    ChargeTime = 71,
    ChargeTime_Scale = 72,
    ChargeCombo_DamageRate = 73,
    ChargeCombo_StackLimit = 74,
    Charge_Step1 = 75,
    Charge_Step2 = 76,
    ChargeStep1_DamageRate = 77,
    ChargeStep2_DamageRate = 78,
    Fire_EnegyCost = 81,
    Charg_EnegyCost = 82,
    CostFree_Chance = 89,
    MoveSpeed = 91,
    MoveSpeed_Rate = 92,
    SpecValue1 = 101,
    SpecValue2 = 102,
    SpecValue3 = 103,
    SpecValue4 = 104,
    SpecValue5 = 105,
    SpecValue6 = 106,
    SpecValue7 = 107,
    SpecValue8 = 108,
};

// What each key starts at, which row column a rebuild copies into it (null: 0) and whether the
// hero bonus block keeps per-weapon adds for it.
struct WeaponAttMeta {
    WeaponAtt key;
    double defaultValue;
    float WeaponData::*column;
    bool hero;
};

namespace weaponatt {
inline constexpr int Count = 54;
inline constexpr int HeroCount = 43;
const std::array<WeaponAttMeta, Count>& Table();
// The key for a table value, or false when the value names no key.
bool FromInt(int value, WeaponAtt& out);
}  // namespace weaponatt
