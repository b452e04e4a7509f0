#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "profile/PlayerDataSave.h"

// Whether a main-menu tab or the deck button has something to do now: each answer is worked out
// afresh from the profile and the tables, nothing is kept between calls. A row or level the rule
// needs that is missing or out of range makes that rule not due.
class RedPointRules {
public:
    // Tab k (a MainButton::UIType value) is due when any of its rules holds; an index outside
    // 0..5 never is. `openLevels` are the tabs' opening idle maps (the battle tab's rules wait for
    // its level).
    static bool TabDue(int k, const std::vector<int>& openLevels);

    static bool TeamDue();
    static bool HeroDue();
    static bool HeroRulesHold(int heroID);
    static bool WeaponDue();
    static bool WeaponRulesHold(int weaponID);
    static bool TurretRulesHold(int turretID);
    static bool TalentDue();
    static bool NewResearchReady();
    // Runs the activity unlock pass first.
    static bool BattleDue(int battleOpenLevel);
    static bool ActivityRulesHold(int activityID);
    static bool ShopDue();

    struct DeckButton {
        bool shown = false;
        bool due = false;  // meaningful only while shown: a hidden button keeps its red point
    };
    static DeckButton Deck();

private:
    // Skill slots 0-2 need one free point and slot 3 on two, for levels up to 2.
    static bool SkillSlotReady(const std::array<int, 4>& levels, int points);
    static int64_t Now();
};
