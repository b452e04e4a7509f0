#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The main menu's chest button: how many chests wait, with the newest chest's icon; a click opens
// the newest chest's dialog.
class ChestButton : public engine::Behaviour {
    ENGINE_REFLECTABLE(ChestButton);

public:
    // Set while the button is shown (the start-up takes that as the main screen being up).
    inline static ChestButton* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<engine::Image> ChestIcon;
    engine::Handle<engine::Object> Numbg;  // the count badge
    engine::Handle<engine::Text> ChestNum;
    engine::Handle<engine::Animator> Ani;  // the button's own: trigger "Refresh", flag "IsHide"
    int ChestCount = 0;                    // the count shown last

    // Redraws from the profile's chest list: the count, or "Max" when the list is full. A new
    // count pops the button, except the first one after start.
    void Refresh();
    // Opens the dialog of the newest chest; nothing with no chest waiting.
    void ChestButtonClick();

    // What the widgets show, kept also when the layout lacks one of them.
    std::string CountText;
    std::string IconPath;  // the newest chest's icon; kept while the list is empty or its row missing
    bool IsHide = true;    // the badge hides while no chest waits

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Animator* Animator();
};
