// The power-up dialog's draw: which choices each kind of map offers for the deck, at which level,
// in which order for the boss maps with a trial weapon; and the dialog's buttons by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ProcessReset.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "data/WeaponSkillData.h"
#include "engine/core/Random.h"
#include "ui/WeaponSkillSelectRules.h"

namespace {

using Rules = WeaponSkillSelectRules;
using Type = Rules::Type;
using ET = Rules::ElementType;
using Choice = Rules::WeaponSkillSelect;

constexpr int kNoRow = -1;  // a skill level meaning "this skill has no row"
constexpr int kAll = 100;   // asks for more than any pool holds: the whole pool comes back

// A deck weapon: its id and, for skills 0 to 6, the level it has (kNoRow: the table has no row).
// Every row's maximum is 5.
struct Slot {
    int id;
    std::vector<int> levels;
};

class PowerUpDraw : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        engine::Random::InitState(38);
        DataTables::WeaponTable.emplace();
        DataTables::WeaponSkillTable.emplace();
        for (int id : {1, 4, 6, 13}) Weapon(id);
    }
    void TearDown() override { testsupport::ResetProcessState(); }
    static void Weapon(int id) {
        auto row = std::make_shared<WeaponData>();
        row->m_ID = id;
        (*DataTables::WeaponTable)[id] = row;
    }
    static void SkillRow(int weapon, int k) {
        auto row = std::make_shared<WeaponSkillData>();
        row->m_Id = weapon * 1000 + k + 1;
        row->m_LevelMax = 5;
        (*DataTables::WeaponSkillTable)[row->m_Id] = row;
    }
    // The deck's sets with their rows and levels; a slot of id 0 is empty.
    static Rules::Deck Deck(const std::vector<Slot>& slots) {
        Rules::Deck deck;
        for (const Slot& s : slots) {
            auto set = std::make_shared<WeaponAttInfo>();
            set->weaponData = s.id > 0 ? DataTables::GetWeaponData(s.id) : nullptr;
            set->SkillLevels.assign(7, 0);
            for (size_t k = 0; k < s.levels.size(); ++k) {
                if (s.levels[k] == kNoRow) continue;
                SkillRow(s.id, int(k));
                set->SkillLevels[k] = s.levels[k];
            }
            deck.push_back(set);
        }
        return deck;
    }
    static std::vector<Choice> Sorted(std::vector<Choice> v) {
        std::sort(v.begin(), v.end(), [](const Choice& a, const Choice& b) {
            return std::tie(a.ID, a.SkillIndex) < std::tie(b.ID, b.SkillIndex);
        });
        return v;
    }
};

std::string Show(const std::vector<Choice>& v) {
    std::string s;
    for (const Choice& c : v)
        s += "(" + std::to_string(c.ID) + "," + std::to_string(c.SkillIndex) + "," + std::to_string(c.Level) +
             "," + std::to_string(int(c.elementType)) + ") ";
    return s;
}

// The whole pool of a kind for a deck, worked out by hand.
struct PoolCase {
    const char* name;
    Type type;
    std::vector<Slot> deck;
    std::vector<Choice> pool;  // sorted by weapon, then skill
};

class PowerUpPool : public PowerUpDraw, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PowerUpPool, HoldsTheSkillsBelowTheirMaximumAtTheNextLevel) {
    const PoolCase& c = GetParam();
    const Rules::Deck deck = Deck(c.deck);
    const auto drawn = Rules::GetSkills(c.type, kAll, 0, deck);
    EXPECT_EQ(Sorted(drawn), c.pool) << Show(drawn);
}

const std::vector<int> kFourAt1AndExtras = {1, 1, 1, 1, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpPool,
    ::testing::Values(
        // Each weapon has four saved skills in the pool, so its extra skills stay out.
        PoolCase{"NormalThreeWeaponsFourSkillsEach",
                 Type::Normal,
                 {{1, kFourAt1AndExtras}, {4, kFourAt1AndExtras}, {6, kFourAt1AndExtras}},
                 {{1, 0, 2, ET::Skill},
                  {1, 1, 2, ET::Skill},
                  {1, 2, 2, ET::Skill},
                  {1, 3, 2, ET::Skill},
                  {4, 0, 2, ET::Skill},
                  {4, 1, 2, ET::Skill},
                  {4, 2, 2, ET::Skill},
                  {4, 3, 2, ET::Skill},
                  {6, 0, 2, ET::Skill},
                  {6, 1, 2, ET::Skill},
                  {6, 2, 2, ET::Skill},
                  {6, 3, 2, ET::Skill}}},
        // Saved skills at their maximum: the extra skills below it come in, one level up.
        PoolCase{"SavedSkillsMaxedOfferTheExtras",
                 Type::Normal,
                 {{1, {5, 5, 5, 5, 0, 2, 5}}},
                 {{1, 4, 1, ET::Skill}, {1, 5, 3, ET::Skill}}},
        // Three saved skills entered: the extras stay out; two: they come in.
        PoolCase{"ThreeSavedSkillsKeepTheExtrasOut",
                 Type::Normal,
                 {{1, {1, 1, 1, 5, 0, kNoRow, kNoRow}}},
                 {{1, 0, 2, ET::Skill}, {1, 1, 2, ET::Skill}, {1, 2, 2, ET::Skill}}},
        PoolCase{"TwoSavedSkillsLetTheExtrasIn",
                 Type::Normal,
                 {{1, {1, kNoRow, 1, 5, 0, kNoRow, kNoRow}}},
                 {{1, 0, 2, ET::Skill}, {1, 2, 2, ET::Skill}, {1, 4, 1, ET::Skill}}},
        // Two levels a step, never past the maximum: 4 of 5 is offered at 5.
        PoolCase{"TurretInfinityStepsTwoUpToTheMaximum",
                 Type::TurretInfinity,
                 {{1, {4, 3, 5, kNoRow}}},
                 {{1, 0, 5, ET::Skill}, {1, 1, 5, ET::Skill}}},
        PoolCase{"NoneStepsOne",
                 Type::None,
                 {{1, {4, 0, kNoRow, kNoRow}}},
                 {{1, 0, 5, ET::Skill}, {1, 1, 1, ET::Skill}}},
        // Empty slots and weapons without skill rows offer nothing.
        PoolCase{
            "EmptySlotsOfferNothing", Type::Normal, {{0, {}}, {1, {}}, {4, {2}}}, {{4, 0, 3, ET::Skill}}},
        PoolCase{"AllAtMaximumOffersNothing", Type::Normal, {{1, {5, 5, 5, 5, 5, 5, 5}}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpDraw, ThreeOfTheTwelveAreDrawnDistinct) {
    const Rules::Deck deck = Deck({{1, kFourAt1AndExtras}, {4, kFourAt1AndExtras}, {6, kFourAt1AndExtras}});
    for (int opening = 0; opening < 20; ++opening) {
        const auto drawn = Rules::GetSkills(Type::Normal, 3, 0, deck);
        ASSERT_EQ(drawn.size(), 3u);
        for (const Choice& c : drawn) {
            EXPECT_LT(c.SkillIndex, 4);
            EXPECT_EQ(c.Level, 2);
        }
        const auto s = Sorted(drawn);
        EXPECT_TRUE(std::adjacent_find(s.begin(), s.end()) == s.end()) << Show(drawn);
    }
}

TEST_F(PowerUpDraw, NothingForNoCards) {
    const Rules::Deck deck = Deck({{1, kFourAt1AndExtras}});
    for (int num : {0, -1}) {
        EXPECT_TRUE(Rules::GetSkills(Type::Normal, num, 0, deck).empty());
        EXPECT_TRUE(Rules::GetSkills(Type::IdleBoss, num, 13, deck).empty());
    }
}

// The boss maps' draw: the trial weapon first, then the fourth skills, then the others.
struct BossCase {
    const char* name;
    int trial;  // m_PowerUpValue1
    std::vector<Slot> deck;
    std::vector<Choice> head;  // the list's first entries, in order
    size_t fourth;             // fourth skills right after them, in either order
    size_t size;               // how many the list holds
};

class PowerUpBossDraw : public PowerUpDraw, public ::testing::WithParamInterface<BossCase> {};

TEST_P(PowerUpBossDraw, PutsTheTrialWeaponAndTheFourthSkillsFirst) {
    const BossCase& c = GetParam();
    const Rules::Deck deck = Deck(c.deck);
    for (int opening = 0; opening < 10; ++opening) {
        const auto drawn = Rules::GetSkills(Type::IdleBoss, 3, c.trial, deck);
        ASSERT_EQ(drawn.size(), c.size) << Show(drawn);
        ASSERT_GE(drawn.size(), c.head.size());
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), drawn.begin())) << Show(drawn);
        for (size_t i = c.head.size(); i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].elementType, ET::Skill);
            if (i < c.head.size() + c.fourth)
                EXPECT_EQ(drawn[i].SkillIndex, 3) << Show(drawn);
            else
                EXPECT_NE(drawn[i].SkillIndex, 3) << "a fourth skill twice: " << Show(drawn);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpBossDraw,
    ::testing::Values(
        // One card goes to the trial weapon; the fourth skill is one of the two left; the general
        // draw still fills two more, so only the first three of four reach a card.
        BossCase{"TrialWeaponThenFourthSkill",
                 13,
                 {{1, {1, 1, 1, 1}}},
                 {{13, 0, 0, ET::TrailWeapon}, {1, 3, 3, ET::Skill}},
                 0,
                 4},
        // Two fourth skills fill the two cards after the trial weapon, in either order.
        BossCase{"TrialWeaponThenTwoFourthSkills",
                 13,
                 {{1, {1, 1, 1, 1}}, {4, {0, 0, 0, 4}}},
                 {{13, 0, 0, ET::TrailWeapon}},
                 2,
                 5},
        // The trial weapon in the deck, or without a row, is not offered: the fourth skill and the
        // general draw's three make four.
        BossCase{"TrialWeaponAlreadyInTheDeck", 13, {{13, {1, 1, 1, 1}}}, {{13, 3, 3, ET::Skill}}, 0, 4},
        BossCase{"TrialWeaponWithoutARow", 77, {{1, {1, 1, 1, 1}}}, {{1, 3, 3, ET::Skill}}, 0, 4},
        // A fourth skill at its maximum leaves the cards to the general draw at two levels up.
        BossCase{"FourthSkillAtItsMaximum", 0, {{1, {1, 1, 1, 5}}}, {}, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpDraw, BossMapsStepTwoLevelsInTheGeneralDraw) {
    const Rules::Deck deck = Deck({{1, {1, 4, kNoRow, 5}}});
    EXPECT_EQ(Sorted(Rules::GetSkills(Type::IdleBoss, kAll, 0, deck)),
              (std::vector<Choice>{{1, 0, 3, ET::Skill}, {1, 1, 5, ET::Skill}}));
}

TEST_F(PowerUpDraw, TwoFourthSkillsOfTheSameTierBothComeAfterTheTrialWeapon) {
    const Rules::Deck deck = Deck({{1, {1, 1, 1, 1}}, {4, {0, 0, 0, 4}}});
    const auto drawn = Rules::GetSkills(Type::IdleBoss, 3, 13, deck);
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(Sorted({drawn[1], drawn[2]}),
              (std::vector<Choice>{{1, 3, 3, ET::Skill}, {4, 3, 5, ET::Skill}}));
}

// Which buttons each kind shows; the 1-in-10 roll is asked only in a random defence battle.
struct ButtonCase {
    const char* name;
    Type type;
    bool defenceRandom;
    int roll;
    bool refresh, getAll, getAll2;
    bool rolled;
};

class PowerUpButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(PowerUpButtons, FollowTheMapKind) {
    const ButtonCase& c = GetParam();
    bool rolled = false;
    const auto b = Rules::ButtonsFor(c.type, c.defenceRandom, [&] {
        rolled = true;
        return c.roll;
    });
    EXPECT_EQ(b.Refresh, c.refresh);
    EXPECT_EQ(b.GetAll, c.getAll);
    EXPECT_EQ(b.GetAll2, c.getAll2);
    EXPECT_EQ(rolled, c.rolled);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpButtons,
    ::testing::Values(
        ButtonCase{"NormalRandomDefenceRollsThree", Type::Normal, true, 3, true, true, false, true},
        ButtonCase{"NormalRandomDefenceRollsFour", Type::Normal, true, 4, true, false, false, true},
        ButtonCase{"NormalOtherBattle", Type::Normal, false, 3, true, false, false, false},
        ButtonCase{"TurretInfinity", Type::TurretInfinity, false, 0, true, true, false, false},
        ButtonCase{"IdleBoss", Type::IdleBoss, true, 3, false, false, true, false},
        ButtonCase{"None", Type::None, false, 3, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
