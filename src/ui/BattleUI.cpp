/*
 * Runs the battle panel from shared battle state: each enabling lays out the skill buttons and
 * rewrites the stage counter, and each frame copies energy and road-block points into their texts.
 * Other calls are passed on to the weapon buttons, the turret list, the boss bar and the leave
 * dialog. Handles are tested before use, so an unassigned part costs only its own display, and
 * some of these gaps are logged once. InitWeaponButtons has to run before the panel shows, because
 * enabling the panel does not call it.
 */
#include "ui/BattleUI.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/RoadBlockGroup.h"
#include "combat/Tech.h"
#include "data/EnemyInfoData.h"
#include "data/Global.h"
#include "data/MapData.h"
#include "data/SettingLog.h"
#include "engine/resource/TypeRegistry.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BossHpBar.h"
#include "ui/TurretListUI.h"
#include "ui/UIManager.h"
#include "ui/WeaponButtonLook.h"
#include "ui/WeaponButtonRules.h"

// SkillButtonPosIndex and SkillIconShowFlag are not listed because LayOutSkillButtons sets both
// again on each enabling.
REGISTER_COMPONENT(BattleUI, FIELD(battleWeaponButtons), FIELD(StageText), FIELD(EnegyText), FIELD(HpText),
                   FIELD(SkillButtonList), FIELD(SkillButtonPosList), FIELD(SkillEnegyObj),
                   FIELD(SkillEnegyLockObj), FIELD(SkillIconShowButton), FIELD(SkillIconShowButtonIcon),
                   FIELD(SkillIconGroupRT), FIELD(GearObj), FIELD(turretListUI));

namespace {

// Without a current map nothing is hidden.
int HideSkillButton() {
    return BattleManager::MapID_Now ? BattleManager::MapID_Now->m_HideSkillButton : 0;
}

}  // namespace

void BattleUI::ReportMissing(const char* field) {
    // insert().second is true only for a name not yet in the set, so a gap met again on a later
    // call adds no further line. Two missing entries of one list share a name and so give one
    // line.
    if (reported_.insert(field).second) SettingLog::LogError(std::string("BattleUI: no ") + field);
}

// Null for an index outside the list as well as for an empty handle, so callers need only one
// test.
BattleWeaponButton* BattleUI::Button(int k) const {
    if (k < 0 || size_t(k) >= battleWeaponButtons.size()) return nullptr;
    return battleWeaponButtons[size_t(k)].Get();
}

void BattleUI::OnEnable() {
    LayOutSkillButtons();
    SetStageText();
    if (turretListUI) turretListUI->Hide();
    WeaponButtonLook::SetShown(GearObj.Get(), false);
    CheckGear();
}

// Packs the unlocked buttons into the slots without gaps. With flags {true, false, true}, button 0
// takes slot 0, button 2 takes slot 1 and SkillButtonPosIndex ends at 2. The group is also put
// back in its slid-in state, so flag, position and icon agree whatever the last toggle left.
void BattleUI::LayOutSkillButtons() {
    SkillButtonPosIndex = 0;
    SkillIconShowFlag = true;
    WeaponButtonLook::SetShown(SkillIconShowButtonIcon.Get(), false);
    if (SkillIconGroupRT) SkillIconGroupRT->setAnchoredPosition({0, 0});
    const bool hidden = HideSkillButton() != 0;
    for (size_t i = 0; i < Tech::TechSkillUnlock.size(); ++i) {
        engine::Object* button = i < SkillButtonList.size() ? SkillButtonList[i].Get() : nullptr;
        if (!button) {
            ReportMissing("SkillButtonList entry");
            continue;
        }
        if (!Tech::TechSkillUnlock[i] || hidden) {
            WeaponButtonLook::SetShown(button, false);
            continue;
        }
        if (size_t(SkillButtonPosIndex) >= SkillButtonPosList.size()) {
            ReportMissing("SkillButtonPosList slot");  // no slot to put it in: it stays hidden
            WeaponButtonLook::SetShown(button, false);
            continue;
        }
        WeaponButtonLook::SetShown(button, true);
        if (auto* rt = button->GetComponent<engine::RectTransform>())
            rt->setAnchoredPosition(SkillButtonPosList[size_t(SkillButtonPosIndex)]);
        // Advanced only after a button is placed; a skipped one must not use up a slot.
        ++SkillButtonPosIndex;
    }
    // The index now counts the placed buttons, so with none placed the lock object shows instead
    // of the energy display.
    const bool energy = SkillButtonPosIndex > 0 && !hidden;
    WeaponButtonLook::SetShown(SkillEnegyObj.Get(), energy);
    WeaponButtonLook::SetShown(SkillIconShowButton.Get(), energy);
    WeaponButtonLook::SetShown(SkillEnegyLockObj.Get(), !energy);
}

// StageCounter(3, 12) gives "3/12" and StageCounter(3, 100) gives "3".
std::string BattleUI::StageCounter(int cleared, int stages) {
    if (stages >= 100) return std::to_string(cleared);
    return std::to_string(cleared) + "/" + std::to_string(stages);
}

void BattleUI::SetStageText() {
    if (!StageText) {
        ReportMissing("StageText");
        return;
    }
    // Without a wave script or a battle the parts count as 0, so the text reads "0/0" rather than
    // keeping an old value.
    const int n = BattleManager::EnemyInfoData_Now
                      ? int(BattleManager::EnemyInfoData_Now->enemyInfoData_Stages.size())
                      : 0;
    const int c = BattleManager::Active ? BattleManager::Active->ClearStageNum : 0;
    StageText->text = StageCounter(c, n);
}

void BattleUI::EnterNewStage() {
    SetStageText();
}

void BattleUI::Update() {
    // Cut to a whole number before printing: 3.9 shows as 3, so a point appears only once it is
    // complete.
    if (EnegyText)
        EnegyText->text = std::to_string(static_cast<long long>(std::trunc(BattleManager::SkillEnegy)));
    if (HpText) HpText->text = Global::NumToString(RoadBlockGroup::RoadBlockHp);
}

void BattleUI::InitWeaponButtons() {
    for (int i = 0; i < 3; ++i) {
        BattleWeaponButton* button = Button(i);
        const bool filled = WeaponButtonRules::SlotFilled(i, reportedRows_);
        if (!button) {
            if (filled) ReportMissing("weapon button");
            continue;
        }
        // An already shown button keeps its set-up.
        WeaponButtonLook::SetShown(button->gameObject(), filled);
    }
}

// Gives the button its selected look; CancelSelectWeaponButton takes it away, which may also
// replay that button's ammunition bar.
void BattleUI::ResetSelectWeaponButton(int k) {
    if (k < 0 || k >= 3) return;
    if (BattleWeaponButton* b = Button(k)) b->SelectButton(true);
}

void BattleUI::CancelSelectWeaponButton(int k) {
    if (k < 0 || k >= 3) return;
    if (BattleWeaponButton* b = Button(k)) b->SelectButton(false);
}

void BattleUI::PlayReloadOverAnimation(int k) {
    if (BattleWeaponButton* b = Button(k)) b->PlayReloadOverAnimation();
}

// The number belongs to the boss bar, not to this panel. Outside the boss state, or with a
// negative count, its text is left alone.
void BattleUI::CheckGear() {
    if (BattleManager::GearNum < 0 || BattleManager::NowState != BattleManager::State::Boss) return;
    BossHpBar* bar = BossHpBar::Active;
    if (bar && bar->GearNum) bar->GearNum->text = Global::NumToString(BattleManager::GearNum);
}

void BattleUI::ShowTurretUI(int Type, ObstacleInfo_TurretBase* obstacleInfo_TurretBase) {
    if (turretListUI) turretListUI->Show(Type, obstacleInfo_TurretBase, false);
    Global::PlaySFX("ShowTurretUI", false, false, 1);
}

void BattleUI::HideTurretList() {
    if (gameObject()->activeInHierarchy() && turretListUI) turretListUI->Hide();
}

// The click sounds even when the dialog is refused.
void BattleUI::ExitBattle() {
    const BattleManager* battle = BattleManager::Active;
    // Not once the battle is over, nor while the field is being swapped.
    if (BattleManager::NowState != BattleManager::State::Idle && battle && !battle->NextStageAnimationFlag &&
        UIManager::Active)
        UIManager::Active->OpenExitBattleUIObj(true);
    Global::PlaySFX("Click", false, false, 1);
}

void BattleUI::ClickSkillShowButton() {
    Global::PlaySFX("Click", false, false, 1);
    if (HideSkillButton() == 1) return;
    // Flipped first, since the position and the icon below follow the new value: the first click
    // after opening moves the group to x -500 and shows the icon, the next one undoes both.
    SkillIconShowFlag = !SkillIconShowFlag;
    if (SkillIconGroupRT)
        SkillIconGroupRT->setAnchoredPosition({SkillIconShowFlag ? 0.0f : kSkillGroupOutX, 0});
    WeaponButtonLook::SetShown(SkillIconShowButtonIcon.Get(), !SkillIconShowFlag);
}
