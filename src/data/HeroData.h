#pragma once
#include <string>
#include <vector>

// One hero: presentation, base values and growth percents, skills, unlock level.
struct HeroData {
    inline static std::vector<int> HeroIDs;  // keys in file order, each once

    int m_Id = 0;
    std::string m_Note;  // never filled
    int m_Name = 0;
    std::string m_IconName;
    std::string m_PrefabName;
    int m_Desc = 0;
    int m_Quality = 0;
    double m_BaseAttack = 0;
    double m_BaseHP = 0;
    double m_BaseAutoAttack = 0;
    double m_BaseOfflineGold = 0;
    int m_AttackAdd = 0;
    int m_HPAdd = 0;
    int m_AutoAttackAdd = 0;
    int m_OfflineGoldAdd = 0;
    int m_CostPercent = 0;
    int m_BaseSkill = 0;
    std::vector<int> SkillList;  // the four learnable skills, in order
    int m_StarSkill = 0;
    std::string m_VoiceSelect;
    int m_UnlockLevel = 0;
};
