/*
 * Holds the one table that ties each weapon attribute key to its starting value, its weapon row
 * column and its hero-bonus flag, plus a checked conversion from a plain number to a key. The
 * table is constant and shared by reference, so code that walks it covers the same keys in the
 * same order.
 */
#include "combat/WeaponAtt.h"

#include <algorithm>

#include "data/WeaponData.h"

namespace weaponatt {

namespace {
using W = WeaponAtt;
using D = WeaponData;
// Rows follow the enum's value order, and a new key needs a row here and a higher Count. One row
// too many does not compile, but one too few leaves a zeroed last entry whose key 0 FromInt would
// accept. HeroCount must equal the rows marked true: 54 less the 11 marked false is 43. Rows
// without a column start at 0 and are all marked true, so a row copy never gives them a value of
// their own.
const std::array<WeaponAttMeta, Count> kTable{{
    {W::DamageRate_Light, 100, &D::m_DamageLight, true},
    {W::DamageRate_Heavy, 100, &D::m_DamageHeavy, true},
    {W::DamageRate_Obstacle, 100, &D::m_DamageObstacle, true},
    {W::DamageRate_Bonus, 0, nullptr, true},
    {W::DamageRateFinal_Bonus, 0, nullptr, true},
    {W::RateOfFire, 100, &D::m_RateOfFire, false},
    {W::RateOfFire_Bonus, 0, nullptr, true},
    {W::SwitchCD, 10, &D::m_SwicthCD, false},
    {W::SwitchCD_Reduce, 0, nullptr, true},
    {W::Ammo, 100, &D::m_Ammo, true},
    {W::Ammo_Bonus, 0, nullptr, true},
    {W::MagzineCapacity, 10, &D::m_MagzineCapacity, true},
    {W::MagzineCapacity_Bonus, 0, nullptr, true},
    {W::ReloadTimeMax, 2, &D::m_ReloadTime, false},
    {W::ReloadTime_Bonus, 0, nullptr, true},
    {W::Crit_Rate, 0, &D::m_Crit_Rate, true},
    {W::Crit_Damage, 100, &D::m_Crit_Damage, true},
    {W::HeadShot_Rate, 0, &D::m_HeadShot_Rate, true},
    {W::ProbabilityOfHit, 0, nullptr, true},
    {W::HeadShot_DamageRate, 0, &D::m_HeadShot_DamageRate, true},
    {W::Ptr_Rate, 0, &D::m_Ptr_Rate, true},
    {W::Ptr_MaxNum, 0, &D::m_Ptr_MaxNum, true},
    {W::Ptr_DamageRate, 100, &D::m_Ptr_DamageRate, true},
    {W::Ptr_DamagePercent, 100, &D::m_Ptr_DamagePercent, true},
    {W::Ptr_CritPercent, 0, nullptr, true},
    {W::Poison_DamagePercent, 100, &D::m_Poison_DamagePercent, true},
    {W::Poison_StackLimit, 0, &D::m_Poison_StackLimit, true},
    {W::Poison_DamageBuff, 100, &D::m_Poison_DamageBuff, true},
    {W::Poison_DamageCrit, 0, nullptr, true},
    {W::Crush_Rate, 0, &D::m_Crush_Rate, true},
    {W::Crush_DamageRate, 100, &D::m_Crush_DamageRate, true},
    {W::Disint_Rate, 0, &D::m_Disint_Rate, true},
    {W::Disint_HPReduce, 1, &D::m_Disint_HPReduce, true},
    {W::ChargeTime, 2, &D::m_ChargeTime, false},
    {W::ChargeTime_Scale, 0, nullptr, true},
    {W::ChargeCombo_DamageRate, 0, &D::m_ChargeCombo_DamageRate, true},
    {W::ChargeCombo_StackLimit, 1, &D::m_ChargeCombo_StackLimit, true},
    {W::Charge_Step1, 50, &D::m_Charge_Step1, false},
    {W::Charge_Step2, 90, &D::m_Charge_Step2, false},
    {W::ChargeStep1_DamageRate, 50, &D::m_ChargeStep1_DamageRate, false},
    {W::ChargeStep2_DamageRate, 100, &D::m_ChargeStep2_DamageRate, false},
    {W::Fire_EnegyCost, 10, &D::m_Fire_EnegyCost, false},
    {W::Charg_EnegyCost, 100, &D::m_Charg_EnegyCost, false},
    {W::CostFree_Chance, 0, &D::m_CostFree_Chance, true},
    {W::MoveSpeed, 2, &D::m_MoveSpeed, false},
    {W::MoveSpeed_Rate, 0, nullptr, true},
    {W::SpecValue1, 0, &D::m_SpecValue1, true},
    {W::SpecValue2, 0, &D::m_SpecValue2, true},
    {W::SpecValue3, 0, &D::m_SpecValue3, true},
    {W::SpecValue4, 0, &D::m_SpecValue4, true},
    {W::SpecValue5, 0, &D::m_SpecValue5, true},
    {W::SpecValue6, 0, &D::m_SpecValue6, true},
    {W::SpecValue7, 0, &D::m_SpecValue7, true},
    {W::SpecValue8, 0, &D::m_SpecValue8, true},
}};
}  // namespace

const std::array<WeaponAttMeta, Count>& Table() {
    return kTable;
}

// The enum has gaps, so a bare cast could produce a key with no row. Searching the table prevents
// that: 18 gives MagzineCapacity_Bonus, while 19 and 20 are refused.
bool FromInt(int value, WeaponAtt& out) {
    auto it = std::find_if(kTable.begin(), kTable.end(),
                           [value](const WeaponAttMeta& m) { return int(m.key) == value; });
    // On failure the caller's variable keeps its old value, so the result must be checked before
    // using it.
    if (it == kTable.end()) return false;
    out = it->key;
    return true;
}

}  // namespace weaponatt
