#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The main menu's chest button: how many chests wait, with the newest chest's icon. It holds what
// its badge shows; the button's widgets and the chest dialog come with the main menu.
class ChestButton : public engine::Behaviour {
public:
    inline static ChestButton* Active = nullptr;  // set in Awake, cleared in OnDestroy

    // Redraws from the profile's chest list: the count, or "Max" when the list is full.
    void Refresh();

    int ShownCount = 0;
    std::string CountText;
    std::string IconPath;  // the newest chest's icon; kept while the list is empty
    bool IsHide = true;    // the badge hides while no chest waits

protected:
    void Awake() override;
    void OnDestroy() override;
};
