// Fills the model's upward hooks (`GlobalSeam`, `ProfileSeam`) with the battle and screen code
// they stand for. The game links whole, so this runs at start-up before `main`.
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "data/GlobalSeam.h"
#include "hero/HeroController.h"
#include "profile/DeviceClock.h"
#include "profile/ProfileSeam.h"
#include "screens/BagUI.h"
#include "screens/SettingUI.h"
#include "shop/OfflineLootTime.h"
#include "ui/ErrorMsg.h"

namespace {

Tech::AttEnum TechEnum(ProfileSeam::TechAtt type) {
    using T = ProfileSeam::TechAtt;
    switch (type) {
        case T::ReduceHeroUpgradeGoldPercent:
            return Tech::AttEnum::ReduceHeroUpgradeGoldPercent;
        case T::AutoWeaponKillEnemyGoldAddPercent:
            return Tech::AttEnum::AutoWeaponKillEnemyGoldAddPercent;
        case T::EnemyDropGoldAddPercent:
            return Tech::AttEnum::EnemyDropGoldAddPercent;
        case T::TurretGearGetAddPercent:
            break;
    }
    return Tech::AttEnum::TurretGearGetAddPercent;
}

void FillGlobalSeam() {
    GlobalSeam::DeviceTickCountMs = [] { return DeviceClock::Current().TickCountMs(); };
    GlobalSeam::DeviceUtcNowSeconds = [] { return DeviceClock::Current().UtcNowSeconds(); };
    GlobalSeam::SettingShowState = [] { return SettingUI::ShowState; };
}

void FillProfileSeam() {
    ProfileSeam::RecountHeroBaseAtt = &HeroTeamAtt::RecountHeroBaseAtt;
    ProfileSeam::TotalHeroAtt_HP = &HeroTeamAtt::TotalHeroAtt_HP;
    ProfileSeam::TotalHeroAtt_Attack = &HeroTeamAtt::TotalHeroAtt_Attack;
    ProfileSeam::TotalHeroAtt_OfflineGold = &HeroTeamAtt::TotalHeroAtt_OfflineGold;
    ProfileSeam::TotalHeroAtt_DropGoldAdd = &HeroTeamAtt::TotalHeroAtt_DropGoldAdd;
    ProfileSeam::TechGet = [](ProfileSeam::TechAtt type) { return Tech::Get(TechEnum(type)); };
    ProfileSeam::CreatTechAttMap = &Tech::CreatTechAttMap;
    ProfileSeam::RecreatWeaponInfo = [](bool force) {
        if (HeroController::Active) HeroController::Active->RecreatWeaponInfo(force);
    };
    ProfileSeam::GetHeroLoot = [] {
        const HeroAttInfo* hero = AttClass::heroAttInfo.get();
        if (!hero) return ProfileSeam::HeroLoot{};
        return ProfileSeam::HeroLoot{hero->DropBoxPercent, hero->rareBoxPercent, hero->PickMoreGold};
    };
    ProfileSeam::GetBuffAddKillGold = &AttClass::GetBuffAddKillGold;
    ProfileSeam::IsOfflineLootTime = &OfflineLootTime::IsOfflineLootTime;
    ProfileSeam::IsBattleIdle = [] { return BattleManager::NowState == BattleManager::State::Idle; };
    ProfileSeam::ShowErrorMsg = [](int MsgID) { ErrorMsg::ShowErrorMsg(MsgID); };
    ProfileSeam::GetRandomLoot = &BagUI::GetRandomLoot;
}

[[maybe_unused]] const bool filled = (FillGlobalSeam(), FillProfileSeam(), true);

}  // namespace
