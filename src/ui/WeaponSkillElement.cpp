/*
 * Fills one power-up card and, once it is picked, writes its choice into the running battle. Init
 * stores the choice in the Element fields, and GetWeaponIndex and SelectElement work from these,
 * so a card has to be filled before it is applied. A click marks the card and tells the dialog,
 * which deselects the other cards through Click(false). SelectElement changes the deck's attribute
 * set first and then updates the hero's weapon and the battle button of that slot.
 */
#include "ui/WeaponSkillElement.h"

#include <string>

#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "data/WeaponData.h"
#include "data/WeaponSkillData.h"
#include "engine/anim/Animator.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "screens/WeaponSkillInfo.h"
#include "ui/BattleUI.h"
#include "ui/BattleWeaponButton.h"
#include "ui/WeaponSkillSelectUI.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(WeaponSkillElement, FIELD(WeaponIcon), FIELD(SkillIcon), FIELD(WeaponBG1),
                   FIELD(WeaponBG2), FIELD(BG), FIELD(Name), FIELD(Level), FIELD(Desc), FIELD(TrailFlag),
                   FIELD(HighLight));
REGISTER_MESSAGES(WeaponSkillElement, MESSAGE(PlayShowAnimation));

namespace {

void Show(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

std::string WithName(int textID, const WeaponData& wd) {
    std::string s = Global::GetString(textID);
    const std::string name = Global::GetString(wd.m_Name);
    // Replaces each "&1" with the weapon's name. The search goes on behind the inserted name; a
    // name that itself contained "&1" would otherwise be replaced without end.
    for (size_t at = s.find("&1"); at != std::string::npos; at = s.find("&1", at + name.size()))
        s.replace(at, 2, name);
    return s;
}

}  // namespace

std::string WeaponSkillElement::SkillDesc(const WeaponSkillData& row, int level) {
    std::string d = WeaponSkillInfo::CreatDesc(row, level, Global::GetString(row.m_Desc));
    static const std::string kDoubleSpace = "\u3000\u3000";
    // Searching again from the same place also catches pairs that follow directly: four
    // ideographic spaces vanish, three leave one. Single ones stay.
    for (size_t at = d.find(kDoubleSpace); at != std::string::npos; at = d.find(kDoubleSpace, at))
        d.erase(at, kDoubleSpace.size());
    return d;
}

bool WeaponSkillElement::Init(int WeaponID, int SkillIndex, int SkillLevel, ElementType ET) {
    const WeaponData* wd = DataTables::GetWeaponData(WeaponID);
    // Skill rows are numbered from 1 within their weapon: weapon 12 with index 3 has row 12004.
    // The other card kinds need no skill row.
    const WeaponSkillData* skill =
        ET == ElementType::Skill ? DataTables::GetWeaponSkillData(WeaponID * 1000 + SkillIndex + 1) : nullptr;
    // Both rows are checked before the first write, so a failed call leaves the Element fields as
    // well as the picture unchanged.
    if (!wd || (ET == ElementType::Skill && !skill)) {
        // When both rows are missing, the weapon's id is the one reported.
        const int id = !wd ? WeaponID : WeaponID * 1000 + SkillIndex + 1;
        if (reported_.insert(id).second)
            SettingLog::LogError(std::string("power-up card: no ") + (!wd ? "weapon" : "skill") + " row " +
                                 std::to_string(id));
        return false;
    }
    ElementWeaponID = WeaponID;
    ElementWeaponSkillIndex = SkillIndex;
    ElementWeaponSkillLevel = SkillLevel;
    elementType = ET;

    // Clamped while still signed: -1 becomes 0 and 7 becomes 3. A negative value cast to size_t
    // would be a huge index, and BgColorArray is read without a size check.
    const size_t quality = size_t(std::clamp(wd->m_Quality, 0, 3));
    if (engine::Image* icon = WeaponIcon.Get()) icon->sprite = wd->m_Icon;
    if (engine::Image* bg = WeaponBG1.Get()) bg->color = Global::BgColorArray[quality];
    // The dialog sets SelectUI before it fills the card. Without it WeaponBG2 keeps its colour.
    const WeaponSkillSelectUI* dialog = SelectUI.Get();
    if (engine::Image* bg = WeaponBG2.Get(); bg && dialog && quality < dialog->BgColors.size())
        bg->color = dialog->BgColors[quality];

    engine::Image* skillIcon = SkillIcon.Get();
    engine::Object* levelObj = Level ? Level->gameObject() : nullptr;
    switch (ET) {
        case ElementType::Skill:
            // skill cannot be null here, as a skill card without a row has already returned.
            SetText(Name.Get(), Global::GetString(skill->m_Name));
            Show(levelObj, true);
            SetText(Level.Get(), "Lv." + std::to_string(SkillLevel));
            SetText(Desc.Get(), SkillDesc(*skill, SkillLevel));
            if (skillIcon) {
                // Enabled again because a reroll refills the same card, which may have held a
                // weapon and had its icon disabled.
                skillIcon->setEnabled(true);
                skillIcon->sprite = skill->m_IconName;
            }
            break;
        case ElementType::TrailWeapon:
        case ElementType::Weapon:
            SetText(Name.Get(), Global::GetString(91113));
            Show(levelObj, false);
            SetText(Desc.Get(), WithName(91112, *wd));
            if (skillIcon) skillIcon->setEnabled(false);
            break;
        case ElementType::Ammo:
            SetText(Name.Get(), Global::GetString(91103));
            Show(levelObj, false);
            SetText(Desc.Get(), WithName(91102, *wd));
            if (skillIcon) {
                skillIcon->setEnabled(true);
                skillIcon->sprite = AmmoIcon;
            }
            break;
    }
    // This and the next call clear what an earlier choice may have left on the card: the trial
    // mark and the selected look.
    Show(TrailFlag.Get(), ET == ElementType::TrailWeapon);
    ShowLook(false);
    return true;
}

void WeaponSkillElement::ShowLook(bool selected) {
    const WeaponSkillSelectUI* dialog = SelectUI.Get();
    if (engine::Image* bg = BG.Get(); bg && dialog)
        bg->color = selected ? dialog->SelectColor : dialog->NormalBGColor;
    Show(HighLight.Get(), selected);
}

void WeaponSkillElement::PlayShowAnimation() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
}

void WeaponSkillElement::Click(bool b) {
    // Deselecting must not go on to the dialog: ClickElement itself calls Click(false) on the
    // other cards.
    if (!b) {
        ShowLook(false);
        return;
    }
    Global::PlaySFX("Click", false, false, 1);
    ShowLook(true);
    if (WeaponSkillSelectUI* dialog = SelectUI.Get()) dialog->ClickElement(this);
}

int WeaponSkillElement::GetWeaponIndex() const {
    const auto& deck = AttClass::weaponAttInfos;
    // Compares row ids, passing over empty slots and sets without a row.
    for (size_t i = 0; i < deck.size(); ++i)
        if (deck[i] && deck[i]->weaponData && deck[i]->weaponData->m_ID == ElementWeaponID) return int(i);
    return -1;
}

void WeaponSkillElement::SelectElement() {
    // Is -1 when the weapon is not in the deck. Skill and ammunition cards then change nothing;
    // weapon cards get their slot from ResetWeaponAttInfo_NewWeapon instead.
    int slot = GetWeaponIndex();
    HeroController* hero = HeroController::Active;
    switch (elementType) {
        case ElementType::Skill: {
            if (slot < 0) return;
            WeaponAttInfo& set = *AttClass::weaponAttInfos[size_t(slot)];
            if (ElementWeaponSkillIndex < 0 || ElementWeaponSkillIndex >= int(set.SkillLevels.size())) return;
            // The card holds the level to reach, not a step, so applying it twice gives the same
            // level. It is stored before the two follow-up calls below.
            set.SkillLevels[size_t(ElementWeaponSkillIndex)] = ElementWeaponSkillLevel;
            AttClass::ResetWeaponAttInfo_SkillUpdate(slot);
            WeaponController* held = hero ? hero->weaponController : nullptr;
            // FixWeapon is called only when the hero holds this very weapon; for another deck
            // weapon the change to its set is enough here.
            if (held && held->weaponDataNow && held->weaponDataNow->m_ID == ElementWeaponID)
                held->FixWeapon();
            break;
        }
        case ElementType::Ammo:
            if (slot < 0) return;
            AttClass::ResetAmmo(slot);
            break;
        case ElementType::TrailWeapon:
        case ElementType::Weapon: {
            slot = AttClass::ResetWeaponAttInfo_NewWeapon(ElementWeaponID);
            BattleWeaponButton* button =
                BattleUI::Active && slot < int(BattleUI::Active->battleWeaponButtons.size())
                    ? BattleUI::Active->battleWeaponButtons[size_t(slot)].Get()
                    : nullptr;
            // Only a visible button is set up again here; one whose own object is off is switched
            // on at the end of the method.
            if (button && button->gameObject()->activeInHierarchy()) button->Init();
            if (hero) hero->TryToChangeWeapon_TrailWeapon(slot);
            break;
        }
    }
    // Shared end for the kinds that got this far. Without a battle panel, or with a slot it has no
    // button for, the attribute change stands and only the button's reaction is left out.
    if (!BattleUI::Active || slot < 0 || slot >= int(BattleUI::Active->battleWeaponButtons.size())) return;
    BattleWeaponButton* button = BattleUI::Active->battleWeaponButtons[size_t(slot)].Get();
    if (!button) return;
    if (button->gameObject()->activeSelf())
        button->PlayClickAnimation();
    else
        button->gameObject()->SetActive(true);
}
