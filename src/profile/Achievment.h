#pragma once
#include <vector>

#include "profile/PlayerDataSave.h"

struct AchievmentData;

// The achievement service: counts the player's deeds per event kind, keeps up to five daily
// achievements drawn from the table, and turns claims into team experience and team levels.
// Everything lives in the profile; nothing here runs without one.
class Achievment {
public:
    enum class Type {
        KillEnemy = 0,
        GetGold = 1,
        ShowAdvTimes = 2,
        OpenChestTimes = 3,
        UnlockHeroNum = 4,
        UnlockWeaponNum = 5,
        IdleMapIndex = 6,
        DestroyObstacle = 7,
        DestroyDrone = 8,
        HighestDamage = 9,
        UseSkillTimes = 10,
        UpgradeTechTimes = 11,
        HeroCardNum = 12,
        WeaponCardNum = 13,
        HeroItemCardNum = 14,
        HighestHeroLevel = 15,
        TapAttackTimes = 16,
        GameTime = 17,
        CritTimes = 18,
        HeadShotTimes = 19,
        HeroMaxRank = 20,
        WeaponMaxRank = 21,
        HeroItemMaxLevel = 22,
        TurretMaxRank = 23
    };
    static constexpr int TypeCount = 24;
    static constexpr int TeamExpMax = 100;

    // Candidate ids of the daily draw and the heroes or weapons a daily binds to; reused by every draw.
    inline static std::vector<int> TempIDList;
    inline static std::vector<int> TempValIDList;
    static void ResetStatics();

    // Counts one event; a kind outside 0..23 is ignored. No save.
    static void UpdateAchievment(Type type, int value1, int value2, int value3, double Num);

    static double GetRecord(int k);  // 0 for a record not made yet
    static void SetRecord(int k, double v);
    static const PlayerDataSave::Dictionary<double>& GetRecords();
    static int GetNormalAchievmentLevel(int GroupID);  // 0 for a line not seeded yet
    static void SetNormalAchievmentLevel(int GroupID, int k);
    static const PlayerDataSave::Dictionary<int>& GetNormalAchievmentLevels();
    static const std::vector<PlayerDataSave::DailyRecord>& GetDailyRecords();
    static int64_t LastFinishTime();
    static void LastFinishTime(int64_t value);  // only grows; no save
    static int GetAwardFlags(int k);
    static void SetGetAwardFlags(int k, int v);

    // Seeds the records and lines a profile lacks (never changes a present one) and refills the dailies.
    static void Init(bool needSave);
    // One daily per whole interval passed since the refill clock, up to the maximum held.
    static void InitRandomAchievmentList(bool needSave);
    // Claims a held daily (matched by id and bound value); null sweeps out empty entries.
    static void FinishDailyAchievment(const PlayerDataSave::DailyRecord* dailyRecord);
    static void FinishNormalAchievment(const AchievmentData& achievmentData);
    // Marks award Index claimed; with all four claimed and a next level in the table the team rises.
    [[nodiscard]] static bool PlayerGetItem(int Index, bool NeedSetFlag);
    static bool CheckLevel();

    // Each call of Init and UpdateAchievment, told to the listener when one is set.
    struct Report {
        bool isInit = false;  // Init, else UpdateAchievment
        bool needSave = false;
        Type type = Type::KillEnemy;
        double Num = 0;
    };
    inline static void (*OnReport)(const Report& report) = nullptr;

private:
    static void AddTeamExp(int a);
};
