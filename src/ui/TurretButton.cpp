/*
 * Shows one build, upgrade or remove choice and passes clicks on to the turret list. Init stores
 * the turret and level, and SetType and SetState derive from them which icons and texts are
 * visible. Update rechecks the cost colour at intervals. Click decides nothing itself: the list
 * judges it and answers with BeSelect, CancleSelect or a new Init.
 */
#include "ui/TurretButton.h"

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo_TurretBase.h"
#include "battle/TurretWeaponBase.h"
#include "combat/Tech.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/TurretData.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "ui/BattleUI.h"
#include "ui/TurretListUI.h"

REGISTER_COMPONENT(TurretButton, FIELD(TurretIcon), FIELD(CostText), FIELD(DestroyText), FIELD(DescText),
                   FIELD(DestroyIconObj), FIELD(OKIconObj), FIELD(UpgradeIconObj), FIELD(DescObj),
                   FIELD(CostColor), FIELD(CheckIntervalMax));

namespace {

constexpr int kRemoveLabel = 91284;
constexpr int kNoFurtherLevelLabel = 91285;
constexpr int kRemoveDesc = 91297;

std::string Replace(std::string s, const std::string& value) {
    // Searching on from behind the inserted value keeps a value that itself contains "&1" from
    // looping forever. "+&1" with "40" becomes "+40".
    for (size_t at = s.find("&1"); at != std::string::npos; at = s.find("&1", at + value.size()))
        s.replace(at, 2, value);
    return s;
}

// The level is the index into the turret's rows; an unknown turret or a level outside them adds 0.
int AttackAdd(int ID, int L) {
    auto it = TurretData::TurretList.find(ID);
    if (it == TurretData::TurretList.end() || L < 0 || size_t(L) >= it->second.size()) return 0;
    return it->second[size_t(L)]->m_AttackAdd;
}

}  // namespace

void TurretButton::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void TurretButton::Show(engine::Object* o, bool b) {
    // Calls SetActive only on a real change, and accepts null so that callers can pass unset
    // handles.
    if (o && o->activeSelf() != b) o->SetActive(b);
}

void TurretButton::Init(int ID, int Level, ButtonType type) {
    // ID and level are stored first because SetType reads them for the icon and cost. Ending in
    // Normal clears any selection left from an earlier use of the button.
    TurretID = ID;
    TurretLevel = Level;
    SetType(type);
    SetState(ButtonState::Normal);
}

void TurretButton::SetType(ButtonType type) {
    nowType = type;
    if (type == ButtonType::Destroy) {
        Show(TurretIcon ? TurretIcon->gameObject() : nullptr, false);
        Show(UpgradeIconObj.Get(), false);
        Show(CostText ? CostText->gameObject() : nullptr, false);
        Show(DestroyIconObj.Get(), true);
        if (DestroyText) {
            Show(DestroyText->gameObject(), true);
            DestroyText->text = Global::GetString(kRemoveLabel);
        }
        return;
    }
    Show(TurretIcon ? TurretIcon->gameObject() : nullptr, true);
    Show(CostText ? CostText->gameObject() : nullptr, true);
    Show(DestroyText ? DestroyText->gameObject() : nullptr, false);
    Show(UpgradeIconObj.Get(), type == ButtonType::Upgrade);
    Show(DestroyIconObj.Get(), false);
    // Runs last because it may reverse the visibility set above: at the highest level it hides the
    // cost and shows DestroyText as a label.
    SetTurretInfo();
}

void TurretButton::SetTurretInfo() {
    const WeaponData* weapon = DataTables::GetWeaponData(TurretID);
    if (TurretIcon) TurretIcon->sprite = weapon ? weapon->m_Icon : std::string();
    // Both bounds must leave room: with 5 levels in the data and a limit of 3, a turret at level 3
    // gets the label instead of a cost.
    if (TurretLevel < ObstacleInfo_TurretBase::LevelCount(TurretID) &&
        TurretLevel < ObstacleInfo_TurretBase::LevelLimit(TurretID)) {
        if (CostText) {
            Show(CostText->gameObject(), true);
            CostText->text = Global::NumToString(TurretWeaponBase::GetBuildCost(TurretID, TurretLevel));
        }
        Show(DestroyText ? DestroyText->gameObject() : nullptr, false);
        // Needs the cost to be active already, since SetCostColor does nothing while it is hidden.
        SetCostColor();
        return;
    }
    Show(CostText ? CostText->gameObject() : nullptr, false);
    if (DestroyText) {
        Show(DestroyText->gameObject(), true);
        DestroyText->text = Global::GetString(kNoFurtherLevelLabel);
    }
}

bool TurretButton::CostShown() const {
    return CostText && CostText->gameObject()->activeSelf();
}

void TurretButton::SetCostColor() {
    if (!CostShown() || CostColor.size() < 2) return;
    // Exactly enough gears count as affordable: 100 gears against a cost of 100 use colour 0.
    const bool short_ = BattleManager::GearNum < TurretWeaponBase::GetBuildCost(TurretID, TurretLevel);
    CostText->color = CostColor[short_ ? 1 : 0];
}

std::string TurretButton::SelectDesc(ButtonType type, int ID, int Level) {
    if (type == ButtonType::Destroy)
        return Replace(Global::GetString(kRemoveDesc),
                       std::to_string(TurretWeaponBase::GetDestroyGetGears(ID, Level)));
    // The attack gained over row 0, so a Build button at level 0 yields 0.
    const int g = AttackAdd(ID, Level) - AttackAdd(ID, 0);
    // These two IDs show the plain gain; the others include the tech percentage, cut to a whole
    // number. A gain of 40 with 25 percent shows 50.
    const int shown = (ID == 10301 || ID == 10601)
                          ? g
                          : int((1 + Tech::Get(Tech::AttEnum::TurretLevelDamageAddPercent) / 100.0) * g);
    return Replace(Global::GetString(TurretWeaponBase::GetBuildDesc(ID, Level)), Global::NumToString(shown));
}

void TurretButton::SetState(ButtonState state) {
    state_ = state;
    if (state == ButtonState::Normal) {
        // Leaving the selection has to bring back the icon that fits the type, because selecting
        // hides both icons in favour of the OK icon.
        const bool destroy = nowType == ButtonType::Destroy;
        Show(DestroyIconObj.Get(), destroy);
        Show(TurretIcon ? TurretIcon->gameObject() : nullptr, !destroy);
        Show(OKIconObj.Get(), false);
        Show(DescObj.Get(), false);
        return;
    }
    Show(TurretIcon ? TurretIcon->gameObject() : nullptr, false);
    Show(DestroyIconObj.Get(), false);
    Show(OKIconObj.Get(), true);
    Show(DescObj.Get(), true);
    if (DescText) DescText->text = SelectDesc(nowType, TurretID, TurretLevel);
}

void TurretButton::Update() {
    // Game time: the colours follow the gears as pickups arrive.
    CheckInterval -= engine::Time::deltaTime();
    if (CheckInterval > 0) return;
    // Restarts from the full interval, so a long frame causes one check and no catching up.
    CheckInterval = CheckIntervalMax;
    SetCostColor();
}

void TurretButton::Click() {
    Global::PlaySFX("Click", false, false, 1);
    // Without a battle screen or its list, the click only makes its sound.
    if (BattleUI::Active && BattleUI::Active->turretListUI) BattleUI::Active->turretListUI->ClickButton(this);
}
