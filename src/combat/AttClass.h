#pragma once
#include <vector>

// The attribute holder. Until the combat attributes are wired to the profile, the rebuilds that
// progression asks for are recorded here, so callers' tests can see which ones ran.
class AttClass {
public:
    enum class Rebuild { RecountHeroBaseAtt, RecreatWeaponInfo, RecreatWeaponInfoForced };

    // DataManager.RecountHeroBaseAtt: the hero team's attribute totals.
    static void RecountHeroBaseAtt();
    // HeroController.Active.RecreatWeaponInfo: the current deck's weapon set.
    static void RecreatWeaponInfo(bool ForceInitWeapon);

    static const std::vector<Rebuild>& RebuildsForTests();
    static void ClearRebuildsForTests();
};
