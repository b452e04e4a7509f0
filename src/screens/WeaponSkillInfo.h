#pragma once
#include <string>

struct WeaponSkillData;

// The weapon skill popup of the weapon detail screen. Only its description builder exists so far,
// which the power-up dialog's cards share.
class WeaponSkillInfo {
public:
    // d with "&1", "&2" and "&3" replaced by the first, second and third value of level lv's row
    // (level 1's row for lv below 1, the last row past the list); values show without their sign.
    static std::string CreatDesc(const WeaponSkillData& wsd, int lv, std::string d);
};
