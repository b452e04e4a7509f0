/*
 * Replaces the whole text on each call, so repeated calls don't pile up skill descriptions.
 */
#include "ui/TipsPopSkill.h"

#include "data/Global.h"

void TipsPopSkill::ResetString(const std::string& SkillString) {
    static const std::string kIdeographicSpace = "\xE3\x80\x80";  // U+3000 in UTF-8
    std::string skill = SkillString;
    // The search resumes at the erased position, so adjacent spaces are caught too.
    for (size_t at = skill.find(kIdeographicSpace); at != std::string::npos;
         at = skill.find(kIdeographicSpace, at))
        skill.erase(at, kIdeographicSpace.size());
    if (TipsText) TipsText->text = Global::GetString(TipsID) + skill;
}
