/*
 * Checks how three text cells for heroes, weapons and totals become a preset deck, and how the
 * deck views choose between that preset, the saved deck and the live deck sets. The parse tests
 * build a TempDeckInfo straight from strings and need no fixture. The view and record tests run on
 * a fixture that first writes a known saved deck, because the views fall back to it. A flag per
 * part tells whether that part is in force; the id arrays are compared as well, since a slot can
 * be filled while its flag is off.
 */
#include "combat/TempDeckInfo.h"

#include <gtest/gtest.h>

#include "CombatTestSupport.h"
#include "combat/AttClass.h"

namespace {

using combattest::AttFixture;
using combattest::MagazineRow;

class TempDeckInfoTest : public AttFixture {
protected:
    // The ids written here, heroes 2 and 3 and weapons 11 to 13, do not occur in the presets of
    // the view tests, so a result shows which source it came from. The base set-up has to run
    // first, as the deck is reached through PlayerDataSave::Save.
    void SetUp() override {
        AttFixture::SetUp();
        auto& deck = PlayerDataSave::Save->deckInfos[0];
        deck.Deck_WeaponIds = {11, 12, 13};
        deck.Deck_HeroIds = {2, 3, 0, 0, -1, -1};
    }
};

// Three input cells, then the expected flags and ids. A part that was not read still has expected
// ids: {1, 0, 0, -1, -1, -1} for heroes and {1, 0, 0} for weapons.
struct CellCase {
    const char* name;
    const char* heroes;
    const char* weapons;
    const char* totals;
    bool heroFlag, weaponFlag, attFlag;
    std::array<int, 6> heroIds;
    std::array<int, 3> weaponIds;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CellCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}
class TempDeckCells : public ::testing::TestWithParam<CellCase> {};
TEST_P(TempDeckCells, ParsesEachPartOnItsOwn) {
    const CellCase& c = GetParam();
    const TempDeckInfo info(c.heroes, c.weapons, c.totals);
    EXPECT_EQ(info.HeroDefaultFlag, c.heroFlag);
    EXPECT_EQ(info.WeaponDefaultFlag, c.weaponFlag);
    EXPECT_EQ(info.AttDefaultFlag, c.attFlag);
    EXPECT_EQ(info.Deck_HeroIds, c.heroIds);
    EXPECT_EQ(info.Deck_WeaponIds, c.weaponIds);
}
// Entries are separated by commas and their fields by '#'. In TwoHeroes the ids 4 and 5 go to
// slots 0 and 1, slot 2 becomes 0 and the last three slots stay at -1.
INSTANTIATE_TEST_SUITE_P(
    Table, TempDeckCells,
    ::testing::Values(
        CellCase{"AllNull", "null", "null", "null", false, false, false, {1, 0, 0, -1, -1, -1}, {1, 0, 0}},
        CellCase{"EmptyCells", "", "", "", false, false, false, {1, 0, 0, -1, -1, -1}, {1, 0, 0}},
        CellCase{"TwoHeroes",
                 "4#1#2#3#4,5#0#0#0#1",
                 "null",
                 "null",
                 true,
                 false,
                 false,
                 {4, 5, 0, -1, -1, -1},
                 {1, 0, 0}},
        // The second entry has 6 fields: the first stays stored, the flag stays off.
        CellCase{"ShortWeaponEntry",
                 "null",
                 "7#1#1#1#1#20#2,8#1#1#1#1#20",
                 "null",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {7, 0, 0}},
        CellCase{
            "TwoTotals", "null", "null", "100,200", false, false, false, {1, 0, 0, -1, -1, -1}, {1, 0, 0}},
        CellCase{
            "Totals", "null", "null", "150.5,3000,42", false, false, true, {1, 0, 0, -1, -1, -1}, {1, 0, 0}},
        // Data errors leave their part off entirely.
        CellCase{"FourWeapons",
                 "null",
                 "1#0#0#0#0#0#1,2#0#0#0#0#0#1,3#0#0#0#0#0#1,4#0#0#0#0#0#1",
                 "null",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {1, 0, 0}},
        // Totals that are no finite number leave the preset totals off.
        CellCase{"TotalNotANumber",
                 "null",
                 "null",
                 "nan,1,2",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {1, 0, 0}},
        CellCase{"TotalInfinite",
                 "null",
                 "null",
                 "1,inf,2",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {1, 0, 0}},
        CellCase{"TotalMinusInfinity",
                 "null",
                 "null",
                 "1,2,-infinity",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {1, 0, 0}},
        CellCase{"HeroNotANumber",
                 "4#1#x#3#4",
                 "null",
                 "abc,1,2",
                 false,
                 false,
                 false,
                 {1, 0, 0, -1, -1, -1},
                 {1, 0, 0}}));

// The seven fields are the id, four skill levels, the ammunition and the rank. FindWeaponDefault
// is compared by address, so it must return the stored entry itself and not a copy.
TEST(TempDeckInfoParse, SingleWeaponEntryFillsSlotZero) {
    const TempDeckInfo info("null", "21#3#3#3#3#50#4", "1.5e3,2,3");
    ASSERT_TRUE(info.WeaponDefaultFlag);
    EXPECT_EQ(info.Deck_WeaponIds, (std::array<int, 3>{21, 0, 0}));
    ASSERT_TRUE(info.weaponDefault_Maps[0].has_value());
    EXPECT_FALSE(info.weaponDefault_Maps[1].has_value());
    const auto& entry = *info.weaponDefault_Maps[0];
    EXPECT_EQ(entry.WeaponID, 21);
    EXPECT_EQ(entry.SkillList, (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(entry.WeaponAmmo, 50);
    EXPECT_EQ(entry.WeaponRank, 4);
    EXPECT_EQ(info.FindWeaponDefault(21), &entry);
    EXPECT_EQ(info.FindWeaponDefault(22), nullptr);
    EXPECT_EQ(info.totalAttDefault_Map.Attack, 1500);
    EXPECT_EQ(info.totalAttDefault_Map.HP, 2);
    EXPECT_EQ(info.totalAttDefault_Map.AutoAttack, 3);
}

// A preset record takes rank and skills from the preset only while the preset sets weapons; the
// stored first entry of a weapon cell that did not read completely is not in force.
TEST_F(TempDeckInfoTest, PresetRecordFollowsTheWeaponFlag) {
    struct Case {
        const char* weapons;
        int rank;
        std::array<int, 4> skills;
    };
    for (const Case& c :
         {Case{"7#1#2#3#1#20#4", 4, {1, 2, 3, 1}}, Case{"7#1#2#3#1#20#4,8#1#1#1#1#20", 0, {0, 0, 0, 0}}}) {
        // The record takes its rank and skills while it is constructed, so the preset has to be
        // assigned before that, anew in each pass.
        AttClass::tempDeckInfo = TempDeckInfo("null", c.weapons, "null");
        AttClass::Link();
        const PlayerDataSave::WeaponInfo record(7, 2, 1);
        EXPECT_TRUE(record.IsTrial());
        EXPECT_EQ(record.WeaponRank, c.rank) << c.weapons;
        EXPECT_EQ(record.SkillLevelList, c.skills) << c.weapons;
    }
}

// The preset replaces the saved heroes as a whole and is not merged slot by slot: slot 1 reads 0
// from the preset, not the saved 3.
TEST_F(TempDeckInfoTest, HeroViewPrefersThePreset) {
    const TempDeckInfo none;
    EXPECT_EQ(none.GetHeroInDeck(), (std::array<int, 6>{2, 3, 0, 0, -1, -1}));
    const TempDeckInfo preset("6#1#1#1#1", "null", "null");
    EXPECT_EQ(preset.GetHeroInDeck(), (std::array<int, 6>{6, 0, 0, -1, -1, -1}));
}

TEST_F(TempDeckInfoTest, WeaponViewFollowsSetsPresetAndBattleState) {
    TempDeckInfo none;
    TempDeckInfo preset("null", "31#0#0#0#0#0#1", "null");
    // Fewer than three deck sets: the saved deck, preset or not.
    EXPECT_EQ(none.GetWeaponInDeck(), (std::array<int, 3>{11, 12, 13}));
    EXPECT_EQ(preset.GetWeaponInDeck(), (std::array<int, 3>{11, 12, 13}));

    WeaponData trial = MagazineRow(40);
    WeaponData second = MagazineRow(12);
    DeckSet().Reset(&trial, 1, false);
    DeckSet().Reset(&second, 1, false);
    // Each DeckSet call adds one set. This third one brings the count to the three that the preset
    // needs to show, and as it never gets a row it reads as id 0 below.
    DeckSet();  // an empty slot
    EXPECT_EQ(preset.GetWeaponInDeck(), (std::array<int, 3>{31, 0, 0}));
    EXPECT_EQ(none.GetWeaponInDeck(), (std::array<int, 3>{11, 12, 13}));  // idle map
    BattleManager::NowState = BattleManager::State::Boss;
    EXPECT_EQ(none.GetWeaponInDeck(), (std::array<int, 3>{40, 12, 0}));  // what the sets hold
    // Going back to Idle brings the saved deck back on the same object, so the view is chosen at
    // each call and not remembered.
    BattleManager::NowState = BattleManager::State::Idle;
    EXPECT_EQ(none.GetWeaponInDeck(), (std::array<int, 3>{11, 12, 13}));
}

}  // namespace
