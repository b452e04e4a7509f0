#include "profile/LootGrantSeam.h"

#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {

void ApplyToProfile(const LootGrantSeam::Grant& g) {
    using Op = LootGrantSeam::Op;
    if (!PlayerDataSave::Save) return;
    switch (g.op) {
        case Op::Gold:
            DataManager::ChangeGoldNum(g.amount, true);
            break;
        case Op::Diamond:
            DataManager::ChangeDiamondNum(int(g.amount), true);
            break;
        case Op::DiamondRed:
            DataManager::ChangeDiamondRedNum(int(g.amount), true);
            break;
        case Op::Spirit:
            DataManager::ChangeSpirit(int(g.amount), true);
            break;
        case Op::TechPoint:
            DataManager::ChangeTechPointNum(g.id, int(g.amount), true);
            break;
        case Op::Item:
            DataManager::ChangeItemNum(g.id, int(g.amount), true);
            break;
        case Op::HeroCard:
        case Op::HeroItem:
        case Op::WeaponCard:
            break;  // GetHeroCard, GetHeroItem and GetWeaponCard are not in the profile yet
    }
}

}  // namespace

void LootGrantSeam::Record(const Grant& grant) {
    Granted.push_back(grant);
    if (ForwardToProfile) ApplyToProfile(grant);
    if (Forward) Forward(grant);
}

int LootGrantSeam::CurrentIdleMapID() {
    if (IdleMapID) return IdleMapID();
    return PlayerDataSave::Save ? DataManager::IdleMapID() : 1;
}

double LootGrantSeam::DropGoldAdd() {
    return TotalHeroAtt_DropGoldAdd ? TotalHeroAtt_DropGoldAdd() : 1.0;
}

int LootGrantSeam::NewHeroItemMark(int row) {
    return CreatNewHeroItemInfo ? CreatNewHeroItemInfo(row) : DataManager::CreatNewHeroItemInfo(row);
}

void LootGrantSeam::Reset() {
    Granted.clear();
    Forward = nullptr;
    ForwardToProfile = true;
    IdleMapID = nullptr;
    TotalHeroAtt_DropGoldAdd = nullptr;
    CreatNewHeroItemInfo = nullptr;
    NewWeaponID.clear();
}
