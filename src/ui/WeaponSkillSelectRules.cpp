/*
 * Collects the skills that can still rise into a pool and draws from it without repeats. GetSkills
 * works in up to two rounds on one list: for IdleBoss first the trial weapon and the skills at
 * index 3, then for every type a general round over the whole deck. The weapon's deck order and
 * the skill index order the pool, so the same random values give the same choices.
 */
#include "ui/WeaponSkillSelectRules.h"

#include <algorithm>

#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "data/WeaponSkillData.h"
#include "engine/core/Random.h"

namespace {

using Rules = WeaponSkillSelectRules;
using Choice = Rules::WeaponSkillSelect;

int SkillLevel(const WeaponAttInfo& set, int k) {
    // A skill beyond the stored levels counts as level 0; k must not be negative.
    return k < int(set.SkillLevels.size()) ? set.SkillLevels[size_t(k)] : 0;
}

const WeaponSkillData* SkillRow(int weaponID, int k) {
    return DataTables::GetWeaponSkillData(weaponID * 1000 + k + 1);
}

bool InDeck(const Rules::Deck& deck, int weaponID) {
    return std::any_of(deck.begin(), deck.end(), [weaponID](const auto& set) {
        return set && set->weaponData && set->weaponData->m_ID == weaponID;
    });
}

// Moves up to n uniform picks from the pool to the list, each pick leaving the pool; empties it.
void Draw(std::vector<Choice>& pool, int n, std::vector<Choice>& list) {
    for (int i = 0; i < n && !pool.empty(); ++i) {
        // The upper bound is exclusive: a pool of 3 gives 0, 1 or 2.
        const int k = engine::Random::Range(0, int(pool.size()));
        list.push_back(pool[size_t(k)]);
        pool.erase(pool.begin() + k);
    }
    // What the first round left over must go: the general round adds the same skills again, and
    // its check looks only at the list, so they would stand in the pool twice.
    pool.clear();
}

}  // namespace

std::vector<Choice> WeaponSkillSelectRules::GetSkills(Type type, int Num, int TrailWeaponID,
                                                      const Deck& deck) {
    std::vector<Choice> list;
    std::vector<Choice> pool;
    if (Num <= 0) return list;
    if (type == Type::IdleBoss) {
        // The trial weapon needs a row and must not be in the deck already. It uses up one of the
        // Num places.
        if (TrailWeaponID > 0 && DataTables::GetWeaponData(TrailWeaponID) && !InDeck(deck, TrailWeaponID)) {
            list.push_back({TrailWeaponID, 0, 0, ElementType::TrailWeapon});
            --Num;
        }
        for (const auto& set : deck) {
            if (!set || !set->weaponData) continue;
            const int id = set->weaponData->m_ID;
            const WeaponSkillData* row = SkillRow(id, 3);
            const int level = row ? SkillLevel(*set, 3) : 0;
            // Rises by 2 but stops at the maximum: level 4 of 5 offers 5, not 6.
            if (row && level < row->m_LevelMax)
                pool.push_back({id, 3, std::min(level + 2, row->m_LevelMax), ElementType::Skill});
        }
        Draw(pool, Num, list);  // Num stays: the general draw below still fills up to it
    }
    // With Num 3, a trial weapon leaves 2; two skills at index 3 and two general picks then make a
    // list of 5.
    if (Num <= 0) return list;
    const int step = LevelStep(type);
    for (const auto& set : deck) {
        if (!set || !set->weaponData) continue;
        const int id = set->weaponData->m_ID;
        int savedEntered = 0;
        for (int k = 0; k < kSkillCount; ++k) {
            // k rises, so the count is final once the extras are reached: three saved skills in
            // the pool shut them out, two let them in.
            if (k >= kSavedSkills && savedEntered >= kSavedSkillsBeforeExtras) continue;
            const WeaponSkillData* row = SkillRow(id, k);
            if (!row) continue;
            const int level = SkillLevel(*set, k);
            if (level >= row->m_LevelMax) continue;
            const bool listed = std::any_of(list.begin(), list.end(), [id, k](const Choice& c) {
                return c.ID == id && c.SkillIndex == k;
            });
            // A skill picked in the first round is not counted in savedEntered either, which can
            // let the extras in.
            if (listed) continue;
            pool.push_back({id, k, std::min(level + step, row->m_LevelMax), ElementType::Skill});
            if (k < kSavedSkills) ++savedEntered;
        }
    }
    Draw(pool, Num, list);
    return list;
}
