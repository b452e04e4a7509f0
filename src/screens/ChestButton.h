#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The main menu's chest button: how many chests wait, with the newest chest's icon. It holds what
// its badge shows. It makes no widgets; a click opens the chest dialog.
class ChestButton : public engine::Behaviour {
public:
    // Set while the button is shown (the start-up takes that as the main screen being up).
    inline static ChestButton* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    // Redraws from the profile's chest list: the count, or "Max" when the list is full.
    void Refresh();

    // With a chest waiting: "Click" and "UIPop", and the chest dialog for the newest chest.
    void ChestButtonClick();

    int ShownCount = 0;
    std::string CountText;
    std::string IconPath;  // the newest chest's icon; kept while the list is empty
    bool IsHide = true;    // the badge hides while no chest waits

protected:
    void OnEnable() override;
    void OnDisable() override;
};
