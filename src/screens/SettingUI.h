#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The settings screen's build-variant switch and its gift-code redemption. There is no screen
// object.
class SettingUI : public engine::Behaviour {
public:
    // Build variant: nothing sets it, so it stays 0; 1 shortens the free chest-ad window to 30 s.
    inline static int ShowState = 0;
    static void ResetStatics() { ShowState = 0; }

    // How a typed code was answered. AlreadyUsed is told apart from the other refusals so that
    // the map-clear gift can count a milestone whose code the player typed in by hand.
    enum class GiftCodeAnswer { Accepted, AlreadyUsed, Refused };

    // A chest code of the gift-code table: refused with a toast below idle map 12 (1000052), for an
    // unknown code or a row of another kind (1000044), one already used (1000045), one switched off
    // (1000047) or one whose level limit is not passed yet (1000046); accepted, it opens the reward
    // popup with the code's two loot tables and records the code as used.
    static GiftCodeAnswer RedeemGiftCode(const std::string& code);
    static bool useGiftCode(const std::string& code) {
        return RedeemGiftCode(code) == GiftCodeAnswer::Accepted;
    }
};
