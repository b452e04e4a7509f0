/*
 * Opens and closes the game's screens and puts floating numbers and the aim marker on the battle
 * HUD. Screen calls go through Switch, and many also through Sound; those that carry data write it
 * to the screen's statics before switching, or call its Init after. Numbers take one path: Record
 * tells the listener, SpawnNumber fetches a pooled object under a root, and DamageText fills it.
 * Awake publishes the instance in Active. The stage-change methods are coroutines that wait before
 * their last switch.
 */
#include "ui/UIManager.h"

#include "battle/BattleManager.h"
#include "battle/PowerUpIconEffect.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "screens/ChestButton.h"
#include "screens/HeroInfo.h"
#include "screens/TurretInfo.h"
#include "screens/WeaponInfo.h"
#include "screens/WifiProblemUI.h"
#include "ui/AutoShootIcon.h"
#include "ui/BattleUI.h"
#include "ui/ErrorMsg.h"
#include "ui/SightBead.h"
#include "ui/UIBlackCover.h"
#include "ui/UIDesc.h"

void UIManager::Awake() {
    Active = this;
}

// Flags 1 and 2 turn a hit into Crit whatever its damage kind, except 4, which stays Heal. Flags 3
// and 4 do not change the style: damageType 1 with Flag 3 gives ExplosiveNormal, with Flag 2 Crit.
DamageText::Type UIManager::HitStyle(int damageType, int Flag) {
    if (Flag == 1 || Flag == 2) return damageType == 4 ? DamageText::Type::Heal : DamageText::Type::Crit;
    switch (damageType) {
        case 1:
            return DamageText::Type::ExplosiveNormal;
        case 2:
            return DamageText::Type::EnegyNormal;
        case 3:
            return DamageText::Type::PoisonNormal;
        case 4:
            return DamageText::Type::Heal;
        default:
            return DamageText::Type::Normal;
    }
}

// Takes no Flag, so an additional hit gets no Crit style here: damageType 3 gives PoisonNormal
// even when the caller passes Flag 1 on to Init.
DamageText::Type UIManager::AdditionalStyle(int damageType) {
    switch (damageType) {
        case 1:
            return DamageText::Type::ExplosiveNormal;
        case 2:
            return DamageText::Type::EnegyNormal;
        case 3:
            return DamageText::Type::PoisonNormal;
        default:
            return DamageText::Type::Normal;  // a heal too
    }
}

// Returns null when the prefab gives no object or the object holds no DamageText, so callers test
// the result before using it.
DamageText* UIManager::SpawnNumber(const Obj& root) {
    engine::Object* obj = ObjectPool::LoadFromResources(DamagePrefab, true);
    if (!obj) return nullptr;
    // A pooled object may keep the parent, rotation, scale and position of its last use, so all of
    // them are set again.
    obj->SetParent(root.Get(), false);
    obj->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    obj->transform()->setLocalScale(glm::vec3(1));
    obj->transform()->setLocalPosition(glm::vec3(0));
    if (auto* rt = obj->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    // The number may have switched itself off when it last showed nothing.
    return obj->GetComponentInChildren<DamageText>(true);
}

// The show methods call this before spawning, so a listener hears of a number even when no object
// can be had for it.
void UIManager::Record(Text text) {
    if (OnText) OnText(*this, text);
}

void UIManager::ShowDamageText(double Damage, engine::Object* TargetObj, int damageType, int Flag) {
    Record({"Damage", Damage, TargetObj, DamageType(damageType), Flag});
    // Flag also picks the root: a strike with Flag 1 gets the Crit style under DamageTextRoot, one
    // with Flag 2 the same style under CritTextRoot. An explosion with Flag 3 is ExplosiveNormal,
    // under CritTextRoot.
    if (DamageText* text = SpawnNumber(Flag >= 2 ? CritTextRoot : DamageTextRoot))
        text->Init(Damage, TargetObj, HitStyle(damageType, Flag), Flag);
}

void UIManager::ShowDamageText(double Damage, engine::Object* TargetObj, DamageText::Type type) {
    // The caller picks the style, so the record carries it in its last field, with Strike and 0 as
    // neutral kind and flag; a listener has to read style for these.
    Record({"Damage", Damage, TargetObj, DamageType::Strike, 0, type});
    if (DamageText* text = SpawnNumber(DamageTextRoot)) text->Init(Damage, TargetObj, type, 0);
}

void UIManager::ShowAdditionalText(double Damage, engine::Object* TargetObj, int damageType, int Flag) {
    Record({"Additional", Damage, TargetObj, DamageType(damageType), Flag});
    if (DamageText* text = SpawnNumber(DamageTextRoot))
        text->Init(Damage, TargetObj, AdditionalStyle(damageType), Flag);
}

void UIManager::ShowMissText(engine::Object* TargetObj) {
    Record({"Miss", 0, TargetObj, DamageType::Strike, 0});
    if (DamageText* text = SpawnNumber(DamageTextRoot)) text->Init_Miss(TargetObj);
}

void UIManager::ShowSightBead(EnemyController* enemyController) {
    // The old marker hides before any test below, so a call that spawns nothing still clears it.
    // HideFlag keeps Hide from being called again on a marker already hiding.
    if (SightBead* old = sightBead.Get(); old && !old->HideFlag) old->Hide();
    WeaponController* w = HeroController::Active ? HeroController::Active->weaponController : nullptr;
    if (!w || !w->weaponDataNow) return;
    using Mode = WeaponController::AimingMode;
    if (w->aimingMode == Mode::Strafe || w->aimingMode == Mode::TapPos) return;
    // Auto needs an enemy to mark; a mode that gets past here may pass a null enemy on, so
    // SightBead::Init has to accept one.
    if (!enemyController && w->aimingMode == Mode::Auto) return;
    engine::Object* obj = ObjectPool::LoadFromResources(w->weaponDataNow->m_SightBeadName, true);
    if (!obj) return;
    obj->SetParent(SightBeadRoot.Get(), false);
    obj->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    obj->transform()->setLocalScale(glm::vec3(1));
    obj->transform()->setLocalPosition(glm::vec3(0));
    SightBead* bead = obj->GetComponentInChildren<SightBead>(true);
    // Stored even when null, so the shared handle stops naming the old marker once a new object is
    // out.
    sightBead = bead;
    if (bead) bead->Init(enemyController);
}

// An unset handle is skipped, so a call for a screen the scene lacks switches nothing, though its
// sound still plays.
void UIManager::Switch(const Obj& obj, bool b) {
    if (obj) obj->SetActive(b);
}

void UIManager::Sound(const char* name) {
    Global::PlaySFX(name, false, false, 1);
}

void UIManager::ShowBattleUI() {
    // Already shown: the weapon buttons are not set up again. An unset BattleUIObj does not stop
    // here, and the main and resource objects are still hidden.
    if (BattleUIObj && BattleUIObj->activeSelf()) return;
    // The weapon buttons first, so that each one shown sets itself up as the panel appears.
    if (BattleUIObj)
        if (auto* panel = BattleUIObj->GetComponent<BattleUI>()) panel->InitWeaponButtons();
    Switch(BattleUIObj, true);
    Switch(ResourcesUIObj, false);
    Switch(MainUIObj, false);
}

void UIManager::ChangeWeapon(int k) {
    if (HeroController::Active) HeroController::Active->TryToChangeWeapon(k);
}

void UIManager::ShowMainUI() {
    if (MainUIObj && MainUIObj->activeSelf()) return;
    Switch(MainUIObj, true);
    Switch(ResourcesUIObj, true);
    Switch(BattleUIObj, false);
    RefreshChestButton();
    if (AutoShootIcon::Active) AutoShootIcon::Active->ShowIcon();
}

void UIManager::SetUIGroupActive(bool b) {
    // The music is requested on each call, even if the group is unset or already in that state.
    Global::PlayBGM(b ? "MainUI" : "Battle", 0.5f, 0.5f, true);
    Switch(UIGroupObj, b);
}

void UIManager::SetSettingButtonActive(bool b) {
    Switch(SettingButtonObj, b);
}

void UIManager::SetBoxButtonActive(bool b) {
    Switch(BoxButtonObj, b);
    if (b) RefreshChestButton();
}

void UIManager::RefreshChestButton() {
    // The button registers itself as it is shown; chests may have come while it was hidden.
    if (ChestButton::Active) ChestButton::Active->Refresh();
}

void UIManager::SetEquipUIActive(bool b) {
    Switch(EquipUIObj, b);
}

// A negative HeroID means no change: a call with false and -1 closes the screen and leaves the
// last hero and arrow in the statics, while 0 is stored like any other ID. Both statics are
// written before the switch, so they are in place when the screen comes on.
void UIManager::SetHeroInfoObjActive(bool b, int HeroID, bool ShowArrow) {
    if (HeroID >= 0) {
        HeroInfo::NowHeroID = HeroID;
        HeroInfo::ShowArrow = ShowArrow;
    }
    Switch(HeroInfoObj, b);
    if (b) Sound("UIPop");
}

void UIManager::SetEquipTipsActive(bool b) {
    Switch(EquipTipsObj, b);
    if (b) Sound("UIPop");
}

// WeaponID follows the same rule as HeroID above: below 0 keeps the last weapon and arrow, 0 and
// up replaces both before the switch.
void UIManager::SetWeaponInfoActive(bool b, int WeaponID, bool ShowArrow) {
    if (WeaponID >= 0) {
        WeaponInfo::NowWeaponID = WeaponID;
        WeaponInfo::ShowArrow = ShowArrow;
    }
    Switch(WeaponInfoObj, b);
    if (b) Sound("UIPop");
}

void UIManager::SetTurretInfoActive(bool b, int TurretID, bool ShowArrow) {
    // The arrow is replaced only together with the ID, so ShowArrow is ignored when TurretID is
    // negative.
    if (TurretID >= 0) {
        TurretInfo::NowTurretID = TurretID;
        TurretInfo::ShowArrow = ShowArrow;
    }
    Switch(TurretInfoObj, b);
    if (b) Sound("UIPop");
}

void UIManager::SetDeckUIActive(bool b) {
    // Sounds on closing as well as opening, unlike the calls that test b first.
    Sound("Click");
    Switch(DeckUIObj, b);
}

void UIManager::OpenWeaponSelectUI(bool b, int) {
    // The picker object switches with its sound; nothing fills it for the slot.
    Switch(WeaponSelectUIObj, b);
    if (b) Sound("UIPop");
}

void UIManager::OpenHeroSelectUI(bool b, int) {
    Switch(HeroSelectUIObj, b);
    if (b) Sound("UIPop");
}

void UIManager::OpenHeroRankUpUI(bool b) {
    Sound("RankUp");
    Switch(HeroRankUpUIObj, b);
}

void UIManager::OpenWeaponRankUpUI(bool b) {
    Sound("RankUp");
    Switch(WeaponRankUpUIObj, b);
}

void UIManager::OpenTeamLevelUpUI(bool b) {
    Sound("RankUp");
    Switch(TeamLevelUpUIObj, b);
}

void UIManager::OpenChestOpenUIObj(bool b) {
    Switch(ChestOpenUIObj, b);
}

void UIManager::OpenGetChestItemUIObj(bool b) {
    Sound("UIPop");
    Switch(GetChestItemUIObj, b);
}

void UIManager::OpenSettingUI() {
    Sound("Click");
    Switch(SettingUIObj, true);
}

void UIManager::OpenTechUI() {
    Switch(TechUIObj, true);
}

void UIManager::OpenGetOfflineGoldUI() {
    Sound("UIPop");
    Switch(GetOfflineGoldUIObj, true);
}

void UIManager::OpenTrialWeaponUIObj(bool b) {
    Sound("UIPop");
    Switch(TrialWeaponUIObj, b);
}

void UIManager::OpenGetNewWeaponUIObj(bool b) {
    Sound("UIPop");
    Switch(GetNewWeaponUIObj, b);
}

void UIManager::OpenBattleActivityInfoUIObj(bool b) {
    Sound("UIPop");
    Switch(BattleActivityInfoUIObj, b);
}

void UIManager::OpenBattleActivityRuleInfoUIObj(bool b) {
    Sound("UIPop");
    Switch(BattleActivityRuleInfoUIObj, b);
}

void UIManager::OpenBattleTipsUIObj(bool b) {
    Sound("UIPop");
    Switch(BattleTipsUIObj, b);
}

void UIManager::OpenBattleResuleUIObj(bool b) {
    Sound("UIPop");
    Switch(BattleResuleUIObj, b);
}

void UIManager::OpenBuySpiritUIObj(bool b) {
    Sound("UIPop");
    Switch(BuySpiritUIObj, b);
}

void UIManager::OpenExitBattleUIObj(bool b) {
    Sound("UIPop");
    Switch(ExitBattleUIObj, b);
}

void UIManager::OpenWeaponPowerUpUIObj(bool b) {
    Switch(WeaponPowerUpUIObj, b);
    // Shut from here, the offer is over as when the dialog closes itself: the marker goes.
    if (b || !BattleManager::Active) return;
    if (engine::Object* group = BattleManager::Active->PowerUpGroupObj.Get(); group && group->activeSelf())
        if (auto* marker = group->GetComponent<PowerUpIconEffect>()) marker->Hide();
}

void UIManager::OpenClearGiftUIObj(bool b) {
    Switch(ClearGiftUIObj, b);
}

void UIManager::OpenUIDescObj(int TitleID, int DescTileID, int DescID) {
    // The object is on before Init runs, so the texts are filled on an active popup; without a
    // UIDesc on it, nothing is filled.
    Switch(UIDescObj, true);
    if (UIDescObj)
        if (UIDesc* desc = UIDescObj->GetComponent<UIDesc>()) desc->Init(TitleID, DescTileID, DescID);
}

void UIManager::OpenUnlockFunctionUIObj(bool b) {
    Sound("GetChestItemUIOpen");
    Switch(UnlockFunctionUIObj, b);
}

void UIManager::OpenAdLoadingUIObj(bool b) {
    Switch(AdLoadingUIObj, b);
}

void UIManager::OpenADGetItemDescUIObj(bool b) {
    Switch(ADGetItemDescUIObj, b);
}

void UIManager::OpenBattleActivityAddTimesUIObj(bool b) {
    Sound("UIPop");
    Switch(BattleActivityAddTimesUIObj, b);
}

void UIManager::OpenResetSkillUIObj(bool b) {
    Sound("UIPop");
    Switch(ResetSkillUIObj, b);
}

void UIManager::ShowShopItemInfoUI(const std::string& CoinSprite, const engine::Text* Price,
                                   ShopItemInfo::Type _type, int k, int32_t Wid, int32_t Heroid,
                                   int32_t ItemID) {
    Sound("UIPop");
    // Init comes after the switch, so what it sets wins over anything the popup sets on itself as
    // it comes on.
    Switch(ShopItemInfoObj, true);
    if (ShopItemInfoObj)
        if (auto* info = ShopItemInfoObj->GetComponent<ShopItemInfo>())
            info->Init(CoinSprite, Price, _type, k, Wid, Heroid, ItemID);
}

// True means the group is unfinished and its object was asked to show, even when TalkUIObj is
// unset.
bool UIManager::ShowTalkUI(int GroupID, int, int) {
    if (DataManager::IsTalkFinish(GroupID)) return false;
    // The talk object is shown; no dialog plays the group.
    Switch(TalkUIObj, true);
    return true;
}

void UIManager::ClickBossButton() {
    // Before the first idle map has started its kill need is unknown: not enough kills yet.
    // The field is being swapped under the fade's cover: no fight starts now.
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return;
    // The pointer may be null, so it is tested before the kill need is read. Reaching the need is
    // enough: with m_KillNumMax 30, 29 kills are refused and 30 go on.
    const IdleMapData* map = BattleManager::idleMapDataNow;
    if (!map || BattleManager::KillNum < map->m_KillNumMax) {
        ErrorMsg::ShowErrorMsg(1000036);
        return;
    }
    // The last idle map itself still passes: with IdleIDMax 50, map 50 goes on and 51 is refused.
    if (DataManager::IdleMapID() > Global::IdleIDMax) {
        ErrorMsg::ShowErrorMsg(1000042);
        return;
    }
    Global::PlaySFX("Click2", true, false, 1);
    if (BattleManager::Active) BattleManager::Active->BossFightStart(0);
}

// Shows its toast only while a stage change is running and the Under animation is on; otherwise it
// does nothing.
void UIManager::ShowCoverErrorMsg() {
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag &&
        ChangeStageAnimationObj_Under && ChangeStageAnimationObj_Under->activeSelf())
        ErrorMsg::ShowErrorMsg(1000030);
}

engine::Routine UIManager::ShowStageMoveAnimation(float t) {
    // Switched before the first co_await, so the cover is asked for ahead of the wait and not
    // after it.
    Switch(CoverObj, true);
    co_await engine::WaitForSeconds{t};
    Switch(ChangeStageAnimationObj, true);
}

engine::Routine UIManager::ShowStageMoveAnimation_Under(float t) {
    Switch(CoverObj, true);
    co_await engine::WaitForSeconds{t};
    Switch(ChangeStageAnimationObj_Under, true);
}

engine::Routine UIManager::UiBlackCoverSetActive(bool b, float t) {
    co_await engine::WaitForSeconds{t};
    // The cover is looked up after the wait, so one that starts meanwhile is switched too and a
    // missing one is ignored.
    UIBlackCover::UIBlackCover_SetActive(b);
}

// The pointers lead into this object, so they are good only while it lives, and writing through
// one changes the field itself. Entries are given whether or not the handle holds an object. The
// four HUD roots and WifiUI are not listed. A new screen field must be added here under its exact
// name, or building by name will not reach it.
std::vector<std::pair<std::string, UIManager::Obj*>> UIManager::ScreenFields() {
    return {{"ChangeStageAnimationObj", &ChangeStageAnimationObj},
            {"ChangeStageAnimationObj_Under", &ChangeStageAnimationObj_Under},
            {"BattleUIObj", &BattleUIObj},
            {"MainUIObj", &MainUIObj},
            {"ResourcesUIObj", &ResourcesUIObj},
            {"CoverObj", &CoverObj},
            {"SettingButtonObj", &SettingButtonObj},
            {"BoxButtonObj", &BoxButtonObj},
            {"UIGroupObj", &UIGroupObj},
            {"EquipUIObj", &EquipUIObj},
            {"EquipTipsObj", &EquipTipsObj},
            {"HeroInfoObj", &HeroInfoObj},
            {"WeaponInfoObj", &WeaponInfoObj},
            {"TurretInfoObj", &TurretInfoObj},
            {"DeckUIObj", &DeckUIObj},
            {"WeaponSelectUIObj", &WeaponSelectUIObj},
            {"HeroSelectUIObj", &HeroSelectUIObj},
            {"HeroRankUpUIObj", &HeroRankUpUIObj},
            {"WeaponRankUpUIObj", &WeaponRankUpUIObj},
            {"TeamLevelUpUIObj", &TeamLevelUpUIObj},
            {"SettingUIObj", &SettingUIObj},
            {"ChestOpenUIObj", &ChestOpenUIObj},
            {"GetChestItemUIObj", &GetChestItemUIObj},
            {"TechUIObj", &TechUIObj},
            {"GetOfflineGoldUIObj", &GetOfflineGoldUIObj},
            {"TrialWeaponUIObj", &TrialWeaponUIObj},
            {"GetNewWeaponUIObj", &GetNewWeaponUIObj},
            {"UnlockFunctionUIObj", &UnlockFunctionUIObj},
            {"AdLoadingUIObj", &AdLoadingUIObj},
            {"ADGetItemDescUIObj", &ADGetItemDescUIObj},
            {"BattleActivityInfoUIObj", &BattleActivityInfoUIObj},
            {"BattleActivityRuleInfoUIObj", &BattleActivityRuleInfoUIObj},
            {"BattleTipsUIObj", &BattleTipsUIObj},
            {"BattleResuleUIObj", &BattleResuleUIObj},
            {"BuySpiritUIObj", &BuySpiritUIObj},
            {"BattleActivityAddTimesUIObj", &BattleActivityAddTimesUIObj},
            {"ResetSkillUIObj", &ResetSkillUIObj},
            {"ExitBattleUIObj", &ExitBattleUIObj},
            {"WeaponPowerUpUIObj", &WeaponPowerUpUIObj},
            {"TalkUIObj", &TalkUIObj},
            {"ClearGiftUIObj", &ClearGiftUIObj},
            {"UIDescObj", &UIDescObj},
            {"ShopItemInfoObj", &ShopItemInfoObj},
            {"SettingLogRoot", &SettingLogRoot}};
}
