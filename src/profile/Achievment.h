#pragma once
#include <vector>

// The achievement service. Only the event kinds and the two calls the profile and the clock make
// exist so far; counting, daily draws and claims come with the achievements issue. Until then a
// call changes nothing in the profile and is recorded, so tests can read what was reported.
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

    static void Init(bool needSave);
    static void UpdateAchievment(Type type, int value1, int value2, int value3, double Num);

    struct Report {
        bool isInit = false;  // Init, else UpdateAchievment
        bool needSave = false;
        Type type = Type::KillEnemy;
        double Num = 0;
    };
    static const std::vector<Report>& ReportsForTests();
    static void ClearReportsForTests();
};
