/*
 * Turns loot grants into DataManager calls and keeps a record of the ones that went through.
 * Record applies a grant first and stores it afterwards, so a refused one leaves no entry; with
 * ForwardToProfile off it only stores. The readings ask an installed hook first and fall back to
 * DataManager. Hooks, record and the lists of new ids are shared static state, which ResetStatics
 * puts back to its defaults.
 */
#include "profile/LootGrantSeam.h"

#include <cstdio>
#include <string>

#include "data/SettingLog.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

namespace {

const char* OpName(LootGrantSeam::Op op) {
    using Op = LootGrantSeam::Op;
    switch (op) {
        case Op::Gold:
            return "gold";
        case Op::Diamond:
            return "diamonds";
        case Op::DiamondRed:
            return "red diamonds";
        case Op::Spirit:
            return "spirit";
        case Op::TechPoint:
            return "research points";
        case Op::HeroCard:
            return "a hero card";
        case Op::HeroItem:
            return "a hero equipment piece";
        case Op::WeaponCard:
            return "a weapon card";
        case Op::Item:
            return "items";
    }
    return "loot";
}

// False when the grant cannot happen: no profile, or an instance operation without a DataManager.
bool ApplyToProfile(const LootGrantSeam::Grant& g) {
    using Op = LootGrantSeam::Op;
    if (!PlayerDataSave::Save) return false;
    // Gold is passed on as a double; the counted kinds are cut to an int, so an amount of 2.9
    // diamonds would grant 2.
    switch (g.op) {
        case Op::Gold:
            DataManager::ChangeGoldNum(g.amount, true);
            return true;
        case Op::Diamond:
            DataManager::ChangeDiamondNum(int(g.amount), true);
            return true;
        case Op::DiamondRed:
            DataManager::ChangeDiamondRedNum(int(g.amount), true);
            return true;
        case Op::Spirit:
            DataManager::ChangeSpirit(int(g.amount), true);
            return true;
        case Op::TechPoint:
            DataManager::ChangeTechPointNum(g.id, int(g.amount), true);
            return true;
        case Op::Item:
            DataManager::ChangeItemNum(g.id, int(g.amount), true);
            return true;
        case Op::HeroCard:
            // The card and piece calls need a live instance, so this is tested first and a refusal
            // changes nothing in the profile.
            if (!DataManager::Active) return false;
            DataManager::Active->GetHeroCard(g.id);
            return true;
        case Op::HeroItem:
            if (!DataManager::Active) return false;
            // An equipment piece travels as one packed number in the amount field, and its id
            // field is not read.
            DataManager::Active->GetHeroItem(int(g.amount));
            return true;
        case Op::WeaponCard:
            if (!DataManager::Active) return false;
            DataManager::Active->GetWeaponCard(g.id);
            return true;
    }
    return false;
}

}  // namespace

bool LootGrantSeam::Record(const Grant& grant) {
    if (ForwardToProfile && !ApplyToProfile(grant)) {
        char amount[32];
        // Seventeen significant digits are enough to tell any two doubles apart, and the longest
        // such text fits the 32 bytes.
        std::snprintf(amount, sizeof amount, "%.17g", grant.amount);
        SettingLog::LogError(std::string("Loot grant refused: ") + OpName(grant.op) + " (id " +
                             std::to_string(grant.id) + ", amount " + amount + ") needs " +
                             (PlayerDataSave::Save ? "the DataManager" : "a loaded profile") + ".");
        return false;
    }
    // Trimming before the push keeps the list within its limit: at 4096 entries the oldest 2048 go
    // and the new one makes 2049. Dropping half at once means the remaining entries are shifted
    // only rarely.
    if (Granted.size() >= MaxGranted) Granted.erase(Granted.begin(), Granted.begin() + MaxGranted / 2);
    Granted.push_back(grant);
    return true;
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

void LootGrantSeam::ResetStatics() {
    Granted.clear();
    ForwardToProfile = true;
    IdleMapID = nullptr;
    TotalHeroAtt_DropGoldAdd = nullptr;
    CreatNewHeroItemInfo = nullptr;
    NewWeaponID.clear();
    NewHeroID.clear();
}
