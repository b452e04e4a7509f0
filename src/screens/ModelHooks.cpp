/*
 * Points the hooks of the lower layers at battle, screen and device code, so those layers can call
 * upwards without including it. One helper fills each seam, and the two install functions at the
 * end decide which helpers run. The lambdas look up their Active object or current state on each
 * call, not at installation, so the hooks can be set before those objects exist.
 */
#include "screens/ModelHooks.h"

#include "audio/SoundFront.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "data/GlobalSeam.h"
#include "enemies/DroneController.h"
#include "enemies/EggController.h"
#include "enemies/EnemyController_NoRagdoll.h"
#include "enemies/MBTController.h"
#include "hero/HeroController.h"
#include "profile/DeviceClock.h"
#include "profile/ProfileSeam.h"
#include "profile/StartupSeam.h"
#include "projectiles/ProjectileBase.h"
#include "screens/BagUI.h"
#include "screens/ChestButton.h"
#include "screens/EquipTips.h"
#include "screens/SettingUI.h"
#include "shop/OfflineLootTime.h"
#include "ui/ErrorMsg.h"
#include "ui/ResourceUI.h"
#include "ui/UIBlackCover.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonGroup_Idle.h"

namespace {

// Translates by name rather than by casting, so the two enums need not share an order or
// numbering. A new TechAtt value needs its own case here: without one it would leave the switch
// and be read as TurretGearGetAddPercent.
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

// The hit operation an "Enemy" collider takes, by the enemy kind on it or a parent: a drone as a
// drone, an egg and an enemy without ragdoll (battle drones among them) as one without ragdoll, a
// tank as a tank, the rest as ragdoll enemies.
ProjectileBase::EnemyHitKind EnemyHitKindOf(const engine::Object* colliderObject) {
    // Without an object there is nothing to search, so the hit counts as one on a ragdoll enemy.
    if (!colliderObject) return ProjectileBase::EnemyHitKind::Ragdoll;
    // The order of the tests decides when several kinds are found on the way up: a drone wins over
    // an egg or an enemy without ragdoll, and those win over a tank.
    if (colliderObject->GetComponentInParent<DroneController>(true))
        return ProjectileBase::EnemyHitKind::Drone;
    if (colliderObject->GetComponentInParent<EggController>(true) ||
        colliderObject->GetComponentInParent<EnemyController_NoRagdoll>(true))
        return ProjectileBase::EnemyHitKind::WithoutRagdoll;
    if (colliderObject->GetComponentInParent<MBTController>(true)) return ProjectileBase::EnemyHitKind::Tank;
    return ProjectileBase::EnemyHitKind::Ragdoll;
}

void FillGlobalSeam() {
    // Asks for the current clock on every call instead of keeping one, so the clock that is
    // current at that moment answers.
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
    // The main screen's weapon row shows the rebuilt deck at once.
    ProfileSeam::RecreatWeaponInfo = [](bool force) {
        // The two objects are checked separately: without a hero the button row is still rebuilt,
        // and without the row the hero still is. The hero comes first, so the buttons are set up
        // after its weapons.
        if (HeroController::Active) HeroController::Active->RecreatWeaponInfo(force);
        if (WeaponButtonGroup_Idle::Active) WeaponButtonGroup_Idle::Active->InitWeaponButtons();
    };
    ProfileSeam::GetHeroLoot = [] {
        // The pointer is only borrowed for this call. The three values are copied into the result,
        // so the caller holds nothing that depends on how long heroAttInfo lives; without hero
        // attributes it gets a value-initialized HeroLoot.
        const HeroAttInfo* hero = AttClass::heroAttInfo.get();
        if (!hero) return ProfileSeam::HeroLoot{};
        return ProfileSeam::HeroLoot{hero->DropBoxPercent, hero->rareBoxPercent, hero->PickMoreGold};
    };
    ProfileSeam::GetBuffAddKillGold = &AttClass::GetBuffAddKillGold;
    ProfileSeam::IsOfflineLootTime = &OfflineLootTime::IsOfflineLootTime;
    ProfileSeam::IsBattleIdle = [] { return BattleManager::NowState == BattleManager::State::Idle; };
    ProfileSeam::ShowErrorMsg = [](int MsgID) { ErrorMsg::ShowErrorMsg(MsgID); };
    ProfileSeam::GetRandomLoot = &BagUI::GetRandomLoot;
    // This hook belongs to HeroTeamAtt, not to ProfileSeam, but is set here so that
    // InstallModelCalls covers it as well.
    HeroTeamAtt::CountItemValue = &EquipTips::CountValue;
}

void FillStartupSeam() {
    // The main screen counts as up exactly while a chest button is registered as active.
    StartupSeam::MainScreenUp = [] { return ChestButton::Active != nullptr; };
    StartupSeam::BlackFlag = [] { return UIBlackCover::BlackFlag; };
    StartupSeam::HideBlackCoverLater = [] {
        // The coroutine runs on the UI manager, so with none active the request is dropped, not
        // kept for later.
        if (UIManager::Active) UIManager::Active->StartCoroutine(UIManager::UiBlackCoverSetActive(false, 1));
    };
    StartupSeam::RefreshMainScreen = [] {
        ResourceUI::ShowGold();
        ResourceUI::ShowGem();
        ResourceUI::ShowGemRed();
        // The resource displays are refreshed through static calls; only the chest button needs an
        // instance, so it alone is guarded.
        if (ChestButton::Active) ChestButton::Active->Refresh();
    };
    StartupSeam::CreatTechAttMap = [](bool needSave) { Tech::CreatTechAttMap(needSave); };
    // `OfflinePopupInit` stays unset until the offline reward popup: the minutes stay in `WebTime`
    // and `OfflineGolldUI::Min`.
    StartupSeam::ShowNormalMsg = [](int id, const char* sound) { ErrorMsg::ShowNormalMsg(id, sound); };
}

}  // namespace

void InstallModelCalls() {
    FillGlobalSeam();
    FillProfileSeam();
}

void InstallModelHooks() {
    // The model's calls go in first; a program that stops at InstallModelCalls gets none of the
    // hooks set below.
    InstallModelCalls();
    FillStartupSeam();
    SoundFront::Install();
    // Reads idleMapDataNow at call time, so a later change of the map is seen without installing
    // again.
    ProfileSeam::IdleMapDataNow = [] { return BattleManager::idleMapDataNow; };
    ProjectileBase::EnemyHitKindOf = &EnemyHitKindOf;
}
