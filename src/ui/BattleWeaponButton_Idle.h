/*
 * Declares a weapon button that keeps a shared hold on its slot's weapon set, filled by Init and
 * read each frame by Update for the switch cooldown.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WeaponAttInfo;

// One weapon button of the main screen's row: icon, selected look and the switch cooldown; no
// ammunition display.
class BattleWeaponButton_Idle : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleWeaponButton_Idle);

public:
    engine::Handle<engine::Animator> animator;  // trigger "Click"
    // Index into AttClass::weaponAttInfos; slot 0 gets the selected ink colour in Init.
    int InfoIndex = 0;
    engine::Handle<engine::Object> FlagObj;
    engine::Handle<engine::Image> BGImage;
    engine::Handle<engine::Object> WhiteBG;
    engine::Handle<engine::Image> WeaponIcon;
    std::vector<std::string> BgSprites = std::vector<std::string>(2);
    std::vector<engine::Handle<engine::Image>> BGImages;  // 0 switch-cooldown fill
    engine::Handle<engine::Text> CDText;
    // Null until Init runs, and after it when InfoIndex is outside the sets.
    std::shared_ptr<WeaponAttInfo> weaponAttInfo;
    engine::Handle<engine::Image> InkBG;
    // Entry 1 is the selected colour; with fewer than two entries Init leaves the ink alone.
    std::vector<glm::vec4> InkColors = std::vector<glm::vec4>(2, glm::vec4(1));

    // Not called by OnEnable, so the owner calls it, and again after the slot's set changes.
    void Init();
    void SelectButton(bool b);
    void ResetWeaponIcon();
    void ChangeWeapon(int index);
    void PlayClickAnimation();
    void PlayReloadOverAnimation();

protected:
    void OnEnable() override;
    void Update() override;
};
