#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "shop/ShopItemInfo.h"
#include "ui/DamageText.h"
#include "weapons/WeaponController.h"

class WifiProblemUI;
class SightBead;
class EnemyController;
namespace engine {
class Text;
}

// The main scene's one screen layer: a field per screen, popup and HUD root, the shared art
// tables, and the operations through which the game opens and closes them. There is no stack:
// an operation switches one object and plays its sound; each screen closes itself.
class UIManager : public engine::Behaviour {
public:
    using Obj = engine::Handle<engine::Object>;
    inline static UIManager* Active = nullptr;
    // The aim marker spawned last; it may have gone back to the pool since.
    inline static engine::Handle<SightBead> sightBead;
    static void ResetStatics() {
        Active = nullptr;
        sightBead = nullptr;
    }

    // Shared art tables (sprite paths and colours), sized as the scene replaces them.
    std::vector<std::string> ButtonSprites = std::vector<std::string>(3);
    std::vector<glm::vec4> QualityBg = std::vector<glm::vec4>(4);
    std::vector<glm::vec4> QualityText = std::vector<glm::vec4>(4);
    std::vector<glm::vec4> CostTextCol = std::vector<glm::vec4>(2);
    std::vector<std::string> CardIconSprites = std::vector<std::string>(2);
    std::vector<std::string> CardBarSprites = std::vector<std::string>(2);
    std::vector<std::string> CardBGSprites = std::vector<std::string>(4);
    std::string CardBgSpriteUnknown;
    std::vector<std::string> LootBGSprites = std::vector<std::string>(4);
    std::vector<std::string> TabBGSprites = std::vector<std::string>(3);
    std::vector<std::string> TabBGSelectedSprites = std::vector<std::string>(3);
    std::vector<std::string> SkillSliderSprites = std::vector<std::string>(2);
    std::vector<std::string> ItemBgSprites = std::vector<std::string>(4);

    Obj DamageTextRoot, CritTextRoot, SightBeadRoot, EnemyHPBarRoot;

    Obj ChangeStageAnimationObj, ChangeStageAnimationObj_Under, BattleUIObj, MainUIObj, ResourcesUIObj,
        CoverObj, SettingButtonObj, BoxButtonObj, UIGroupObj, EquipUIObj, EquipTipsObj, HeroInfoObj,
        WeaponInfoObj, TurretInfoObj, DeckUIObj, WeaponSelectUIObj, HeroSelectUIObj, HeroRankUpUIObj,
        WeaponRankUpUIObj, TeamLevelUpUIObj, SettingUIObj, ChestOpenUIObj, GetChestItemUIObj, TechUIObj,
        GetOfflineGoldUIObj, TrialWeaponUIObj, GetNewWeaponUIObj, UnlockFunctionUIObj;
    engine::Handle<WifiProblemUI> WifiUI;
    Obj AdLoadingUIObj, ADGetItemDescUIObj, BattleActivityInfoUIObj, BattleActivityRuleInfoUIObj,
        BattleTipsUIObj, BattleResuleUIObj, BuySpiritUIObj, BattleActivityAddTimesUIObj, ResetSkillUIObj,
        ExitBattleUIObj, WeaponPowerUpUIObj, TalkUIObj, ClearGiftUIObj, UIDescObj, ShopItemInfoObj,
        SettingLogRoot;

    inline static const char* const DamagePrefab = "UI/UIPrefab/Battle/Damage";

    // Floating numbers. damageType is the weapon's damage kind: 0 strike, 1 explosion, 2 energy,
    // 3 poison, 4 heal; Flag 0 plain, 1 critical, 2 head shot, 3 crush, 4 disintegration.
    void ShowDamageText(double Damage, engine::Object* TargetObj, int damageType, int Flag);
    void ShowDamageText(double Damage, engine::Object* TargetObj, DamageText::Type type);
    void ShowAdditionalText(double Damage, engine::Object* TargetObj, int damageType, int Flag);
    void ShowMissText(engine::Object* TargetObj);
    // Replaces the hero weapon's aim marker: the old one hides; a new one is spawned for a
    // weapon that aims by itself and has a target, or for one that fires straight ahead.
    void ShowSightBead(EnemyController* enemyController);
    // What a floating number was asked to show; a listener, when set, hears of each one.
    struct Text {
        std::string kind;  // "Damage", "Additional", "Miss"
        double Damage = 0;
        engine::Handle<engine::Object> target;
        WeaponController::DamageType damageType = WeaponController::DamageType::Strike;
        int Flag = 0;
        DamageText::Type style = DamageText::Type::Normal;  // for numbers given by style
    };
    inline static void (*OnText)(const UIManager& ui, const Text& text) = nullptr;
    // The style a hit's number takes.
    static DamageText::Type HitStyle(int damageType, int Flag);
    static DamageText::Type AdditionalStyle(int damageType);

    // Screen switches.
    void ShowBattleUI();
    // A weapon button's press: the hero switches to deck slot k (or refuses with a toast).
    void ChangeWeapon(int k);
    void ShowMainUI();
    void SetUIGroupActive(bool b);
    void SetSettingButtonActive(bool b);
    void SetBoxButtonActive(bool b);

    // Open and close operations: the object is switched to b and the sound played before or after.
    void SetEquipUIActive(bool b);
    void SetHeroInfoObjActive(bool b, int HeroID, bool ShowArrow);
    void SetEquipTipsActive(bool b);
    void SetWeaponInfoActive(bool b, int WeaponID, bool ShowArrow);
    void SetTurretInfoActive(bool b, int TurretID, bool ShowArrow);
    void SetDeckUIActive(bool b);
    void OpenWeaponSelectUI(bool b, int PosIndex);
    void OpenHeroSelectUI(bool b, int PosIndex);
    void OpenHeroRankUpUI(bool b);
    void OpenWeaponRankUpUI(bool b);
    void OpenTeamLevelUpUI(bool b);
    void OpenChestOpenUIObj(bool b);
    void OpenGetChestItemUIObj(bool b);
    void OpenSettingUI();
    void OpenTechUI();
    void OpenGetOfflineGoldUI();
    void OpenTrialWeaponUIObj(bool b);
    void OpenGetNewWeaponUIObj(bool b);
    void OpenBattleActivityInfoUIObj(bool b);
    void OpenBattleActivityRuleInfoUIObj(bool b);
    void OpenBattleTipsUIObj(bool b);
    void OpenBattleResuleUIObj(bool b);
    void OpenBuySpiritUIObj(bool b);
    void OpenExitBattleUIObj(bool b);
    void OpenWeaponPowerUpUIObj(bool b);
    void OpenClearGiftUIObj(bool b);
    void OpenUIDescObj(int TitleID, int DescTileID, int DescID);
    void OpenUnlockFunctionUIObj(bool b);
    void OpenAdLoadingUIObj(bool b);
    void OpenADGetItemDescUIObj(bool b);
    void OpenBattleActivityAddTimesUIObj(bool b);
    void OpenResetSkillUIObj(bool b);
    // The shop's item-detail popup for slot k with the slot's price icon and label.
    void ShowShopItemInfoUI(const std::string& CoinSprite, const engine::Text* Price,
                            ShopItemInfo::Type _type, int k, int32_t Wid, int32_t Heroid, int32_t ItemID);
    // False, opening nothing, when the talk group is already finished.
    bool ShowTalkUI(int GroupID, int EndType, int Value);

    // The main menu's boss button: does nothing during a stage-change fade; refuses with a toast
    // until the idle map's kills are reached or past the last idle map; otherwise starts the fight.
    void ClickBossButton();
    void ShowCoverErrorMsg();

    // Stage-change cover: CoverObj at once, the stage-change animation t scaled seconds later.
    engine::Routine ShowStageMoveAnimation(float t);
    engine::Routine ShowStageMoveAnimation_Under(float t);
    // Waits t scaled seconds, then switches the black cover's object to b.
    static engine::Routine UiBlackCoverSetActive(bool b, float t);

    // Every screen field that is set, with its field name (the main scene builds them by name).
    std::vector<std::pair<std::string, Obj*>> ScreenFields();

protected:
    void Awake() override;

private:
    void Record(Text text);
    DamageText* SpawnNumber(const Obj& root);
    static void Switch(const Obj& obj, bool b);
    static void RefreshChestButton();
    static void Sound(const char* name);
};
