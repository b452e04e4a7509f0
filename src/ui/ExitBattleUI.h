#pragma once
#include <functional>

#include "ui/PauseDialog.h"

// The leave-battle dialog: pauses the game while open; OK ends the battle as a loss.
class ExitBattleUI : public PauseDialog {
public:
    // Hide the road blocks' automatic guns, and end the battle with a result. The battle driver
    // fills them while it exists; unset, OK only closes the dialog.
    inline static std::function<void()> HideAutoWeapon;
    inline static std::function<void(int result)> Lose;
    static void ResetStatics() {
        HideAutoWeapon = nullptr;
        Lose = nullptr;
    }

    void ClickOk();
    void Close();
};
