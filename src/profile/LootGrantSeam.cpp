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
        // Cards and equipment are instance operations: without a DataManager they are only recorded.
        case Op::HeroCard:
            if (DataManager::Active) DataManager::Active->GetHeroCard(g.id);
            break;
        case Op::HeroItem:
            if (DataManager::Active) DataManager::Active->GetHeroItem(int(g.amount));
            break;
        case Op::WeaponCard:
            if (DataManager::Active) DataManager::Active->GetWeaponCard(g.id);
            break;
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
    return TotalHeroAtt_DropGoldAdd ? TotalHeroAtt_DropGoldAdd() : DataManager::TotalHeroAtt_DropGoldAdd();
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
