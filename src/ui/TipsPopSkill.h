#pragma once
#include <string>

#include "ui/TipsPop.h"

// A tip bubble that also carries the description of a hero skill.
class TipsPopSkill : public TipsPop {
public:
    // The tip's own text followed by SkillString without its ideographic spaces.
    void ResetString(const std::string& SkillString);
};
