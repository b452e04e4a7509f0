/*
 * Runs the turret menu of the selected slot. Show fills it with pooled buttons, either the
 * buildable turrets or an upgrade and remove pair, and Hide empties it. ClickButton works in two
 * steps: the first click on a button checks and selects it, the second carries it out on the slot.
 * The selected slot, the selected button and the button list have to change together, which is why
 * Show and Hide reset all three.
 */
#include "ui/TurretListUI.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "data/DataTables.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "ui/ErrorMsg.h"

REGISTER_COMPONENT(TurretListUI, FIELD(animator), FIELD(TurretButtonPrefabPath), FIELD(BaseYMove));

namespace {

constexpr int kNotEnoughGears = 1000065;
constexpr int kNoFurtherLevel = 1000066;

}  // namespace

void TurretListUI::Awake() {
    if (!animator) animator = gameObject()->GetComponent<engine::Animator>();
}

void TurretListUI::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

// Lists turrets by rising quality and, within one quality, in TurretList's own order. Turrets
// without weapon data or with a quality outside 0 to 3 are left out.
std::vector<int> TurretListUI::BuildList(int teamLevel) {
    std::vector<int> all;
    for (const auto& [id, rows] : TurretData::TurretList) all.push_back(id);
    std::vector<int> listed;
    for (int quality = 0; quality <= 3; ++quality)
        for (int id : all) {
            const WeaponData* weapon = DataTables::GetWeaponData(id);
            if (!weapon || weapon->m_Quality != quality) continue;
            if (std::find(listed.begin(), listed.end(), id) != listed.end()) continue;
            // The unlock level itself is enough: a turret unlocked at 5 appears for a team of
            // level 5, not 4.
            if (weapon->m_UnlockLevel <= teamLevel) listed.push_back(id);
        }
    return listed;
}

void TurretListUI::Show(int ShowType, ObstacleInfo_TurretBase* slot, bool Reset) {
    if (ObstacleInfo_TurretBase* selected = obstacleInfo_TurretBase_Select.Get()) {
        // Asking again for the slot already shown keeps the list and its selection; Reset forces a
        // rebuild.
        if (selected == slot && !Reset) return;
        selected->CancleSelect();
    }
    NowSelectTurretButton.Reset();
    obstacleInfo_TurretBase_Select = slot;
    // Old buttons go back before new ones are taken, so the pool can hand them out again.
    DestroyAllButton();
    if (ShowType == 0) {
        TempTurretIDList.clear();
        for (const auto& [id, rows] : TurretData::TurretList) TempTurretIDList.push_back(id);
        TurretIDList = BuildList(PlayerDataSave::Save ? DataManager::TeamLevel() : 0);
        for (int id : TurretIDList) AddOneButton(id, 0, TurretButton::ButtonType::Build);
    } else if (ShowType == 1 && slot && slot->IsBuiltATurret()) {
        AddOneButton(slot->TurretID, slot->TurretLevel, TurretButton::ButtonType::Upgrade);
        AddOneButton(slot->TurretID, slot->TurretLevel, TurretButton::ButtonType::Destroy);
    }
    ResetButtonPos();
    Trigger("Show");
}

void TurretListUI::Hide() {
    // The slot is deselected and the animation fired only while the slot still exists; the buttons
    // are cleared in either case.
    if (ObstacleInfo_TurretBase* selected = obstacleInfo_TurretBase_Select.Get()) {
        selected->CancleSelect();
        obstacleInfo_TurretBase_Select.Reset();
        Trigger("Hide");
    }
    obstacleInfo_TurretBase_Select.Reset();
    DestroyAllButton();
    NowSelectTurretButton.Reset();
}

void TurretListUI::AddOneButton(int ID, int Level, TurretButton::ButtonType type) {
    engine::Object* obj = ObjectPool::LoadFromResources(TurretButtonPrefabPath, true);
    if (!obj) return;  // the pool has said which template is missing
    auto* button = obj->GetComponent<TurretButton>();
    if (!button) {
        SettingLog::LogError("template '" + TurretButtonPrefabPath + "' has no TurretButton");
        // The unusable object is handed back instead of being left in the scene.
        ObjectPool::PutIntoPool(obj);
        return;
    }
    obj->SetParent(gameObject(), false);
    obj->transform()->setLocalPosition(glm::vec3(0));
    obj->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    obj->transform()->setLocalScale(glm::vec3(1));
    // Init runs on each reuse because a pooled button still carries its former turret, level and
    // state.
    button->Init(ID, Level, type);
    turretButtons.emplace_back(button);
}

void TurretListUI::DestroyAllButton() {
    for (const auto& button : turretButtons)
        if (button) ObjectPool::PutIntoPool(button->gameObject());
    turretButtons.clear();
}

// Stacks the buttons centred on 0, two BaseYMove apart, the first at the top if BaseYMove is
// positive. With a BaseYMove of 50, three buttons sit at 100, 0 and -100, two at 50 and -50.
void TurretListUI::ResetButtonPos() {
    const int n = int(turretButtons.size());
    for (int i = 0; i < n; ++i)
        if (TurretButton* button = turretButtons[size_t(i)].Get())
            if (auto* rt = button->gameObject()->GetComponent<engine::RectTransform>())
                rt->setAnchoredPosition({0, float(n - 1 - 2 * i) * BaseYMove});
}

void TurretListUI::ClickButton(TurretButton* button) {
    ObstacleInfo_TurretBase* slot = obstacleInfo_TurretBase_Select.Get();
    if (!slot || !button) return;
    // Copied now because the Build case still needs the ID after Show has returned this button to
    // the pool.
    const int id = button->TurretID;
    if (NowSelectTurretButton.Get() == button) {
        slot->CanclePreview();
        switch (button->nowType) {
            case TurretButton::ButtonType::Destroy:
                slot->DestroyTurret();
                Hide();
                return;
            case TurretButton::ButtonType::Upgrade: {
                const bool done = slot->UpgradeTurret();
                // Read after the upgrade, so the checks below concern the following step. The
                // level count is tested before the cost, which keeps GetBuildCost from being asked
                // about a level beyond the last.
                const int L = slot->TurretLevel;
                if (done && L < ObstacleInfo_TurretBase::LevelCount(id) &&
                    BattleManager::GearNum >= TurretWeaponBase::GetBuildCost(id, L) &&
                    L <= ObstacleInfo_TurretBase::LevelLimit(id)) {
                    // The same buttons move on to the new level. Init also deselects them, so the
                    // next upgrade again takes two clicks; the selected button is cleared to
                    // match.
                    for (const auto& b : turretButtons)
                        if (b) b->Init(id, L, b->nowType);
                    slot->ShowArea(id, L);
                    NowSelectTurretButton.Reset();
                } else {
                    Hide();
                }
                return;
            }
            case TurretButton::ButtonType::Build: {
                // Open again as the upgrade list only while the gears cover the next level.
                if (slot->BuildTurret(id) &&
                    BattleManager::GearNum >= TurretWeaponBase::GetBuildCost(id, slot->TurretLevel)) {
                    // Reset must be true: the slot is still the selected one, and Show would
                    // otherwise return at once. ShowArea follows because Show first cancels the
                    // slot's selection.
                    Show(1, slot, true);
                    slot->ShowArea(id, 0);
                    NowSelectTurretButton.Reset();
                } else {
                    Hide();
                }
                return;
            }
        }
        return;
    }
    // Clicking a different button drops the old selection and its preview before the checks, so a
    // refused click leaves nothing selected.
    if (TurretButton* other = NowSelectTurretButton.Get()) {
        other->CancleSelect();
        slot->CanclePreview();
        NowSelectTurretButton.Reset();
    }
    // Removing a turret needs neither a further level nor gears, so it skips these checks.
    if (button->nowType != TurretButton::ButtonType::Destroy) {
        const int level = button->TurretLevel;
        // With a limit of 3, a button at level 3 is refused and one at level 2 goes on to the gear
        // check.
        if (level >= ObstacleInfo_TurretBase::LevelCount(id) ||
            level >= ObstacleInfo_TurretBase::LevelLimit(id)) {
            ErrorMsg::ShowErrorMsg(kNoFurtherLevel);
            return;
        }
        if (BattleManager::GearNum < TurretWeaponBase::GetBuildCost(id, level)) {
            ErrorMsg::ShowErrorMsg(kNotEnoughGears);
            return;
        }
        if (button->nowType == TurretButton::ButtonType::Build) slot->BuildPreview(id, level, true);
    }
    // Reached only after the checks have passed; the next click on this button takes the branch
    // that carries it out.
    button->BeSelect();
    NowSelectTurretButton = button;
}
