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

// One weapon button of the battle panel: the deck slot's icon, its selected look, the ammunition
// text and bar (or the reload bar), and the switch cooldown's fill with its countdown.
class BattleWeaponButton : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleWeaponButton);

public:
    engine::Handle<engine::Animator> animator;  // trigger "Click"
    int InfoIndex = 0;                          // deck weapon slot
    engine::Handle<engine::Object> FlagObj;     // selection marker
    engine::Handle<engine::Image> BGImage;
    engine::Handle<engine::Object> WhiteBG;  // flash, restarted by switching it off and on
    engine::Handle<engine::Image> WeaponIcon;
    std::vector<std::string> BgSprites = std::vector<std::string>(2);   // 0 normal, 1 selected
    std::vector<std::string> BarSprites = std::vector<std::string>(2);  // 0 normal, 1 energy
    std::vector<engine::Handle<engine::Image>> BarImages;               // 0 ammunition, 1 reload
    std::vector<engine::Handle<engine::Image>> BGImages;                // 0 switch-cooldown fill
    engine::Handle<engine::Text> AmmoText;
    engine::Handle<engine::Text> CDText;
    std::shared_ptr<WeaponAttInfo> weaponAttInfo;
    engine::Handle<engine::Image> InkBG;
    std::vector<glm::vec4> InkColors = std::vector<glm::vec4>(2, glm::vec4(1));  // 0 normal, 1 selected

    void Init();
    void SelectButton(bool b);
    void ResetWeaponIcon();
    void ChangeWeapon(int index);
    void PlayClickAnimation();
    void PlayReloadOverAnimation();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowBars();
    void ShowSwitchCooldown();
};
