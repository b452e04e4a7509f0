#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BattleWeaponButton;
class ObstacleInfo_TurretBase;
class TurretListUI;

// The panel of the staged battles: stage counter, boss-skill energy and road-block hit points,
// the boss-skill buttons with the toggle that slides them away, the three weapon buttons, the
// battle turret list and the leave button.
class BattleUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleUI);

public:
    inline static BattleUI* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    static constexpr float kSkillGroupOutX = -500;

    std::vector<engine::Handle<BattleWeaponButton>> battleWeaponButtons =
        std::vector<engine::Handle<BattleWeaponButton>>(3);
    engine::Handle<engine::Text> StageText;
    engine::Handle<engine::Text> EnegyText;
    engine::Handle<engine::Text> HpText;
    // Entry i belongs to research flag i of Tech::TechSkillUnlock: repair, air strike, speed-up.
    std::vector<engine::Handle<engine::Object>> SkillButtonList;
    std::vector<glm::vec2> SkillButtonPosList;  // the slots the shown buttons fill, first first
    int SkillButtonPosIndex = 0;
    engine::Handle<engine::Object> SkillEnegyObj;
    engine::Handle<engine::Object> SkillEnegyLockObj;
    bool SkillIconShowFlag = true;  // the skill group is slid in
    engine::Handle<engine::Object> SkillIconShowButton;
    engine::Handle<engine::Object> SkillIconShowButtonIcon;  // shown while the group is slid out
    engine::Handle<engine::RectTransform> SkillIconGroupRT;
    engine::Handle<engine::Object> GearObj;
    engine::Handle<TurretListUI> turretListUI;

    // Shows button i exactly when deck slot i holds a weapon; run before the panel is shown.
    void InitWeaponButtons();
    // Only slots 0 to 2; any other k changes nothing.
    void ResetSelectWeaponButton(int k);
    void CancelSelectWeaponButton(int k);
    void PlayReloadOverAnimation(int k);
    void EnterNewStage();
    void CheckGear();
    // Type 0 for an empty slot, 1 for a built turret.
    void ShowTurretUI(int Type, ObstacleInfo_TurretBase* obstacleInfo_TurretBase);
    // Hides the turret list while the screen shows.
    void HideTurretList();
    void ExitBattle();
    void ClickSkillShowButton();

    // "c/n" stages cleared of n; c alone from 100 stages.
    static std::string StageCounter(int cleared, int stages);

protected:
    void Awake() override { Active = this; }
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }

private:
    void LayOutSkillButtons();
    void SetStageText();
    void ReportMissing(const char* field);
    BattleWeaponButton* Button(int k) const;
    std::set<std::string> reported_;  // fields found empty, logged once each
    std::set<int> reportedRows_;
};
