/*
 * Builds a skill description by picking the value row for a level and writing its numbers over the
 * marks in the text.
 */
#include "screens/WeaponSkillInfo.h"

#include <algorithm>
#include <cstdio>

#include "data/WeaponSkillData.h"

namespace {

// At most seven significant digits: 12, 2.5, 0.35. A sign never shows.
std::string ValueText(float v) {
    const float shown = v > 0 ? v : -v;
    char buf[32];
    // For v = 0 the line above gives -0.0, which would print as "-0"; the test swaps in a plain
    // zero.
    std::snprintf(buf, sizeof buf, "%.7g", double(shown == 0 ? 0.0f : shown));
    return buf;
}

// The search resumes behind the inserted text, so a replacement that contained the mark could not
// loop forever.
void ReplaceAll(std::string& d, const std::string& mark, const std::string& with) {
    for (size_t at = d.find(mark); at != std::string::npos; at = d.find(mark, at + with.size()))
        d.replace(at, mark.size(), with);
}

}  // namespace

std::string WeaponSkillInfo::CreatDesc(const WeaponSkillData& wsd, int lv, std::string d) {
    if (wsd.LevelValueList.empty()) return d;
    // With five rows, lv 0 and lv 1 both give index 0, and lv 9 gives min(8, 4) = 4.
    const size_t k = std::min(size_t(std::max(lv - 1, 0)), wsd.LevelValueList.size() - 1);
    const auto& values = wsd.LevelValueList[k];
    const char* marks[] = {"&1", "&2", "&3"};
    for (size_t i = 0; i < 3; ++i)
        if (d.find(marks[i]) != std::string::npos) ReplaceAll(d, marks[i], ValueText(values[i]));
    return d;
}
