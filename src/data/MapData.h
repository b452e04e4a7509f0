#pragma once
#include <string>

// A staged battle map.
struct MapData {
    int m_ID = 0;
    int m_EnemyInfoID = 0;  // wave script, or random list when m_IsRandomID is not 0
    int m_IsRandomID = 0;
    int m_EnegyCost = 0;
    int m_BossStateType = 0;
    int m_TypeValue = 0;
    int m_EnemyLevel = 0;
    int m_LootID = 0;
    int m_StageOverLootID = 0;
    int m_BossLootID = 0;
    int m_PowerUp = 0;
    int m_PowerUpValue1 = 0;
    int m_PowerUpValue2 = 0;
    int m_PowerUpValue3 = 0;
    int m_HideAutoWeapon = 0;
    int m_HideSkillButton = 0;
    int m_BattleTipsID = 0;
    int m_TurretAttackFix = 0;
    float m_ObstacleHPFix = 0;
    int m_AllAttFix = 0;
    int m_GoldDropFix = 0;
    // Trial-deck presets, double quotes removed; "null" = none.
    std::string m_TotalAttDefault;
    std::string m_HeroDefault;
    std::string m_WeaponDefault;
};
