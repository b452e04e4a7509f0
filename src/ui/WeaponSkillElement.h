#pragma once
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WeaponSkillSelectRules.h"

class WeaponSkillSelectUI;
struct WeaponSkillData;

// One card of the power-up dialog: a weapon's skill at a higher level, a trial weapon, a weapon or
// an ammunition refill. Selecting it marks it; applying it changes only the battle's attribute
// sets, never the profile.
class WeaponSkillElement : public engine::Behaviour {
    ENGINE_REFLECTABLE(WeaponSkillElement);

public:
    using ElementType = WeaponSkillSelectRules::ElementType;
    inline static const char* const AmmoIcon = "UI/Icon/HeroSkill/Ammo";

    engine::Handle<engine::Image> WeaponIcon, SkillIcon, WeaponBG1, WeaponBG2, BG;
    engine::Handle<engine::Text> Name, Level, Desc;
    engine::Handle<engine::Object> TrailFlag;      // the trial-weapon mark
    engine::Handle<engine::Object> HighLight;      // the selection frame
    engine::Handle<WeaponSkillSelectUI> SelectUI;  // set by the dialog at each opening
    int ElementWeaponID = 0;
    int ElementWeaponSkillIndex = 0;
    int ElementWeaponSkillLevel = 0;
    ElementType elementType = ElementType::Skill;

    // Fills the card. False, logged once with the id, when the weapon row (or a skill card's skill
    // row) is missing; the card then shows what it showed before.
    [[nodiscard]] bool Init(int WeaponID, int SkillIndex, int SkillLevel, ElementType ET);
    void PlayShowAnimation();
    // true from the card's own button (select), false from the dialog (deselect).
    void Click(bool b);
    void SelectElement();
    // The first deck slot holding the card's weapon, or -1.
    int GetWeaponIndex() const;

    // The card's description for a skill at a level: the row's text with its values, without
    // double ideographic spaces.
    static std::string SkillDesc(const WeaponSkillData& row, int level);

private:
    void ShowLook(bool selected);
    std::set<int> reported_;  // row ids already said missing
};
