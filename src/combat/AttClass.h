#pragma once
#include <memory>
#include <vector>

#include "combat/AttPair.h"
#include "combat/HeroSkillBuff.h"
#include "combat/TempDeckInfo.h"
#include "combat/WeaponAtt.h"

class EnemyController;
class HeroAttInfo;
class WeaponAttInfo;
struct HeroSkillData;

// The battle's attribute state: one weapon attribute set per deck slot, the hero bonus block with
// the deck heroes' skill buffs, and the preset deck of a staged battle. Rebuilds always run the hero
// layer first, because a weapon set reads the hero bonuses while it is rebuilt. Everything is static
// and lives on the main thread; the sets and the block keep their identity for the whole run.
class AttClass {
public:
    inline static std::vector<std::shared_ptr<WeaponAttInfo>> weaponAttInfos;
    inline static std::shared_ptr<HeroAttInfo> heroAttInfo;
    inline static TempDeckInfo tempDeckInfo{"null", "null", "null"};
    inline static std::vector<AttPair> attPairs;

    // --- Rebuilds (AttClass.cpp) ---
    static void RecreatWeaponAttInfoList();
    static void ResetWeaponAttInfo(bool CheckDefault, int TrailWeaponID);
    static int ResetWeaponAttInfo_NewWeapon(int TrailWeaponID);
    static void ResetWeaponAttInfo_SkillUpdate(int index);

    // --- Ammunition ---
    static void ResetAmmo(int index);
    static void ResetAmmoByLootBullet(int Percent);
    static void GetAmmoByPercent(float P);

    // --- Per frame: switch cooldowns, then every buff's step ---
    static void AttUpdate();

    // --- Buff queries: sums over the buffs in list order; 0 (or 1, or empty) before a hero block ---
    static float GetBuffAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController* enemyController);
    static float GetProjectileAtt(WeaponAtt weaponAtt, int WeaponID, const EnemyController* enemyController);
    static float GetBuffAddKillGold(int WeaponID);
    static float GetBuffAddDamageByEnemyHp(int WeaponID, const EnemyController* enemyController);
    static float GetAutoWeaponSpeedUpRatio(bool SkillState);
    // The shared pair list, refilled on every call; callers must not keep it across calls.
    static std::vector<AttPair>& GetFirstShootAddAtt(int WeaponID, int ShootIndex);

    // --- Buff events ---
    static void ActiveHeroSkillBuff(HeroSkillBuff::ActiveType activeType, float k1, float k2, float k3,
                                    EnemyController* enemyController);
    static void ResetAllBuffTimer();

    // --- Hero layer (AttClass_HeroRules.cpp) ---
    static void CreatHeroAttInfo(bool CheckDefault);
    static void ResetHeroAttInfo(bool CheckDefault);
    static void CountAttType1(WeaponAtt weaponAtt, int WeaponID, const HeroSkillData& HSD, int SkillLevel);
    static void AddHeroSkillBuff(const HeroSkillData& HSD, int SkillLevel);
    static void AddAllDamage(const HeroSkillData& HSD, int SkillLevel);

    // Points the weapon sets' links (deck sets, hero block, preset deck) at this holder's state.
    static void Link();
    // Back to the start-of-run state: no sets, no block, no preset (tests).
    static void ResetStatics();
};
