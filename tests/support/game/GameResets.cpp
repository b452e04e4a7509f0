// The game's process-wide statics, back to their start-up values (see ProcessReset.h), lowest layer
// first. The model's upward hooks (GlobalSeam, ProfileSeam) are start-up wiring and stay filled.
#include <iterator>

#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/LootObj.h"
#include "battle/RoadBlockGroup.h"
#include "battle/WaterInfo.h"
#include "combat/AttClass.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/IOHelper.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/DeviceClock.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "projectiles/Flame_Square.h"
#include "screens/BagUI.h"
#include "screens/GuideTipsManager.h"
#include "screens/LoadAsyncScene.h"
#include "screens/OfflineGolldUI.h"
#include "screens/SettingUI.h"
#include "shop/ActivityBattleResult.h"
#include "shop/OfflineLootTime.h"
#include "ui/AutoShootIcon.h"
#include "ui/DamageText.h"
#include "ui/ErrorMsg.h"
#include "ui/KillNumUI.h"
#include "ui/MapLight.h"
#include "ui/PauseDialog.h"
#include "ui/StageIconGroup.h"
#include "ui/UIBlackCover.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

const testsupport::NamedReset kGameResets[] = {
    // src/data/
    {"DataTables", [] { DataTables::UnloadAll(); }},
    {"IOHelper",
     [] {
         IOHelper::SetTableKeyForTests("");
         IOHelper::SetLegacySaveKeyForTests("");
     }},
    {"Global",
     [] {
         Global::ResetDefaultValuesForTests();
         Global::ClearSoundRequestsForTests();
     }},
    {"SettingLog", [] { SettingLog::SetListenerForTests(nullptr); }},
    {"ObjectPool", [] { ObjectPool::Active = nullptr; }},
    // src/profile/
    {"DeviceClock", [] { DeviceClock::SetForTests(nullptr); }},
    {"PlayerDataSave",
     [] {
         PlayerDataSave::ResetForTests();
         PlayerDataSave::SetAppVersionForTests("");
     }},
    {"WebTime", [] { WebTime::ResetForTests(); }},
    {"Achievment",
     [] {
         Achievment::ClearReportsForTests();
         Achievment::TempIDList.clear();
         Achievment::TempValIDList.clear();
     }},
    {"DataManager",
     [] {
         DataManager::Active = nullptr;
         DataManager::initFinish = false;
         DataManager::BActivityGetAwardByTimeCallsForTests = 0;
     }},
    {"LoadAsyncScene", [] { LoadAsyncScene::LoadFinish = false; }},
    {"OfflineGolldUI", [] { OfflineGolldUI::Min = 0; }},
    {"LootManager", [] { LootManager::ResetStatics(); }},
    {"LootGrantSeam", [] { LootGrantSeam::Reset(); }},
    // battle and UI folders
    {"Bullet", [] { Bullet::ResetColliderSync(); }},
    {"Tech",
     [] {
         Tech::TechAttMap.clear();
         Tech::TechSkillUnlock = {};
     }},
    {"HeroTeamAtt",
     [] {
         HeroTeamAtt::TotalHeroAtt.reset();
         HeroTeamAtt::CountItemValue = nullptr;
     }},
    // The holder links the weapon sets and the trial-deck lookup; at start-up nothing is linked.
    {"AttClass",
     [] {
         AttClass::ResetStatics();
         WeaponAttInfo::DeckSets = nullptr;
         WeaponAttInfo::HeroBlock = nullptr;
         WeaponAttInfo::PresetDeck = nullptr;
         PlayerDataSave::WeaponInfo::TrialDeckWeapon = nullptr;
     }},
    {"HeroController", [] { HeroController::Active = nullptr; }},
    {"HeroActionManager", [] { HeroActionManager::Active = nullptr; }},
    {"BattleManager", [] { BattleManager::ResetStatics(); }},
    // A run that ends in a stage change leaves the switch raised: the next battle would drop its shots.
    {"ChangeStageAnimation", [] { ChangeStageAnimation::MapSwitchFlag = false; }},
    {"InputControl",
     [] {
         InputControl::Active = nullptr;
         InputControl::InputEnable = true;
     }},
    {"LootObj", [] { LootObj::GoldCount = 0; }},
    {"ActivityBattleResult",
     [] {
         ActivityBattleResult::Gold = 0;
         ActivityBattleResult::Diamond = 0;
         ActivityBattleResult::DiamondRed = 0;
         ActivityBattleResult::TechPoint = {};
     }},
    {"WaterInfo",
     [] {
         WaterInfo::WaterY = -5;
         WaterInfo::BigSplashes = 0;
     }},
    {"Flame_Square", [] { Flame_Square::ExplosionRequests = 0; }},
    {"GuideTipsManager",
     [] {
         GuideTipsManager::AmmoTipsRequests = 0;
         GuideTipsManager::ReduceDisintShieldTipsRequests = 0;
         GuideTipsManager::BuildTurretTipsRequests = 0;
     }},
    {"DamageText", [] { DamageText::RandXList.clear(); }},
    {"UIBlackCover",
     [] {
         UIBlackCover::Active = nullptr;
         UIBlackCover::BlackFlag = true;
     }},
    {"PauseDialog", [] { PauseDialog::ResetForTests(); }},
    {"RoadBlockGroup",
     [] {
         RoadBlockGroup::RoadBlockHpMax = 100;
         RoadBlockGroup::RoadBlockHp = 100;
     }},
    {"WeaponController", [] { WeaponController::PlayerIdleTime = 0; }},
    {"OfflineLootTime", [] { OfflineLootTime::OfflineTime = 0; }},
    {"ErrorMsg",
     [] {
         ErrorMsg::Active = nullptr;
         ErrorMsg::ClearShownForTests();
     }},
    {"UIManager", [] { UIManager::Active = nullptr; }},
    {"StageIconGroup", [] { StageIconGroup::Active = nullptr; }},
    {"KillNumUI", [] { KillNumUI::Active = nullptr; }},
    {"AutoShootIcon",
     [] {
         AutoShootIcon::Active = nullptr;
         AutoShootIcon::AutoShootActive = false;
     }},
    {"BagUI",
     [] {
         BagUI::cardInfos1.clear();
         BagUI::cardInfos2.clear();
     }},
    {"SettingUI", [] { SettingUI::ShowState = 0; }},
    {"MapLight", [] { MapLight::Active = nullptr; }},
    {"UIManager",
     [] {
         UIManager::Active = nullptr;
         UIManager::sightBead = nullptr;
     }},
};

[[maybe_unused]] const bool registered =
    testsupport::RegisterResets(testsupport::Layer::Game, kGameResets, int(std::size(kGameResets)));

}  // namespace
