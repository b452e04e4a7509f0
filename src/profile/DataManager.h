#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "profile/PlayerDataSave.h"

class DataTables;

// The start-up driver and the facade of the profile: every profile operation the screens call,
// one header with the implementation split by concern (the driver in DataManager_Startup.cpp).
class DataManager : public engine::Behaviour {
public:
    // The profile's owner object: set when it is created, cleared when it is destroyed. The
    // instance operations (cards, equipment) are called on it.
    engine::Handle<DataTables> dataTables;
    inline static DataManager* Active = nullptr;
    engine::Handle<engine::Object> UIObj;         // the main menu's screen root
    engine::Handle<engine::Object> AnimationUI;   // the first-run intro's screen part, if any
    engine::Handle<engine::Object> BattleObj;     // the battlefield root
    engine::Handle<engine::Object> AnimationObj;  // the first-run intro's world part, if any
    // Set once, on the first frame with network time after the profile is loaded; from then on
    // the network clock keeps answering during later fetches.
    inline static bool initFinish = false;
    // No component, not initialised; the listener stays its setter's.
    static void ResetStatics() {
        Active = nullptr;
        initFinish = false;
    }
    int FirstAnimationStep = 0;  // 0 not decided, 1 first-run intro running, 2 normal start
    float DataCheckTimer = 0;
    float DataCheckTimerMax = 10;
    float DataCheckTimer_Long = 0;
    float DataCheckTimerMax_Long = 120;
    float EscapeTime = 0;  // unscaled seconds in which a second back-key press quits
    bool SaveLoaded = false;
    // The main screen has been up once. Recorded, since the battle screen later hides the main
    // menu with its chest button.
    bool MainScreenShown = false;

    // Repairs after a load: heroes and weapons the tables know but the profile lacks, and the
    // research lines and slots.
    static void CheckHeroData();
    static void CheckWeaponData();
    static void InitTechData();

    static std::string GetUserID();  // the loaded profile's user id, "" before a load
    static void SaveData();          // PlayerDataSave.SavePlayerData

    // The battle-activity rewards that accrue with time: a call grants nothing and tells the
    // listener, when one is set (docs/ARCHITECTURE.md, "Seams still open").
    static void BActivityGetAwardByTime();
    inline static void (*OnBActivityGetAwardByTime)() = nullptr;

    // --- Currencies, spirit and profile counters (DataManager_Currency.cpp) ---
    // Balances: a change never leaves one below 0; a diamond gain adds at most 10000 at once.
    double PlayerNowGold() const { return GetNowGold(); }
    void PlayerNowGold(double v);
    int PlayerNowDiamond() const { return GetNowDiamond(); }
    void PlayerNowDiamond(int v);
    int PlayerNowDiamondRed() const { return GetNowDiamondRed(); }
    void PlayerNowDiamondRed(int v);
    static double GetNowGold();
    static void ChangeGoldNum(double k, bool SaveFlag);
    static int GetNowDiamond();
    static void ChangeDiamondNum(int k, bool SaveFlag);
    static int GetNowDiamondRed();
    static void ChangeDiamondRedNum(int k, bool SaveFlag);
    static int GetNowTechPoint(int PointType);
    static void ChangeTechPointNum(int PointType, int k, bool SaveFlag);
    static int GetItemNum(int id);
    static void ChangeItemNum(int id, int n, bool needSave);

    static std::vector<int>& GetChestList();
    static int GetChestID(int k);
    static void RemoveChestFromList(int Index);
    static void GetNewChest(int ChestID, bool needSave);
    static std::vector<int>& GetGiftCodeBeUsedList();
    static int GetGiftCodeBeUsedID(int k);
    static void GetItemByGiftCode(int GiftCodeID);
    // Map-clear gifts claimed (the profile's TopLevelGift); a value below 0 or above one per
    // hundred idle maps is ignored, any other is stored and saved.
    static int ClearTopGift();
    static void ClearTopGift(int value);

    // Values that only grow (99998 at most) ignore a value that is not larger.
    static int IdleMapID();
    static void IdleMapID(int value);
    static int IdleMapKillNum();
    static void IdleMapKillNum(int value);
    static int BossFightTimes();
    static void BossFightTimes(int value);
    static double OfflineGoldCanGet();
    static void OfflineGoldCanGet(double value);
    static int TeamLevel();
    static void TeamLevel(int value);
    static int TeamExpNow();
    static void TeamExpNow(int value);
    static int TeamExpAdditional();
    static void TeamExpAdditional(int value);

    // Spirit: regenerates one point per whole interval below the ceiling; every change saves.
    static int Spirit();
    static void Spirit(int value);
    static int64_t GetSpiritTime();  // runs the regeneration; 0 while spirit is at the ceiling
    static int64_t BuytSpiritTime();
    static void BuytSpiritTime(int64_t value);
    static int GetSpiritByAdTimer();
    static void GetSpiritByAd();
    static void ChangeSpirit(int k, bool NeedSave);
    // Now in network time; 0 while none is known (or no clock runs).
    static int64_t NowTimeStamp();

    // Small counters of the idle map, the shop, chest ads and the chest popup: plain stores, no save.
    static int FlyChestNum() { return PlayerDataSave::Save->FlyChestNum; }
    static void FlyChestNum(int v) { PlayerDataSave::Save->FlyChestNum = v; }
    static int64_t LastFlyChestTime() { return PlayerDataSave::Save->LastFlyChestTime; }
    static void LastFlyChestTime(int64_t v) { PlayerDataSave::Save->LastFlyChestTime = v; }
    static int FlyChestDailyNum() { return PlayerDataSave::Save->FlyChestDailyNum; }
    static void FlyChestDailyNum(int v) { PlayerDataSave::Save->FlyChestDailyNum = v; }
    static int64_t FlyChestDailyNumRefreshTime() { return PlayerDataSave::Save->FlyChestDailyNumRefreshTime; }
    static void FlyChestDailyNumRefreshTime(int64_t v) {
        PlayerDataSave::Save->FlyChestDailyNumRefreshTime = v;
    }
    static int BigChestTimes() { return PlayerDataSave::Save->BigChestTimes; }
    static void BigChestTimes(int v) { PlayerDataSave::Save->BigChestTimes = v; }
    static int BigChestRareIndex1() { return PlayerDataSave::Save->BigChestRareIndex1; }
    static void BigChestRareIndex1(int v) { PlayerDataSave::Save->BigChestRareIndex1 = v; }
    static int BigChestRareIndex2() { return PlayerDataSave::Save->BigChestRareIndex2; }
    static void BigChestRareIndex2(int v) { PlayerDataSave::Save->BigChestRareIndex2 = v; }
    static int BigChestURIndex() { return PlayerDataSave::Save->BigChestURIndex; }
    static void BigChestURIndex(int v) { PlayerDataSave::Save->BigChestURIndex = v; }
    static int64_t DropChestOpenTime_Ad() { return PlayerDataSave::Save->DropChestOpenTime_Ad; }
    static void DropChestOpenTime_Ad(int64_t v) { PlayerDataSave::Save->DropChestOpenTime_Ad = v; }
    static int TADBTimes() { return PlayerDataSave::Save->TADBTimes; }
    static void TADBTimes(int v) { PlayerDataSave::Save->TADBTimes = v; }
    static int TADataTimes() { return PlayerDataSave::Save->TADataTimes; }
    static void TADataTimes(int v) { PlayerDataSave::Save->TADataTimes = v; }
    // --- Research, talks and guide records (DataManager_Research.cpp) ---
    // The three study slots and the line levels; the lists are the profile's own.
    static const std::vector<PlayerDataSave::TechInfo>& techInfos();
    static int64_t TechWatchAdTime();
    static void SaveTechWatchAdTime();          // only grows; no save (the ad's time cut saves)
    static int GetTechGroupLevel(int GroupID);  // -1 for a line never seen
    static const PlayerDataSave::Dictionary<int>& GetTechGroupLevels();
    static void SetTechGroupLevel(int GroupID, int L);  // no save
    // Starts the line's next level in the first free slot; refused without network time.
    [[nodiscard]] static bool TechStudyStart(int GroupID);
    // techInfo is a slot of techInfos(). Type 1 pays Cost diamonds, 0 counts an ad, else free.
    [[nodiscard]] static bool TechCutTime(PlayerDataSave::TechInfo& techInfo, int CutTime, int Type,
                                          int Cost);
    // Finishes the line's study; the caller has checked the time.
    static void TechLevelUp(int GroupID);
    static void TalkFinish(int id);
    static bool IsTalkFinish(int id);
    static const std::vector<int>& GetGuideList();

    // --- Hero team totals (DataManager_Team.cpp), summed and read by HeroTeamAtt ---
    static void RecountHeroBaseAtt();
    static double TotalHeroAtt_HP();
    static double TotalHeroAtt_Attack();
    static double TotalHeroAtt_OfflineGold();
    static double TotalHeroAtt_DropGoldAdd();

    // --- Hero, weapon and turret progression (DataManager_Progression.cpp) ---
    // Every operation answers done (true) or refused (false); a refusal changes and saves nothing.
    PlayerDataSave::HeroInfo CreatNewHeroInfo(int id) const;
    PlayerDataSave::WeaponInfo CreatNewWeaponInfo(int id) const;
    static PlayerDataSave::HeroInfo* GetHeroInfo(int id);
    static PlayerDataSave::WeaponInfo* GetWeaponInfo(int id);
    static PlayerDataSave::TurretInfo* GetTurretInfo(int id);

    void GetHeroCard(int id);    // below 0: a random hero
    void GetWeaponCard(int id);  // 0 or below: a random weapon
    void GetHeroItem(int id);    // an equipment reward value, decoded
    void SetNewHeroItemInfo(int Hid, int Eindex);
    void SetNewHeroItemInfo(int Hid, int Eindex, int Mark);
    void GetNewHeroItem(int Hid, int Eindex, int Mark);
    // Quality-point weights per chance table and the point range of each quality.
    inline static const std::array<std::array<int, 4>, 5> HeroItemQualityChances = {
        {{256, 81, 16, 1}, {0, 160, 16, 1}, {0, 0, 32, 1}, {0, 0, 0, 1}, {256, 0, 0, 0}}};
    inline static const std::array<std::array<int, 2>, 4> HeroItemQualityMarks = {
        {{1, 5}, {6, 15}, {16, 30}, {31, 50}}};
    static int CreatNewHeroItemInfo(int ChanceIndex);
    static int GetHeroItemQuality(int k);
    [[nodiscard]] static bool HeroItemLevelup(int EquipID);

    static double HeroUpgradeGoldPrice(double base);  // after the research reduction
    [[nodiscard]] static bool HeroLevelUp_Try(int id);
    [[nodiscard]] static bool HeroLevelup(int id);
    [[nodiscard]] static bool HeroLevelup_Press(int id);
    [[nodiscard]] static bool HeroStarRankUp(int id);
    [[nodiscard]] static bool HeroRankUp(int id);
    [[nodiscard]] static bool WeaponRankUp(int id);
    [[nodiscard]] static bool TurretRankUp(int id);
    static int GetTurretLevelLimit(int Rank);

    static int GetHeroSkillPointCanUse(int id);
    static int GetHeroSkillPointMax_Equip(int id);
    static int GetHeroSkillPointCanUse_Equip(int id);
    [[nodiscard]] static bool HeroSkillLevelUp(int HeroId, int SkillId);
    static int GetWeaponSkillPointCanUse(int id);
    static int GetTurretSkillPointCanUse(int id);
    [[nodiscard]] static bool WeaponSkillLevelUp(int WeaponId, int SkillId);
    [[nodiscard]] static bool TurretSkillLevelUp(int TurretId, int SkillId);
    [[nodiscard]] static bool HeroForgetSkill(int HeroId, int SkillId, bool CostFlag);
    [[nodiscard]] static bool WeaponForgetSkill(int WeaponId, int SkillId, bool CostFlag);
    [[nodiscard]] static bool TurretForgetSkill(int TurretId, int SkillId, bool CostFlag);

    static void SetDeckIndex(int k);
    static void SetDeckHeroID(int id, int index);
    static void SetDeckWeaponID(int id, int index);
    void IdleMapIDAdd10();

    // --- Battle-activity gifts (DataManager_Activity.cpp) ---
    // The profile's battle-activity records by activity main id.
    static PlayerDataSave::Dictionary<PlayerDataSave::BActivityInfo>& BActivityInfos();
    // Claims progress gift GiftIndex once; the loot grant saves the profile. False when refused.
    [[nodiscard]] static bool GetActivityProgressGift(int ActivityMainID, int GiftIndex, int GiftID);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Going to the background saves the profile and waits for the write: the game may be ended there.
    void OnApplicationPause(bool pause) override;

private:
    void StartProfile();
    void RunChecks();

public:
#ifdef LD_DEV_OPERATIONS
    // --- Test controls of the settings screen (DataManager_Dev.cpp); development builds only ---
    void GetAllHeroCard();    // one card of every hero, without the card events or the reveal
    void GetAllWeaponCard();  // the same for every weapon
    void GetAllHeroItem();    // a rolled piece for every slot of every hero
    void GetRandomItem_Test();
    void GetAllItem_Test();  // ten of every item
#endif
};
