// Constructors and small operations of the saved records; none of them saves.
#include <algorithm>

#include "data/Global.h"
#include "data/WeaponDefault_Map.h"
#include "profile/PlayerDataSave.h"

PlayerDataSave::HeroInfo::HeroInfo(int k) : ID(k) {}

PlayerDataSave::WeaponInfo::WeaponInfo(int k, int SkillInitType, int TrialRank) : ID(k) {
    if (SkillInitType == 1) {
        TrialFlag = true;
        WeaponRank = TrialRank;
        SkillLevelList = {3, 3, 3, 3};
    } else if (SkillInitType == 2) {
        TrialFlag = true;
        const WeaponDefault_Map* preset = k > 0 && TrialDeckWeapon ? TrialDeckWeapon(k) : nullptr;
        if (preset) {
            WeaponRank = preset->WeaponRank;
            // A preset written with fewer than four levels keeps 0 for the rest.
            for (size_t i = 0; i < SkillLevelList.size() && i < preset->SkillList.size(); ++i)
                SkillLevelList[i] = preset->SkillList[i];
        }
    }
}

PlayerDataSave::TurretInfo::TurretInfo(int k, int SkillInitType, int TrialRank) : ID(k) {
    if (SkillInitType == 1) {
        TrialFlag = true;
        Rank = TrialRank;
        SkillLevelList = {3, 3, 3, 3};
    }
}

void PlayerDataSave::ShopRandomItemInfo::Reset(int t, int id) {
    Type = t;
    ID = id;
    ItemNum = NumMax;
    isSaleOut = false;
    AdFlag = false;
}

float PlayerDataSave::ShopRandomItemInfo::CheckRatio() const {
    return Global::ShopItemCostAddByNum * float(NumMax - ItemNum) + 1.0001f;
}

void PlayerDataSave::SaveData::Normalise() {
    // The research screen reads slots 0 to 2; missing ones come as a new profile has them.
    const TechInfo::TechCardState fresh[3] = {TechInfo::TechCardState::Available,
                                              TechInfo::TechCardState::Lock, TechInfo::TechCardState::Lock};
    while (techInfos.size() < 3) techInfos.emplace_back(fresh[techInfos.size()]);
    if (DeckIndex < 0 || size_t(DeckIndex) >= deckInfos.size()) DeckIndex = 0;
}
