// The game's process-wide statics, back to their start-up values (see ProcessReset.h), one call per
// owner, lowest layer first. The model's upward hooks (GlobalSeam, ProfileSeam) are start-up wiring
// and stay filled (docs/ARCHITECTURE.md, "Process-wide state").
#include <iterator>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "audio/InitSoundManager.h"
#include "audio/SoundManager.h"
#include "battle/BattleManager.h"
#include "battle/BombAreaLimit.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/LootObj.h"
#include "battle/Portal.h"
#include "battle/PowerUpIconEffect.h"
#include "battle/RoadBlockGroup.h"
#include "battle/TurretWeaponBase.h"
#include "battle/TurretWeaponController.h"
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
#include "data/SoundFrontSeam.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/ObstacleController_Buff.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/DeviceClock.h"
#include "profile/LootGrantSeam.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/StartupSeam.h"
#include "profile/WebTime.h"
#include "projectiles/Bullet.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/ProjectileBase.h"
#include "projectiles/ShotLog.h"
#include "screens/BagUI.h"
#include "screens/ChestButton.h"
#include "screens/ClearGiftUI.h"
#include "screens/HeroInfo.h"
#include "screens/LoadAsyncScene.h"
#include "screens/NewPlayerAnimationMain.h"
#include "screens/OfflineGolldUI.h"
#include "screens/OpenChest.h"
#include "screens/SettingUI.h"
#include "screens/TeamUI.h"
#include "screens/TurretInfo.h"
#include "screens/WeaponInfo.h"
#include "services/AdsManager.h"
#include "shop/ActivityBattleResult.h"
#include "shop/OfflineLootTime.h"
#include "shop/TrailWeaponUI.h"
#include "ui/AutoShootIcon.h"
#include "ui/BattleAmmoInfo.h"
#include "ui/BattleCameraShake.h"
#include "ui/BattleResultText.h"
#include "ui/BattleTipsUI.h"
#include "ui/BattleUI.h"
#include "ui/BossHpBar.h"
#include "ui/DamageText.h"
#include "ui/ErrorMsg.h"
#include "ui/ExitBattleUI.h"
#include "ui/FingerControl.h"
#include "ui/KillNumUI.h"
#include "ui/LootCoinPop.h"
#include "ui/MainButton.h"
#include "ui/MainUIButtonControl.h"
#include "ui/MapEffect.h"
#include "ui/MapLight.h"
#include "ui/PauseDialog.h"
#include "ui/PostProcessBase.h"
#include "ui/PowerCircle.h"
#include "ui/ReloadingAnimation.h"
#include "ui/ResourceUI.h"
#include "ui/ScreenEffectCues.h"
#include "ui/StageIconGroup.h"
#include "ui/UIBlackCover.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonGroup_Idle.h"
#include "ui/WeaponSkillSelectUI.h"
#include "weapons/ThrowingKnifeController.h"
#include "weapons/WeaponController.h"

namespace {

// One row per owner, its name paired with a lambda that captures nothing, so building the table
// resets nothing and each call waits until a reset is run. The table is kept by hand: a class that
// gains a mutable static needs its own row, or its value passes from one test into the next. A
// nested type is named in full, which keeps PlayerDataSave::WeaponInfo apart from the screen's
// WeaponInfo. The recorders row stands last, below Global, Achievment, Bullet, ErrorMsg and
// UIManager, so in table order the records are emptied and the listeners attached once those
// owners are back at their start-up values.
const testsupport::NamedReset kGameResets[] = {
    // src/data/
    {"DataTables", [] { DataTables::ResetStatics(); }},
    {"IOHelper", [] { IOHelper::ResetStatics(); }},
    {"Global", [] { Global::ResetStatics(); }},
    {"SoundFrontSeam", [] { SoundFrontSeam::ResetStatics(); }},
    {"SettingLog", [] { SettingLog::ResetStatics(); }},
    {"ObjectPool", [] { ObjectPool::ResetStatics(); }},
    // src/profile/
    {"DeviceClock", [] { DeviceClock::ResetStatics(); }},
    {"PlayerDataSave", [] { PlayerDataSave::ResetStatics(); }},
    {"WebTime", [] { WebTime::ResetStatics(); }},
    {"Achievment", [] { Achievment::ResetStatics(); }},
    {"DataManager", [] { DataManager::ResetStatics(); }},
    {"StartupSeam", [] { StartupSeam::ResetStatics(); }},
    {"LoadAsyncScene", [] { LoadAsyncScene::ResetStatics(); }},
    {"OfflineGolldUI", [] { OfflineGolldUI::ResetStatics(); }},
    {"LootManager", [] { LootManager::ResetStatics(); }},
    {"LootGrantSeam", [] { LootGrantSeam::ResetStatics(); }},
    // battle and UI folders
    {"Bullet", [] { Bullet::ResetStatics(); }},
    {"ProjectileBase", [] { ProjectileBase::ResetStatics(); }},
    {"ThrowingKnifeController", [] { ThrowingKnifeController::ResetStatics(); }},
    {"Tech", [] { Tech::ResetStatics(); }},
    {"HeroTeamAtt", [] { HeroTeamAtt::ResetStatics(); }},
    // The holder links the weapon sets and the trial-deck lookup; at start-up nothing is linked.
    {"AttClass", [] { AttClass::ResetStatics(); }},
    {"WeaponAttInfo", [] { WeaponAttInfo::ResetStatics(); }},
    {"PlayerDataSave::WeaponInfo", [] { PlayerDataSave::WeaponInfo::ResetStatics(); }},
    {"HeroController", [] { HeroController::ResetStatics(); }},
    {"HeroActionManager", [] { HeroActionManager::ResetStatics(); }},
    {"BattleManager", [] { BattleManager::ResetStatics(); }},
    // A run that ends in a stage change leaves the switch raised: the next battle would drop its shots.
    {"ChangeStageAnimation", [] { ChangeStageAnimation::ResetStatics(); }},
    {"BombAreaLimit", [] { BombAreaLimit::ResetStatics(); }},
    {"Portal", [] { Portal::ResetStatics(); }},
    {"ObstacleController_Buff", [] { ObstacleController_Buff::ResetStatics(); }},
    {"InputControl", [] { InputControl::ResetStatics(); }},
    {"LootObj", [] { LootObj::ResetStatics(); }},
    {"ActivityBattleResult", [] { ActivityBattleResult::ResetStatics(); }},
    {"WaterInfo", [] { WaterInfo::ResetStatics(); }},
    {"ShotLog", [] { ShotLog::ResetStatics(); }},
    {"DamageText", [] { DamageText::ResetStatics(); }},
    {"UIBlackCover", [] { UIBlackCover::ResetStatics(); }},
    {"PauseDialog", [] { PauseDialog::ResetStatics(); }},
    {"ExitBattleUI", [] { ExitBattleUI::ResetStatics(); }},
    {"BattleTipsUI", [] { BattleTipsUI::ResetStatics(); }},
    {"WeaponSkillSelectUI", [] { WeaponSkillSelectUI::ResetStatics(); }},
    {"PowerUpIconEffect", [] { PowerUpIconEffect::ResetStatics(); }},
    {"AdsManager", [] { AdsManager::ResetStatics(); }},
    {"BattleResultText", [] { BattleResultText::ResetStatics(); }},
    {"RoadBlockGroup", [] { RoadBlockGroup::ResetStatics(); }},
    {"TurretWeaponBase", [] { TurretWeaponBase::ResetStatics(); }},
    {"EnemyPartLog", [] { EnemyPartLog::ResetStatics(); }},
    {"ChainLightningProjectile", [] { ChainLightningProjectile::ResetStatics(); }},
    {"TurretWeaponController", [] { TurretWeaponController::ResetStatics(); }},
    {"WeaponController", [] { WeaponController::ResetStatics(); }},
    {"OfflineLootTime", [] { OfflineLootTime::ResetStatics(); }},
    {"InitSoundManager", [] { InitSoundManager::ResetStatics(); }},
    {"SoundManager", [] { SoundManager::ResetStatics(); }},
    {"ErrorMsg", [] { ErrorMsg::ResetStatics(); }},
    {"UIManager", [] { UIManager::ResetStatics(); }},
    {"StageIconGroup", [] { StageIconGroup::ResetStatics(); }},
    {"KillNumUI", [] { KillNumUI::ResetStatics(); }},
    {"AutoShootIcon", [] { AutoShootIcon::ResetStatics(); }},
    {"MainButton", [] { MainButton::ResetStatics(); }},
    {"MainUIButtonControl", [] { MainUIButtonControl::ResetStatics(); }},
    {"TrailWeaponUI", [] { TrailWeaponUI::ResetStatics(); }},
    {"BagUI", [] { BagUI::ResetStatics(); }},
    {"SettingUI", [] { SettingUI::ResetStatics(); }},
    {"MapLight", [] { MapLight::ResetStatics(); }},
    {"PostProcessBase", [] { PostProcessBase::ResetStatics(); }},
    {"ScreenEffectCues", [] { ScreenEffectCues::ResetStatics(); }},
    {"MapEffect", [] { MapEffect::ResetStatics(); }},
    {"BattleUI", [] { BattleUI::ResetStatics(); }},
    {"WeaponButtonGroup_Idle", [] { WeaponButtonGroup_Idle::ResetStatics(); }},
    {"BattleCameraShake", [] { BattleCameraShake::ResetStatics(); }},
    {"BossHpBar", [] { BossHpBar::ResetStatics(); }},
    {"PowerCircle", [] { PowerCircle::ResetStatics(); }},
    {"FingerControl", [] { FingerControl::ResetStatics(); }},
    {"ReloadingAnimation", [] { ReloadingAnimation::ResetStatics(); }},
    {"BattleAmmoInfo", [] { BattleAmmoInfo::ResetStatics(); }},
    {"ResourceUI", [] { ResourceUI::ResetStatics(); }},
    {"LootCoinPop", [] { LootCoinPop::ResetStatics(); }},
    {"ChestButton", [] { ChestButton::ResetStatics(); }},
    {"OpenChest", [] { OpenChest::ResetStatics(); }},
    {"ClearGiftUI", [] { ClearGiftUI::ResetStatics(); }},
    {"TeamUI", [] { TeamUI::ResetStatics(); }},
    {"NewPlayerAnimationMain", [] { NewPlayerAnimationMain::ResetStatics(); }},
    {"HeroInfo", [] { HeroInfo::ResetStatics(); }},
    {"TurretInfo", [] { TurretInfo::ResetStatics(); }},
    {"WeaponInfo", [] { WeaponInfo::ResetStatics(); }},
    // The tests' listeners: what the game told them, forgotten.
    {"recorders", [] { testsupport::ResetGameRecorders(); }},
};

// Nothing reads this flag. It exists so that its initialiser hands the table over during static
// initialisation, without a call from any test. The table is defined above it in the same source,
// so it is ready by then, and it has static storage, so the pointer stays valid for the life of
// the process. The count comes from the array itself, so a new row needs no second edit. Since no
// other code names this object, the source must be linked into the test program directly; a linker
// may leave an unreferenced member of a static library out, and the resets with it.
[[maybe_unused]] const bool registered =
    testsupport::RegisterResets(testsupport::Layer::Game, kGameResets, int(std::size(kGameResets)));

}  // namespace
