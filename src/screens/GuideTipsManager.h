#pragma once

// The tips shown to a stuck player. No tip screen is shown: a listener, when set, hears of every
// tip the battle asks for.
class GuideTipsManager {
public:
    enum class Tip { Ammo, ReduceDisintShield, BuildTurret, ForceField, HealBug };
    inline static void (*OnRequest)(Tip tip) = nullptr;

    static void TryToShowAmmoTips() { Request(Tip::Ammo); }
    static void TryToShowReduceDisintShieldTips() { Request(Tip::ReduceDisintShield); }
    static void TryToShowBuildTurretTips() { Request(Tip::BuildTurret); }
    static void TryToShowForceFieldTips() { Request(Tip::ForceField); }
    static void TryToShowHealBugTips() { Request(Tip::HealBug); }

private:
    static void Request(Tip tip) {
        if (OnRequest) OnRequest(tip);
    }
};
