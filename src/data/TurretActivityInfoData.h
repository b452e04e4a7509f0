#pragma once
#include <string>
#include <vector>

// One stage of the endless turret battle.
struct TurretActivityInfoData {
    inline static std::vector<int> GiftLootList;  // every row's m_GiftLootID in file order

    int m_ID = 0;
    std::string m_Note;  // never filled
    double m_HpPercent = 0;
    double m_AttackPercent = 0;
    int m_TurretExp = 0;
    int m_EquipCoin = 0;
    int m_GearLootID = 0;
    int m_GiftLootID = 0;
};
