#pragma once
#include <set>
#include <string>

class WeaponAttInfo;

// What a weapon button shows for its attribute set: the ammunition text, the bars, the switch
// cooldown's fill and countdown. Plain rules, shared by the battle panel's and the idle row's
// buttons. No fill is ever NaN: a divisor of 0 reads as a full bar.
class WeaponButtonRules {
public:
    // The fill that starts at 0.3 as the cooldown begins and reaches 1 when it ends.
    static constexpr float kSwitchFillFloor = 0.3f;

    // `SwitchCD` left s of a full cooldown m.
    static float SwitchFill(float s, float m);
    // One decimal, cut (not rounded), and "s": 1.96 reads "1.9s", 2.0 "2.0s", 0.04 "0.0s".
    static std::string CountdownText(float s);
    static std::string AmmoText(const WeaponAttInfo& set);

    enum class Bar { Keep, Ammo, Reload };  // Keep: an unknown ammunition type leaves both
    struct Bars {
        Bar shown = Bar::Keep;
        float fill = 0;
    };
    static Bars BarsFor(const WeaponAttInfo& set);
    // Whole magazine as the attribute table holds it (not the deck's bonus-raised maximum).
    static int Magazine(const WeaponAttInfo& set);
    // Deck slot i has an attribute set with a weapon row. A deck weapon id without a row is
    // logged once (into `reported`) and its slot counts as empty.
    static bool SlotFilled(int i, std::set<int>& reported);
    // n / d within [0, 1]; a divisor of 0 or less gives 1.
    static float Ratio(double n, double d);
};
