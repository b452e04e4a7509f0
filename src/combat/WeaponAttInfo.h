#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "combat/WeaponAtt.h"

class HeroAttInfo;
class TempDeckInfo;

// The numbers one firing weapon reads: all 54 attributes, the row they came from, the skill levels
// and the live counters. Deck sets (held by the attribute holder, one per deck weapon slot) also get
// the heroes' per-weapon bonuses and keep spent ammunition across rebuilds; every other owner's set is
// private.
class WeaponAttInfo {
public:
    enum class AmmoType { All = 0, Magzine = 1, Enegy = 2, Shotgun = 3 };

    std::map<WeaponAtt, double> WeaponAttDictionary;
    const WeaponData* weaponData = nullptr;
    std::vector<int> SkillLevels;
    int ChargeComboStack = 0;
    float ReloadTime = 0;
    float SwitchCD = 0;
    int AmmoNow = 0;
    int _AmmoNow = 0;
    int ammoReserveNow = 0;
    int _ammoReserveNow = 0;
    float CritAdd = 0;
    float DamageAdd = 0;

    // What the attribute holder owns and this class reads: its deck sets, the hero bonus block and
    // the preset deck. The holder points these at its own state; null reads as "none yet".
    inline static const std::vector<std::shared_ptr<WeaponAttInfo>>* DeckSets = nullptr;
    inline static const HeroAttInfo* HeroBlock = nullptr;
    inline static const TempDeckInfo* PresetDeck = nullptr;
    static void ResetStatics() {
        DeckSets = nullptr;
        HeroBlock = nullptr;
        PresetDeck = nullptr;
    }

    WeaponAttInfo();
    void SetDefaultValue();
    void Reset(const WeaponData* wd, int ResetSkillType, bool TrialFlag);
    void Init(const WeaponData* wd, int ResetSkillType, bool TrialFlag);

    bool isReloading() const;
    bool isUnlimitedAmmo() const;
    bool CheckIsHero() const;

    float GetReloadTimeMax() const;
    float GetSwitchCDMax() const;
    static float CountSwitchCD_Reduce(float k);
    int GetMaxAmmo() const;
    int GetMagzineCapacityMax() const;
    int GetRateOfFire() const;
    float GetPtrRate() const;

    double v(WeaponAtt k) const;
    AmmoType ammoType() const;

private:
    double h(WeaponAtt k) const;  // the hero bonus of a deck set, 0 for a private one
    void ApplyRecord(int rankAdd, size_t skillCount);
    void ApplySkill(int skillId, int level);
    int DeckMagazineMax() const;
};
