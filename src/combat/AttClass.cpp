/*
 * Rebuilds the weapon attribute sets and serves them, the hero block and its buffs to the battle.
 * The full rebuilds run CreatHeroAttInfo first and then reset the sets from the preset or saved
 * deck; the single-slot ones only call Link and use the hero block as it stands. During battle
 * AttUpdate advances cooldowns and buffs, the ammunition methods change the sets, and the queries
 * collect over heroSkillBuffs.
 */
#include "combat/AttClass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "battle/BattleManager.h"
#include "combat/HeroAttInfo.h"
#include "combat/Tech.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "engine/core/Time.h"
#include "profile/PlayerDataSave.h"

namespace {

// A float count toward zero, kept well inside the 64-bit sums of the refill.
int64_t TruncCount(float x) {
    // std::clamp does not remove a NaN, and casting one to an integer is undefined.
    if (std::isnan(x)) return 0;
    return int64_t(std::clamp(x, -1e15f, 1e15f));
}

int SavedDeckWeapon(size_t slot) {
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    // 0 stands for no weapon, both without a deck and for a slot beyond its end.
    return deck && slot < deck->Deck_WeaponIds.size() ? deck->Deck_WeaponIds[slot] : 0;
}

}  // namespace

// HeroBlock is a raw pointer that does not keep the block alive, so Link has to run again whenever
// heroAttInfo is replaced or released.
void AttClass::Link() {
    WeaponAttInfo::DeckSets = &weaponAttInfos;
    WeaponAttInfo::HeroBlock = heroAttInfo.get();
    WeaponAttInfo::PresetDeck = &tempDeckInfo;
    // A weapon cell that did not read completely presets no weapon, not even its first entries.
    PlayerDataSave::WeaponInfo::TrialDeckWeapon = [](int id) -> const WeaponDefault_Map* {
        return tempDeckInfo.WeaponDefaultFlag ? tempDeckInfo.FindWeaponDefault(id) : nullptr;
    };
}

void AttClass::ResetStatics() {
    weaponAttInfos.clear();
    heroAttInfo.reset();
    tempDeckInfo = TempDeckInfo("null", "null", "null");
    attPairs.clear();
    // Without this the weapon sets would still point at the hero block released above.
    Link();
}

void AttClass::RecreatWeaponAttInfoList() {
    // The hero layer links the sets to this holder before anything reads them.
    CreatHeroAttInfo(false);
    // Done for all sets up front, so that sets beyond the deck and slots whose id has no weapon
    // row end at defaults instead of keeping an earlier weapon.
    for (auto& set : weaponAttInfos) set->SetDefaultValue();
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    const size_t slots = deck ? deck->Deck_WeaponIds.size() : 0;
    for (size_t i = 0; i < slots; ++i) {
        // The list only grows here. Existing sets are reused, and one push is enough because i
        // rises by one each round.
        if (weaponAttInfos.size() < i + 1) weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
        if (const WeaponData* wd = DataTables::GetWeaponData(deck->Deck_WeaponIds[i]))
            weaponAttInfos[i]->Reset(wd, 1, false);
    }
}

// Works on the sets already in the list and adds none; RecreatWeaponAttInfoList has to create them
// first.
void AttClass::ResetWeaponAttInfo(bool CheckDefault, int TrailWeaponID) {
    // The hero layer links the sets to this holder before anything reads them.
    CreatHeroAttInfo(CheckDefault);
    for (size_t i = 0; i < weaponAttInfos.size(); ++i) {
        WeaponAttInfo& set = *weaponAttInfos[i];
        // A preset replaces the saved deck completely: a slot with no entry, or with an id below
        // 1, goes to defaults and never falls back to the saved weapon.
        if (CheckDefault && tempDeckInfo.WeaponDefaultFlag) {
            const auto& preset = i < tempDeckInfo.weaponDefault_Maps.size()
                                     ? tempDeckInfo.weaponDefault_Maps[i]
                                     : std::nullopt;
            if (preset && preset->WeaponID >= 1)
                set.Reset(DataTables::GetWeaponData(preset->WeaponID), 2, false);
            else
                set.SetDefaultValue();
            continue;
        }
        const int id = SavedDeckWeapon(i);
        if (id >= 1) {
            // The trial weapon goes only into the first slot, and only when the saved deck has a
            // weapon there. A trial id without a row leaves the saved weapon in place.
            const WeaponData* trial =
                i == 0 && TrailWeaponID >= 1 ? DataTables::GetWeaponData(TrailWeaponID) : nullptr;
            if (trial)
                set.Reset(trial, 1, true);
            else
                set.Reset(DataTables::GetWeaponData(id), 1, false);
        } else if (set.weaponData && set.weaponData->m_ID >= 1) {
            // The saved slot is empty but the set still holds a weapon, so it is reset with none.
            // Sets that hold no weapon are left alone.
            set.Reset(nullptr, 1, false);
        }
    }
}

int AttClass::ResetWeaponAttInfo_NewWeapon(int TrailWeaponID) {
    Link();
    // Stays 0 when no set is free, so the first weapon is then replaced. With the first set taken
    // and the next two free, the result is 1.
    size_t slot = 0;
    for (size_t i = 0; i < weaponAttInfos.size(); ++i) {
        if (!weaponAttInfos[i]->weaponData) {
            slot = i;
            break;
        }
    }
    const WeaponData* wd = DataTables::GetWeaponData(TrailWeaponID);
    if (wd && slot < weaponAttInfos.size()) weaponAttInfos[slot]->Reset(wd, 1, true);
    // Returned even when the id has no row and nothing was reset, so it does not tell whether the
    // weapon was placed.
    return int(slot);
}

void AttClass::ResetWeaponAttInfo_SkillUpdate(int index) {
    if (index < 0 || index >= int(weaponAttInfos.size())) return;
    Link();
    WeaponAttInfo& set = *weaponAttInfos[size_t(index)];
    // Rebuilds the set around the weapon it already holds.
    set.Reset(set.weaponData, 0, false);
}

void AttClass::ResetAmmo(int index) {
    if (index < 0 || index >= int(weaponAttInfos.size())) return;
    WeaponAttInfo& set = *weaponAttInfos[size_t(index)];
    set.ammoReserveNow = set._ammoReserveNow;
    // With AmmoType::All the loaded count and the reserve are one pool and must show the same
    // number. Other types keep their loaded count here.
    if (set.weaponData && set.ammoType() == WeaponAttInfo::AmmoType::All) set.AmmoNow = set.ammoReserveNow;
}

void AttClass::ResetAmmoByLootBullet(int Percent) {
    if (BattleManager::NowState != BattleManager::State::Idle) GetAmmoByPercent(float(Percent));
}

// Adds P percent of full reserve plus full magazine, and one round more, then loads from the
// reserve. With 90 and 30 as full counts and P = 20 the gain is 25: a reserve of 10 becomes 35, a
// magazine at 5 takes 25 of it to reach 30, and 10 stay in reserve.
void AttClass::GetAmmoByPercent(float P) {
    for (auto& ptr : weaponAttInfos) {
        WeaponAttInfo& set = *ptr;
        // Sets without a weapon and weapons with a negative m_Ammo take no part in refills.
        if (!set.weaponData || set.weaponData->m_Ammo < 0) continue;
        const bool all = set.ammoType() == WeaponAttInfo::AmmoType::All;
        // Counted in 64 bits and held inside int: huge designer reserves must not wrap.
        int64_t reserve = int64_t(set.ammoReserveNow) +
                          TruncCount(float(int64_t(set._ammoReserveNow) + set._AmmoNow) * P / 100.0f + 1.0f);
        int64_t loaded = set.AmmoNow;
        if (!all && loaded < set._AmmoNow) {
            const int64_t need = int64_t(set._AmmoNow) - loaded;
            // Too little to fill the magazine: all of the reserve goes in.
            if (reserve < need) {
                loaded += reserve;
                reserve = 0;
            } else {
                loaded = set._AmmoNow;
                reserve -= need;
            }
        }
        // Capped only after loading; capping earlier would cost a full reserve the rounds that are
        // meant for the magazine.
        if (reserve > set._ammoReserveNow) reserve = set._ammoReserveNow;
        set.ammoReserveNow = int(std::clamp<int64_t>(reserve, INT_MIN, INT_MAX));
        set.AmmoNow = all ? set.ammoReserveNow : int(std::clamp<int64_t>(loaded, INT_MIN, INT_MAX));
    }
}

void AttClass::AttUpdate() {
    const float dt = engine::Time::deltaTime();
    for (auto& set : weaponAttInfos) {
        if (set->SwitchCD > 0) {
            set->SwitchCD -= dt;
            // Held at 0 so that the last frame's overshoot leaves no negative cooldown.
            if (set->SwitchCD < 0) set->SwitchCD = 0;
        }
    }
    if (!heroAttInfo) return;
    // A buff step may not add or remove buffs, but index access keeps that safe anyway.
    for (size_t i = 0; i < heroAttInfo->heroSkillBuffs.size(); ++i) heroAttInfo->heroSkillBuffs[i]->Update();
}

float AttClass::GetBuffAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController* enemyController) {
    float sum = 0;
    if (heroAttInfo)
        for (const auto& b : heroAttInfo->heroSkillBuffs)
            sum += b->GetAtt(weaponAtt, WeaponID, enemyController);
    return sum;
}

float AttClass::GetProjectileAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController*) {
    float sum = 0;
    if (heroAttInfo)
        for (const auto& b : heroAttInfo->heroSkillBuffs) sum += b->GetProjectileAtt(weaponAtt, WeaponID);
    return sum;
}

float AttClass::GetBuffAddKillGold(int WeaponID) {
    float sum = 0;
    if (heroAttInfo)
        for (const auto& b : heroAttInfo->heroSkillBuffs) sum += b->GetKillGoldAdd(WeaponID);
    return sum;
}

float AttClass::GetBuffAddDamageByEnemyHp(int WeaponID, const EnemyController* enemyController) {
    float sum = 0;
    if (heroAttInfo)
        for (const auto& b : heroAttInfo->heroSkillBuffs)
            sum += b->GetDamageAddByEnemyHP(WeaponID, enemyController);
    return sum;
}

// Buff bonuses add up among themselves, then the skill and kill factors multiply. Buffs worth 50
// give 1.5, a skill tech value of 20 makes it 1.8, and a kill bonus of 10 makes it 1.98.
float AttClass::GetAutoWeaponSpeedUpRatio(bool SkillState) {
    if (!heroAttInfo) return 1;
    float s = 0;
    for (const auto& b : heroAttInfo->heroSkillBuffs) s += b->GetAutoWeaponSpeedAdd();
    double b = double((s + 100.0f) / 100.0f);
    if (SkillState) b = (Tech::Get(Tech::AttEnum::AutoWeaponSkillFireRatPercent) + 100) * b / 100;
    double a = 1;
    if (BattleManager::Active && BattleManager::Active->IsAutoSpeedUpByKill())
        a = Tech::Get(Tech::AttEnum::AutoWeaponKillFireRateAddPercent) / 100 + 1;
    return float(a * b);
}

std::vector<AttPair>& AttClass::GetFirstShootAddAtt(int WeaponID, int ShootIndex) {
    // Cleared before the hero block is tested, so without a block the caller gets an empty list
    // and not the pairs of the previous call.
    attPairs.clear();
    if (heroAttInfo)
        for (const auto& b : heroAttInfo->heroSkillBuffs)
            if (auto pair = b->GetShootAddAtt(WeaponID, ShootIndex)) attPairs.push_back(*pair);
    return attPairs;
}

void AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType activeType, float k1, float k2, float k3,
                                   EnemyController* enemyController) {
    if (!heroAttInfo) return;
    // Goes by index and reads the size anew each round, because the iterators of a range loop
    // might not survive a change to the list during an event.
    for (size_t i = 0; i < heroAttInfo->heroSkillBuffs.size(); ++i)
        heroAttInfo->heroSkillBuffs[i]->ActiveBuffByType(activeType, k1, k2, k3, enemyController);
}

void AttClass::ResetAllBuffTimer() {
    if (!heroAttInfo) return;
    for (const auto& b : heroAttInfo->heroSkillBuffs) b->ResetBuffTimer();
}
