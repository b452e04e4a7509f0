#pragma once
#include <functional>

struct IdleMapData;

// Where the profile calls up into the battle and the screens. `src/profile/` includes only the
// model, so the higher side fills these at start-up (`InstallModelHooks`, `src/screens/ModelHooks.h`);
// unset, each does nothing or reads as zero, so the profile builds, loads, saves and tests on its own.
class ProfileSeam {
public:
    // The research attributes the profile reads (`Tech::AttEnum` of the same names).
    enum class TechAtt {
        ReduceHeroUpgradeGoldPercent,
        AutoWeaponKillEnemyGoldAddPercent,
        EnemyDropGoldAddPercent,
        TurretGearGetAddPercent,
    };
    // The hero bonus block's loot fields (`HeroAttInfo` of the same names); zero without a hero.
    struct HeroLoot {
        float DropBoxPercent = 0;
        float rareBoxPercent = 0;
        float PickMoreGold = 0;
    };

    // HeroTeamAtt: the team totals.
    inline static void (*RecountHeroBaseAtt)() = nullptr;
    inline static double (*TotalHeroAtt_HP)() = nullptr;
    inline static double (*TotalHeroAtt_Attack)() = nullptr;
    inline static double (*TotalHeroAtt_OfflineGold)() = nullptr;
    inline static double (*TotalHeroAtt_DropGoldAdd)() = nullptr;
    // Tech: the research attribute map.
    inline static double (*TechGet)(TechAtt type) = nullptr;
    inline static void (*CreatTechAttMap)(bool) = nullptr;
    // HeroController::Active->RecreatWeaponInfo, while a hero is in the battle.
    inline static void (*RecreatWeaponInfo)(bool ForceInitWeapon) = nullptr;
    // AttClass: the hero's loot bonuses and the kill-gold buff of a weapon.
    inline static HeroLoot (*GetHeroLoot)() = nullptr;
    inline static float (*GetBuffAddKillGold)(int WeaponID) = nullptr;
    // OfflineLootTime::IsOfflineLootTime() and BattleManager::NowState == Idle.
    inline static bool (*IsOfflineLootTime)() = nullptr;
    inline static bool (*IsBattleIdle)() = nullptr;
    // ErrorMsg::ShowErrorMsg: the toast.
    inline static void (*ShowErrorMsg)(int MsgID) = nullptr;
    // BagUI::GetRandomLoot: a gift's loot rolled into the reward rows and granted.
    inline static void (*GetRandomLoot)(int id1, int id2) = nullptr;

    // The calls the profile makes: each falls back when its hook is unset.
    static void Recount();
    static double Tech(TechAtt type);
    static void RebuildTechMap(bool needSave);
    static void RebuildHeroWeapons(bool ForceInitWeapon);
    static HeroLoot HeroLootBonus();
    static float KillGoldBuff(int WeaponID);
    static bool OfflineIdleLoot();
    static void Toast(int MsgID);
    static void GiftLoot(int id1, int id2);

    // Screen redraws and the battle's idle map, filled while their objects exist (the resource
    // bar, the chest button) or at start-up (the idle map); unset, they draw and read nothing.
    // ResourceUI.ShowGold, ShowGem, ShowGemRed: redraw one balance of the resource bar.
    inline static std::function<void()> ShowGold;
    inline static std::function<void()> ShowGem;
    inline static std::function<void()> ShowGemRed;
    // ChestButton.Active.Refresh(): redraw the chest button from the chest list.
    inline static std::function<void()> RefreshChestButton;
    // BattleManager.idleMapDataNow: the idle map the battle runs, or none.
    inline static std::function<const IdleMapData*()> IdleMapDataNow;

    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
    static const IdleMapData* CurrentIdleMap() { return IdleMapDataNow ? IdleMapDataNow() : nullptr; }
    // Back to no screen or battle hooks (tests); the start-up wiring above stays.
    static void ResetStatics() {
        ShowGold = nullptr;
        ShowGem = nullptr;
        ShowGemRed = nullptr;
        RefreshChestButton = nullptr;
        IdleMapDataNow = nullptr;
    }
};
