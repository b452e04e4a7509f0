#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "TableTestSupport.h"

// Cross-table checks of a data set already read through DataTables: every reference a row makes
// resolves, and every packed id keeps its packing. The game itself skips what it cannot resolve
// without a word, so these checks are the only place a broken row shows up. Each finding names the
// table, the row key and what is wrong, so the designer can go straight to the row.
namespace contentchecks {

using Findings = std::vector<std::string>;

// One family of relations.
struct Check {
    const char* name;
    Findings (*run)();
};

inline void PrintTo(const Check& check, std::ostream* os) {
    *os << check.name;
}

// Every family, in a fixed order.
const std::vector<Check>& AllChecks();

// Loot tables themselves: element kinds, nested groups (existing, no cycles), packed values.
Findings LootTables();
// Every loot id a row or the game code names has a loot row.
Findings LootReferences();
// Loot rolled into pickups holds only kinds that have a pickup; loot granted as reward cards only
// kinds a card grants.
Findings LootKinds();
// Rewards written as (loot type, value) outside the loot table: team levels, event previews, event
// shop goods.
Findings CardRewards();
Findings Maps();
Findings IdleMaps();
Findings WaveScripts();
Findings EnemyGroupsAndBuffs();
Findings RandomLists();
Findings Heroes();
Findings HeroSkills();
Findings Weapons();
Findings Turrets();
Findings Research();
Findings Achievements();
Findings Events();
Findings TalksAndTips();
// Level-keyed tables run from 1 without gaps, and every enemy level used has its rows.
Findings LevelTables();
Findings GiftCodes();
Findings Items();
// The ids the game code names directly.
Findings CodeNamedIds();
// Every text id a row names has a Languages row with a shown text.
Findings Texts();
// Every resource path cell is a well-formed relative path, or "null" where none is allowed.
Findings ResourcePaths();

// The shipped data set as the build enciphered it, every table read through the game's readers.
// CI always builds the tables first, so their absence is a failure, not a reason to skip.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    tabletest::LogCapture log;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace contentchecks
