/*
 * Builds the attribute numbers of one weapon from its data row, the saved or temporary record,
 * skills and hero bonuses, then derives ammunition, timing and rate figures from them. Reset leads
 * to Init, which loads the row, lets ApplyRecord scale damage and add skills, and only then sizes
 * the ammo counters, since those read the finished attributes. Membership in DeckSets decides
 * whether hero bonuses count and whether spent shots survive a rebuild. The getters recompute on
 * each call from the dictionary, so they follow the last Init and the current hero block.
 */
#include "combat/WeaponAttInfo.h"

#include "battle/BattleManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "combat/HeroAttInfo.h"
#include "combat/Tech.h"
#include "combat/TempDeckInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"

namespace {

using W = WeaponAtt;

// Toward zero, held inside int: a designer row of 3e9 shots must not wrap to a negative count.
int Trunc(double x) {
    // NaN fails both range comparisons below, and converting it to int is undefined, so it is
    // caught first.
    if (std::isnan(x)) return 0;
    if (x >= double(INT_MAX)) return INT_MAX;
    if (x <= double(INT_MIN)) return INT_MIN;
    return int(x);
}

// Keeps spent shots across a rebuild: a new maximum adds its difference to the current count.
void Carry(int maxNow, int& remembered, int& count) {
    // A remembered maximum of 0 means no earlier build, so the count starts full. Otherwise 12
    // shots left of 30 become 22 when the maximum rises to 40.
    if (remembered != 0) {
        const int64_t carried = int64_t(maxNow) - remembered + count;
        count = int(std::clamp<int64_t>(carried, INT_MIN, INT_MAX));
        // A shrinking maximum can push the count below zero: 5 left of 40 with a new maximum of 30
        // gives -5, held at 0. A negative maximum skips this, so its count may stay negative.
        if (maxNow >= 1 && count < 0) count = 0;
    } else {
        count = maxNow;
    }
    remembered = maxNow;
}

PlayerDataSave::WeaponInfo* SavedWeapon(int id) {
    return PlayerDataSave::Save ? PlayerDataSave::Save->WeaponInfos.Find(id) : nullptr;
}

PlayerDataSave::TurretInfo* SavedTurret(int id) {
    return PlayerDataSave::Save ? PlayerDataSave::Save->TurretInfos.Find(id) : nullptr;
}

// The rank of the player's weapon in the current deck's first slot; 1 when that slot has no record.
int FirstSlotRank() {
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    if (!deck) return 1;
    const auto* rec = SavedWeapon(deck->Deck_WeaponIds[0]);
    return rec ? rec->WeaponRank : 1;
}

}  // namespace

WeaponAttInfo::WeaponAttInfo() {
    SetDefaultValue();
}

void WeaponAttInfo::SetDefaultValue() {
    weaponData = nullptr;
    // Only attributes are reset here; skill levels, counters and timers keep their values.
    for (const WeaponAttMeta& m : weaponatt::Table()) WeaponAttDictionary[m.key] = m.defaultValue;
}

void WeaponAttInfo::Reset(const WeaponData* wd, int ResetSkillType, bool TrialFlag) {
    weaponData = nullptr;
    if (wd)
        Init(wd, ResetSkillType, TrialFlag);
    else
        SetDefaultValue();
}

// A lookup that never inserts; an absent key reads as 0.
double WeaponAttInfo::v(WeaponAtt k) const {
    auto it = WeaponAttDictionary.find(k);
    return it == WeaponAttDictionary.end() ? 0.0 : it->second;
}

// Yields 0 for a set outside the deck, so formulas may add it without checking membership first.
double WeaponAttInfo::h(WeaponAtt k) const {
    if (!HeroBlock || !weaponData || !CheckIsHero()) return 0.0;
    return HeroBlock->Get(k, weaponData->m_ID);
}

WeaponAttInfo::AmmoType WeaponAttInfo::ammoType() const {
    return weaponData ? AmmoType(weaponData->m_AmmoType) : AmmoType::All;
}

// Membership is by address, so a copy of a deck set counts as private.
bool WeaponAttInfo::CheckIsHero() const {
    if (!DeckSets) return false;
    return std::any_of(DeckSets->begin(), DeckSets->end(), [this](const auto& s) { return s.get() == this; });
}

// Levels start at 1 and index the value list at level - 1; the caller skips lower levels.
void WeaponAttInfo::ApplySkill(int skillId, int level) {
    const WeaponSkillData* skill = DataTables::GetWeaponSkillData(skillId);
    // A missing row, a level beyond the value list or a key outside the attributes adds nothing.
    if (!skill || skill->m_Type != 0 || size_t(level) > skill->LevelValueList.size()) return;
    const int keys[3] = {skill->m_TypeValue1, skill->m_TypeValue2, skill->m_TypeValue3};
    // Checked before anything is added, so a skill that touches a negative, unlimited amount is
    // dropped whole. Adding 20 to -1 would turn unlimited into 19 shots.
    for (int k : keys) {
        if (k == int(W::Ammo) && v(W::Ammo) < 0) return;
        if (k == int(W::MagzineCapacity) && v(W::MagzineCapacity) < 0) return;
    }
    const auto& values = skill->LevelValueList[size_t(level - 1)];
    for (size_t j = 0; j < 3; ++j) {
        WeaponAtt key;
        if (keys[j] > 0 && weaponatt::FromInt(keys[j], key)) WeaponAttDictionary[key] += double(values[j]);
    }
}

// Expects the row's values to be loaded already. Damage is overwritten with the rank-scaled column
// first and skills are added afterwards, so skill bonuses are not multiplied by rank: 50 with a
// rank add of 20 becomes 60, then skills add to that.
void WeaponAttInfo::ApplyRecord(int rankAdd, size_t skillCount) {
    const int id = weaponData->m_ID;
    // Damage rates scale with the rank in single precision, from the float column.
    const W damageKeys[3] = {W::DamageRate_Light, W::DamageRate_Heavy, W::DamageRate_Obstacle};
    const float columns[3] = {weaponData->m_DamageLight, weaponData->m_DamageHeavy,
                              weaponData->m_DamageObstacle};
    for (size_t i = 0; i < 3; ++i)
        WeaponAttDictionary[damageKeys[i]] = double(columns[i] * float(rankAdd + 100) / 100.0f);

    const WeaponGroupData* turretGroup = DataTables::GetWeaponGroupData(Global::TurretWeaponGroupID);
    if (turretGroup && std::find(turretGroup->WeaponIDList.begin(), turretGroup->WeaponIDList.end(), id) !=
                           turretGroup->WeaponIDList.end()) {
        const float factor = float(1.0 + Tech::Get(Tech::AttEnum::TurretRankDamageAddPercent) / 100.0);
        for (W k : damageKeys) WeaponAttDictionary[k] *= double(factor);
    }

    for (size_t i = 0; i < skillCount && i < SkillLevels.size(); ++i) {
        if (SkillLevels[i] < 1) continue;
        // Skill ids combine weapon and slot: weapon 12, index 2 gives 12003.
        ApplySkill(id * 1000 + int(i) + 1, SkillLevels[i]);
    }
}

void WeaponAttInfo::Init(const WeaponData* wd, int ResetSkillType, bool TrialFlag) {
    weaponData = wd;
    for (const WeaponAttMeta& m : weaponatt::Table())
        WeaponAttDictionary[m.key] = m.column ? double(wd->*m.column) : 0.0;

    const int id = wd->m_ID;
    const bool presetWeapons = ResetSkillType == 2 && PresetDeck && PresetDeck->WeaponDefaultFlag;
    // Owns the temporary record for the whole call, because the pointer below may refer to it.
    std::optional<PlayerDataSave::WeaponInfo> temp;
    const PlayerDataSave::WeaponInfo* record = SavedWeapon(id);
    // The preset deck wins over a trial, and both replace the saved record.
    if (presetWeapons)
        record = &temp.emplace(id, 2, 1);
    else if (TrialFlag)
        record = &temp.emplace(id, 1, FirstSlotRank());

    if (record) {
        // With 0, skill levels and remembered maximums stay, so a deck set keeps its spent shots.
        // From 1 up, levels are reloaded and zeroed maximums make Carry refill.
        if (ResetSkillType >= 1) {
            SkillLevels.assign(record->SkillLevelList.begin(), record->SkillLevelList.end());
            // The extra zero levels add nothing, since ApplyRecord skips levels below 1.
            SkillLevels.insert(SkillLevels.end(), 3, 0);
            _AmmoNow = 0;
            _ammoReserveNow = 0;
        }
        const RankInfoData* rank = DataTables::GetRankInfoData(record->WeaponRank);
        ApplyRecord(rank ? rank->m_WeaponCard_Add : 0, 7);
    } else if (const PlayerDataSave::TurretInfo* turret = SavedTurret(id)) {
        if (ResetSkillType >= 1) {
            SkillLevels.assign(turret->SkillLevelList.begin(), turret->SkillLevelList.end());
            SkillLevels.insert(SkillLevels.end(), 3, 0);
            _AmmoNow = 0;
            _ammoReserveNow = 0;
        }
        const RankInfoData* rank = DataTables::GetRankInfoData(turret->Rank);
        ApplyRecord(rank ? rank->m_TurretRank_Add : 0, 4);
    }

    ReloadTime = 0;
    SwitchCD = 0;
    CritAdd = 0;
    DamageAdd = 0;

    // The set must already be in DeckSets when Init runs to be built as a deck set.
    const bool deck = CheckIsHero();
    const AmmoType type = ammoType();
    if (deck) {
        const double A = v(W::Ammo) + h(W::Ammo);
        const double B = v(W::Ammo_Bonus) + h(W::Ammo_Bonus);
        int R;
        // Without a magazine the percent applies to the reserve alone: 90 with 20% gives 108.
        // Otherwise it also counts the magazine: 90 plus 20% of 90 + 30 gives 114.
        if (type == AmmoType::All)
            R = Trunc(A * double(float(100 + B)) / 100);
        else
            R = Trunc(A + (A + DeckMagazineMax()) * B / 100);
        Carry(R, _ammoReserveNow, ammoReserveNow);
    } else {
        // Private sets remember no maximum and refill on each rebuild.
        ammoReserveNow = Trunc(v(W::Ammo) * double(float(v(W::Ammo_Bonus) + 100)) / 100);
    }

    if (type != AmmoType::All) {
        if (deck)
            Carry(DeckMagazineMax(), _AmmoNow, AmmoNow);
        else
            AmmoNow = Trunc(v(W::MagzineCapacity) * double(float(v(W::MagzineCapacity_Bonus) + 100)) / 100);
    } else {
        // This type has a single pool, so both counters start equal.
        AmmoNow = ammoReserveNow;
    }

    if (presetWeapons) {
        const WeaponDefault_Map* preset = PresetDeck->FindWeaponDefault(id);
        // Runs after both counters are filled, as it splits the preset total against them. A
        // reserve of zero or below, unlimited included, is left alone.
        if (preset && preset->WeaponAmmo >= 1 && ammoReserveNow >= 1) {
            const int ammo = preset->WeaponAmmo;
            if (type != AmmoType::All) {
                // The magazine fills first: 50 shots with a magazine of 30 leave 20 in reserve,
                // while 20 shots leave the reserve empty.
                if (ammo > AmmoNow) {
                    ammoReserveNow = ammo - AmmoNow;
                } else {
                    AmmoNow = ammo;
                    ammoReserveNow = 0;
                }
            } else {
                AmmoNow = ammo;
                ammoReserveNow = ammo;
            }
        }
    }
}

// Hero capacity joins the base before the summed percents apply: (30 + 5) with 10% and 10% gives
// 42.
int WeaponAttInfo::DeckMagazineMax() const {
    return Trunc((v(W::MagzineCapacity) + h(W::MagzineCapacity)) *
                 double(float(v(W::MagzineCapacity_Bonus) + 100 + h(W::MagzineCapacity_Bonus))) / 100);
}

// Enegy weapons count as reloading while empty, whatever the timer says; Shotgun weapons never do.
bool WeaponAttInfo::isReloading() const {
    switch (ammoType()) {
        case AmmoType::Enegy:
            return AmmoNow == 0;
        case AmmoType::Shotgun:
            return false;
        default:
            return ReloadTime > 0;
    }
}

bool WeaponAttInfo::isUnlimitedAmmo() const {
    return v(W::Ammo) < 0;
}

float WeaponAttInfo::CountSwitchCD_Reduce(float k) {
    float e = k / 100.0f;
    float factor = 1.0f;
    while (e > 0) {
        if (e > 0.3f) {
            factor *= 0.7f;
            e -= 0.3f;
        } else {
            factor *= 1.0f - e;
            e = 0;
        }
    }
    return factor;
}

// Own and hero reductions multiply rather than add: 2 with 20% and 10% gives 1.44. The floor also
// catches a bonus above 100, which would make the time negative.
float WeaponAttInfo::GetReloadTimeMax() const {
    float t = (100.0f - float(v(W::ReloadTime_Bonus))) * float(v(W::ReloadTimeMax)) / 100.0f;
    if (CheckIsHero()) t = t * (100.0f - float(h(W::ReloadTime_Bonus))) / 100.0f;
    return std::max(t, 0.1f);
}

float WeaponAttInfo::GetSwitchCDMax() const {
    float t = CountSwitchCD_Reduce(float(v(W::SwitchCD_Reduce))) * float(v(W::SwitchCD));
    // The hero reduction goes through the curve separately, so 20 and 20 give 0.8 × 0.8 = 0.64.
    if (CheckIsHero()) t *= CountSwitchCD_Reduce(float(h(W::SwitchCD_Reduce)));
    return std::max(t, 0.1f);
}

int WeaponAttInfo::GetMaxAmmo() const {
    // The negative marker is returned without bonuses, so callers can still recognise it.
    if (isUnlimitedAmmo()) return Trunc(v(W::Ammo));
    // The same single-precision percent as the rebuild, so the maximum is the rebuilt reserve.
    if (!CheckIsHero()) return Trunc(v(W::Ammo) * double(float(v(W::Ammo_Bonus) + 100)) / 100);
    const double A = v(W::Ammo) + h(W::Ammo);
    const double B = v(W::Ammo_Bonus) + h(W::Ammo_Bonus);
    if (ammoType() == AmmoType::All) return Trunc(A * double(float(100 + B)) / 100);
    const float a = float(A), b = float(B), m = float(DeckMagazineMax());
    return Trunc(double((a + m) * b / 100.0f + a));
}

int WeaponAttInfo::GetMagzineCapacityMax() const {
    // -1 means no magazine size to report, even though Init fills AmmoNow from the capacity for
    // Enegy and Shotgun too.
    if (ammoType() != AmmoType::Magzine) return -1;
    if (CheckIsHero()) return DeckMagazineMax();
    return Trunc(v(W::MagzineCapacity) * double(float(v(W::MagzineCapacity_Bonus) + 100)) / 100);
}

// Own and hero percents add up: 600 with 10 and 5 gives 690.
int WeaponAttInfo::GetRateOfFire() const {
    return Trunc(double(float(v(W::RateOfFire_Bonus) + h(W::RateOfFire_Bonus) + 100)) * v(W::RateOfFire) /
                 100);
}

float WeaponAttInfo::GetPtrRate() const {
    float rate = float(v(W::Ptr_Rate)) / 100.0f;
    if (CheckIsHero()) {
        // Percent points become a fraction, so 25 and 10 give 0.35. A deck set takes this branch
        // even for the auto gun, so the tech bonus below reaches private sets only.
        rate += float(h(W::Ptr_Rate)) / 100.0f;
    } else if (weaponData && weaponData->m_ID == Global::AutoGunID && BattleManager::Active &&
               BattleManager::Active->IsAutoWeaponSpeedUp()) {
        rate += float(Tech::Get(Tech::AttEnum::AutoWeaponSkillPtrRatePercent)) / 100.0f;
    }
    return rate;
}
