/*
 * Fills a shot's attribute snapshot either from a weapon's live attribute set or from a bare
 * weapon table row. Both SetValue overloads write the same keys, then the two rates and the row
 * pointer, so a refilled snapshot keeps none of these from its former weapon. The key order
 * matters to the first overload, which goes through the source map only once.
 */
#include "projectiles/ProjectileAttInfo.h"

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"

namespace {
using W = WeaponAtt;
}

// A key out of ascending order could be passed over by the walk in SetValue and read as 0. A new
// key therefore goes in at its sorted place, with the array size raised, and needs a line in the
// row overload as well.
const std::array<WeaponAtt, 29>& ProjectileAttInfo::Keys() {
    static const std::array<WeaponAtt, 29> keys{W::DamageRate_Light,
                                                W::DamageRate_Heavy,
                                                W::DamageRate_Obstacle,
                                                W::DamageRate_Bonus,
                                                W::DamageRateFinal_Bonus,
                                                W::Crit_Rate,
                                                W::Crit_Damage,
                                                W::HeadShot_Rate,
                                                W::HeadShot_DamageRate,
                                                W::Ptr_Rate,
                                                W::Ptr_MaxNum,
                                                W::Ptr_DamageRate,
                                                W::Ptr_DamagePercent,
                                                W::Ptr_CritPercent,
                                                W::Poison_DamagePercent,
                                                W::Poison_DamageBuff,
                                                W::Poison_DamageCrit,
                                                W::Crush_Rate,
                                                W::Crush_DamageRate,
                                                W::Disint_Rate,
                                                W::Disint_HPReduce,
                                                W::SpecValue1,
                                                W::SpecValue2,
                                                W::SpecValue3,
                                                W::SpecValue4,
                                                W::SpecValue5,
                                                W::SpecValue6,
                                                W::SpecValue7,
                                                W::SpecValue8};
    return keys;
}

ProjectileAttInfo::ProjectileAttInfo(const WeaponAttInfo& weaponAttInfo, float DamageRate,
                                     int ChargeComboStack) {
    SetValue(weaponAttInfo, DamageRate, ChargeComboStack);
}

ProjectileAttInfo::ProjectileAttInfo(const WeaponData& row, float DamageRate, int ChargeComboStack) {
    SetValue(row, DamageRate, ChargeComboStack);
}

int ProjectileAttInfo::WeaponID() const {
    return weaponData ? weaponData->m_ID : 0;
}

void ProjectileAttInfo::SetValue(const WeaponAttInfo& set, float DamageRate, int ChargeComboStack) {
    const int id = set.weaponData ? set.weaponData->m_ID : 0;
    auto& m = ProjectileAttDictionary;
    // The keys ascend, so one walk of the set's map finds them all (a missing one reads 0).
    auto at = set.WeaponAttDictionary.begin();
    const auto end = set.WeaponAttDictionary.end();
    // The iterator only moves forward. If the map holds 2, 5 and 9 and the wanted keys are 5, 7
    // and 9, it stops at 5 and copies, stops at 9 for 7 and writes 0, then still stands at 9 for
    // the last key.
    for (W k : Keys()) {
        while (at != end && at->first < k) ++at;
        m[k] = at != end && at->first == k ? at->second : 0.0;
    }
    // Deck sets also carry the bonuses that skill buffs stamp on newly fired shots.
    if (set.CheckIsHero()) {
        // Replaces the value the walk has just written, so this block has to stay after it.
        m[W::DamageRate_Bonus] =
            set.v(W::DamageRate_Bonus) + AttClass::GetProjectileAtt(W::DamageRate_Bonus, id, nullptr);
        m[W::DamageRateFinal_Bonus] = set.v(W::DamageRateFinal_Bonus) +
                                      AttClass::GetProjectileAtt(W::DamageRateFinal_Bonus, id, nullptr);
    }
    // Stays 0 when there is no hero block, no such attribute in it or no entry for this weapon id;
    // find is used so that the lookup adds no entries.
    double h = 0;
    if (const HeroAttInfo* block = AttClass::heroAttInfo.get()) {
        auto key = block->HeroAttDictionary.find(W::ChargeCombo_DamageRate);
        if (key != block->HeroAttDictionary.end()) {
            auto byId = key->second.find(id);
            if (byId != key->second.end()) h = byId->second;
        }
    }
    // A percentage with 100 as neutral: a weapon value of 10, a hero value of 5 and 3 stacks give
    // 15 * 3 + 100 = 145, and 0 stacks give 100.
    ChargeCombo_DamageRate = (set.v(W::ChargeCombo_DamageRate) + h) * ChargeComboStack + 100;
    WeaponDamageRate = DamageRate;
    weaponData = set.weaponData;
}

// The keys set to a plain 0 here get no value from the row. They still have to be written, because
// a reused snapshot would otherwise keep what its last weapon put there.
void ProjectileAttInfo::SetValue(const WeaponData& r, float DamageRate, int ChargeComboStack) {
    auto& m = ProjectileAttDictionary;
    m[W::DamageRate_Light] = r.m_DamageLight;
    m[W::DamageRate_Heavy] = r.m_DamageHeavy;
    m[W::DamageRate_Obstacle] = r.m_DamageObstacle;
    m[W::DamageRate_Bonus] = 0;
    m[W::DamageRateFinal_Bonus] = 0;
    m[W::Crit_Rate] = r.m_Crit_Rate;
    m[W::Crit_Damage] = r.m_Crit_Damage;
    m[W::HeadShot_Rate] = r.m_HeadShot_Rate;
    m[W::HeadShot_DamageRate] = r.m_HeadShot_DamageRate;
    m[W::Ptr_Rate] = r.m_Ptr_Rate;
    m[W::Ptr_MaxNum] = r.m_Ptr_MaxNum;
    m[W::Ptr_DamageRate] = r.m_Ptr_DamageRate;
    m[W::Ptr_DamagePercent] = r.m_Ptr_DamagePercent;
    m[W::Ptr_CritPercent] = 0;
    m[W::Poison_DamagePercent] = r.m_Poison_DamagePercent;
    m[W::Poison_DamageBuff] = r.m_Poison_DamageBuff;
    m[W::Poison_DamageCrit] = 0;
    m[W::Crush_Rate] = r.m_Crush_Rate;
    m[W::Crush_DamageRate] = r.m_Crush_DamageRate;
    m[W::Disint_Rate] = r.m_Disint_Rate;
    m[W::Disint_HPReduce] = r.m_Disint_HPReduce;
    const float extras[8] = {r.m_SpecValue1, r.m_SpecValue2, r.m_SpecValue3, r.m_SpecValue4,
                             r.m_SpecValue5, r.m_SpecValue6, r.m_SpecValue7, r.m_SpecValue8};
    // Relies on SpecValue1 to SpecValue8 being consecutive in the enum: i = 2 writes SpecValue3.
    for (int i = 0; i < 8; ++i) m[W(int(W::SpecValue1) + i)] = extras[i];
    ChargeCombo_DamageRate = double(r.m_ChargeCombo_DamageRate * float(ChargeComboStack) + 100.0f);
    WeaponDamageRate = DamageRate;
    // The snapshot points at the caller's row and does not copy it, so the row has to outlive
    // every shot that carries it; a temporary would leave the pointer dangling.
    weaponData = &r;
}
