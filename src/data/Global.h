#pragma once
#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

class TableRow;

namespace engine {
class AudioSource;
}

// Game-wide constants and small shared helpers, all static.
//
// The tuning constants are read directly by name. Those the default-value table may overwrite are
// plain statics (assigned once at start-up, read-only afterwards); the others are constexpr.
class Global {
public:
    // --- Progression, skills and research ---
    static constexpr int RankUpGetSkillPointLimit = 16;
    static constexpr int RankUpGetSkillPointMax = 15;
    inline static int ForgetSkillCost = 0;
    static constexpr std::array<int, 3> TechCardPosUnlockLevel = {1, 15, 40};
    static constexpr int TechWatchAdCD = 900;
    static constexpr int HeroEquipAttPointRatio = 2;
    static constexpr int HeroEquipAttPointRatio_Auto = 3;
    static constexpr int HeroGoldDropPointRatio = 5;

    // --- Idle map, unlocks and automatic shooting ---
    static constexpr int IdleIDMax = 1800;
    static constexpr int EquipShopUnlockIdleMapID = 100;
    inline static int TurretUIUnlock = 11;
    static constexpr int TurretActivityOpenLevel = 16;
    static constexpr int ShowAutoWeaponTalkId = 20;
    static constexpr int ShowAutoWeaponIdleMapID = 3;
    inline static int AutoShootMapID = 7;
    inline static float AutoShootTime = 1.5f;

    // --- Battle ---
    inline static std::array<float, 3> BossSkillBaseCD = {3, 15, 15};
    inline static std::array<int, 3> BossSkillBaseCost = {20, 40, 80};
    static constexpr int BossSkillBombStockMax = 2;
    static constexpr int TargetDistanceLimit_Hero = 16;
    static constexpr int TargetDistanceLimit_Auto = 13;
    static constexpr float HeadShotRatio = 5;
    static constexpr int AutoGunID = 901;
    static constexpr int SkilBoomID = 911;
    static constexpr int TurretWeaponGroupID = 11;
    inline static int PoisonBuffID = 100101;
    static constexpr int FlameExplosionBuffGroupID = 1004;
    inline static float TurretGetGearTimer = 5;
    inline static int TurretReclaimPercent = 50;

    // --- Battlefield loot and chests ---
    static constexpr int IdleChestID = 9000005;
    static constexpr int IdleChestLootID = 101;
    static constexpr int IdleChestLootID_Equip = 102;
    static constexpr int IdleChestUnlockLevel = 21;
    static constexpr int FlyChestMax = 1;
    static constexpr int FlyChestRefreshTime = 240;
    static constexpr int OfflineChestRefreshTime = 120;
    static constexpr int FlyChestMaxDaily = 200;
    static constexpr int FlyChestMaxDailyRefreshTime = 3600;
    static constexpr int HitEnemyGoldLootID = 999901;
    static constexpr std::array<int, 3> ObstacleLootIDs = {201, 202, 203};
    static constexpr int OfflineGoldLootID = 4;
    static constexpr int LootChestMax = 9;
    static constexpr int BonuLootChance = 0;

    // --- Offline time ---
    static constexpr int OfflineGoldMinMax = 1440;
    inline static int OfflineChestMax = 5;
    static constexpr int OfflineTimeRatio = 8;

    // --- Items ---
    static constexpr int ItemLootNumMax = 1000000;
    static constexpr int ItemNumMax = 100000000;
    static constexpr int SkipAdsItemID = 1;
    static constexpr int QuickBattleItemID = 2;
    static constexpr int SilverKeyItemID = 201;
    static constexpr int GoldKeyItemID = 202;
    static constexpr int EquipSilverKeyItemID = 211;
    static constexpr int EquipGoldKeyItemID = 212;
    static constexpr int TurretUpgradeItemID = 300;
    static constexpr int EquipCoinItemID = 311;

    // --- Shop chests (level 1 opens with an ad, 2 and 3 with diamonds or a key) ---
    static constexpr int ShopChestCardMinChance = 5;
    inline static int ShopChest1_LootID1 = 100001;
    inline static int ShopChest1_LootID2 = 100002;
    inline static int ShopChest_ADTimes = 5;
    inline static int ShopChest_ADCD = 600;
    inline static int ShopChest_ADTimesTimer = 14400;
    inline static int ShopChest_Cost2 = 100;
    inline static int ShopChest2_LootID1 = 100001;
    inline static int ShopChest2_LootID2 = 100003;
    inline static int ShopChest_Cost3 = 200;
    inline static int ShopChest3_LootID1 = 100001;
    inline static int ShopChest3_LootID2 = 100003;
    inline static int ShopChest3_LootID21 = 100003;
    inline static int ShopChest3_LootID22 = 100003;
    inline static int ShopChest3_LootID31 = 100003;
    inline static int ShopChest3_LootID32 = 100003;
    static constexpr int BigChestLoopNum = 20;
    inline static int EquipChest1_LootID1 = 100201;
    inline static int EquipChest1_LootID2 = 100201;
    inline static int EquipChest_ADTimes = 5;
    inline static int EquipChest_ADCD = 1500;
    inline static int EquipChest_ADTimesTimer = 14400;
    inline static int EquipChest_Cost2 = 180;
    inline static int EquipChest2_LootID1 = 100202;
    inline static int EquipChest2_LootID2 = 100212;
    inline static int EquipChest_Cost3 = 400;
    inline static int EquipChest3_LootID1 = 100203;
    inline static int EquipChest3_LootID2 = 100213;

    // --- Shop gold packs ---
    inline static int ShopGold_Ratio1 = 30;
    inline static int ShopGold_LootID1 = 100010;
    inline static int ShopGold_LootID2 = 100010;
    inline static int ShopGold_ADTimes = 5;
    inline static int ShopGold_ADCD = 600;
    inline static int ShopGold_ADTimesTimer = 14400;
    inline static int ShopGold_Cost2 = 100;
    inline static int ShopGold_Ratio2 = 100;
    inline static int ShopGold_Cost3 = 200;
    inline static int ShopGold_Ratio3 = 300;

    // --- Random shop (prices by quality 0 to 3; free until the default-value table sets them) ---
    inline static int ShopRandom_LootID = 9999902;
    inline static int ShopRandom_LootIDDefault = 9999903;
    inline static int ShopRandom_RefreshCost = 10;
    inline static int ShopRandom_RefreshTime = 28800;
    inline static std::array<int, 4> ShopRandom_WeaponCost = {0, 0, 0, 0};
    inline static std::array<int, 4> ShopRandom_HeroCost = {0, 0, 0, 0};
    inline static std::array<int, 4> ShopRandom_EquipCost = {0, 0, 0, 0};
    static constexpr float ShopItemCostAddByNum = 0.2f;

    // --- Spirit ---
    inline static int SpiritMax = 10;
    inline static int SpiritLimit = 999;
    inline static int GetSpiritTimeMax = 600;
    inline static int BuySpiritDiamond = 50;
    inline static int BuySpiritDiamond_GetSpirit = 20;
    inline static int BuySpiritAD_GetSpirit = 10;
    inline static int BuySpiritAD_CD = 7200;

    // --- Achievements ---
    static constexpr int GetNewDailyAchievmentTime = 10800;
    static constexpr int DailyAchievmentMax = 5;
    static constexpr int DailyAchievmentAdvID = 20001001;

    // --- Battle-activity events ---
    static constexpr int64_t DefaultUnlockActivityTime = 1651334400;
    static constexpr int LoopActivityQuickBattleLevel = 3;
    static constexpr int BoltActivityID = 600001;
    static constexpr int GetBoltTime = 600;
    static constexpr int Activity_EquipBoltID = 321;
    static constexpr int Activity_EquipHammerID = 322;
    static constexpr std::array<int, 3> Activity_EquipItemCost = {1500, 6000, 4000};
    static constexpr std::array<std::array<int, 2>, 3> Activity_EquipChestIDs = {
        {{100401, 0}, {100411, 0}, {100421, 100422}}};
    static constexpr int Activity_TurretMainID = 1001;
    static constexpr int Activity_TurretEXPID = 300;
    inline static int Activity_TurretEXPBaseNum = 2;
    static constexpr int GetTurretEXPTime = 600;
    static constexpr int TurretActivityLifePlusLootID = 999803;
    static constexpr int TurretActivityWeaponPlusLootID = 999701;

    // --- Presentation ---
    // Glow behind a card or icon by quality 0 to 3 (r, g, b, a).
    static constexpr std::array<glm::vec4, 4> BgColorArray = {
        glm::vec4(0, 1, 0.796f, 0.243f), glm::vec4(0, 1, 1, 0.243f), glm::vec4(1, 0.522f, 0.584f, 0.294f),
        glm::vec4(1, 0.937f, 0.616f, 0.324f)};
    static constexpr glm::vec4 BgColorNone = glm::vec4(0, 0.3f, 0.3f, 0.3f);
    // Suffixes of compact numbers: 10^3 to 10^15, then the first letters of the pairs from 10^18.
    static constexpr std::array<std::string_view, 5> NumStr1 = {"K", "M", "B", "T", "Q"};
    static constexpr std::array<std::string_view, 25> NumStr2 = {"",  "K", "M", "B", "T", "Q", "A", "C", "D",
                                                                 "E", "F", "G", "H", "J", "L", "N", "P", "R",
                                                                 "S", "U", "V", "W", "X", "Y", "Z"};

    // The shown text of a text id: its Simplified-Chinese cell, "~" as a line break, double
    // quotes at both ends dropped. An unknown id, or one asked before the texts are read, reads
    // as its own digits.
    static std::string GetString(int ID);

    // Applies one row of the default-value table (cell 0 key, cell 2 value) to the constant of
    // that key; a row with an unknown key is skipped. A value that does not parse is thrown, so the
    // table's reader stops at that row.
    static void SetDefaultValue(const TableRow& row);
    // Every keyed constant back to its initial value; the sound listener stays its setter's.
    static void ResetStatics();

    // --- Shared helpers ---
    // Compact text of a number: 999, 1.2K, 25.0M, 1.5KM.
    static std::string NumToString(double num);
    // "hh:mm:ss"; hours are not wrapped at a day.
    static std::string GetTimerString(int Sec);
    // Whole hours as text 91145 from an hour up, else "mm:ss".
    static std::string GetTimerStringShort(int Sec);
    // The local user id, made and stored under the preference "UserID" on first use.
    static std::string GetUserID();
    // A new user id: "U", a digit 1-9, the device time mod 100000, the boot tick mod 1000 and
    // eight random digits or capitals. Stores nothing.
    static std::string FirstGetUserID();
    static void QuitGame();
    // Seconds of the free window after a watched chest ad.
    static int DropChestAdOpenTimeMax();

    // --- Sound front ---
    // Requests go to the sound manager through SoundFrontSeam (none or false while it is unset);
    // a listener, when set, hears of each one.
    struct SoundRequest {
        std::string operation;  // "PlaySFX", "StopSFX", "IsPlayingSFX", "PlayBGM", "StopBGM"
        std::string name;       // sound or music name; empty for a stop by audio source
        bool isBattleSfx = false;
        bool loop = false;
        float volume = 0;       // PlaySFX volume
        float fadeOutTime = 0;  // PlayBGM / StopBGM
        float fadeInTime = 0;   // PlayBGM
    };
    static engine::Handle<engine::AudioSource> PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop,
                                                       float volume);
    static void StopSFX(engine::Handle<engine::AudioSource> AS);
    static void StopSFX(const std::string& Name);
    static bool IsPlayingSFX(const std::string& Name);
    static void PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop);
    static void StopBGM(float fadeOutTime);
    // Volume factor of a sound at distance D: 1 up to 4, falling linearly to 0.4 at 40 and beyond.
    static float SetVolumeByDistance(float D);
    inline static void (*OnSoundRequest)(const SoundRequest& request) = nullptr;

private:
    static void ResetDefaultValues();
};
