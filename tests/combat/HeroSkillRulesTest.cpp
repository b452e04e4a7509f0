// The hero layer: deck heroes' skills into the hero bonus block.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "CombatTestSupport.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "data/HeroBuffData.h"
#include "data/HeroData.h"
#include "data/HeroSkillData.h"

namespace {

using combattest::AttFixture;
using W = WeaponAtt;

constexpr int Hero1 = 1, Hero2 = 2, Hero3 = 3;
constexpr int WeaponA = 5, WeaponB = 6, WeaponC = 7, WeaponD = 8;
constexpr int Turret = 501;
constexpr int Group = 40;

// A skill row: value at level L is 10 x L (element 0) and L (element 1).
struct SkillSpec {
    int type = 3;
    int tv1 = 0, tv2 = 0, tv3 = 0;
    int condition = 0;
    int c1 = 0, c2 = 0, c3 = 0;
    int limit = 0;
};

// Each test writes rows into the global tables, fills deck 0 and a hero record, runs
// AttClass::ResetHeroAttInfo and reads the resulting block. A base skill needs no learned level
// and runs at level 3, so the usual expected value is 30.
class HeroSkillRulesTest : public AttFixture {
protected:
    void SetUp() override {
        AttFixture::SetUp();
        for (int id : {WeaponA, WeaponB, WeaponC, WeaponD}) AddWeapon(id, 1, 0, 0);
        TurretData::TurretList[Turret] = {};
        AttClass::ResetStatics();
        // Positions 0 to 2 are the first slots and 3 to 5 the support positions. 0 is an empty
        // slot and -1 a locked one.
        deck().Deck_HeroIds = {0, 0, 0, -1, -1, -1};
        deck().Deck_WeaponIds = {0, 0, 0};
    }

    static PlayerDataSave::DeckInfo& deck() { return PlayerDataSave::Save->deckInfos[0]; }

    // Adding an id again replaces its row but keeps the id once in WeaponIDs, so a test can give
    // the weapons from SetUp new types and qualities.
    static void AddWeapon(int id, int weaponType, int damageType, int quality) {
        auto w = std::make_shared<WeaponData>(combattest::MagazineRow(id));
        w->m_WeaponType = weaponType;
        w->m_DamageType = damageType;
        w->m_Quality = quality;
        (*DataTables::WeaponTable)[id] = w;
        if (std::find(WeaponData::WeaponIDs.begin(), WeaponData::WeaponIDs.end(), id) ==
            WeaponData::WeaponIDs.end())
            WeaponData::WeaponIDs.push_back(id);
    }
    static void AddSkill(int id, const SkillSpec& s) {
        auto row = std::make_shared<HeroSkillData>();
        row->m_Id = id;
        row->m_Type = s.type;
        row->m_TypeValue1 = s.tv1;
        row->m_TypeValue2 = s.tv2;
        row->m_TypeValue3 = s.tv3;
        row->m_Condition = s.condition;
        row->m_ConditionValue1 = s.c1;
        row->m_ConditionValue2 = s.c2;
        row->m_ConditionValue3 = s.c3;
        row->m_Limit = s.limit;
        // Level L sits at index L - 1, so level 3 reads {30, 3, 0}. Five levels exist, and a level
        // past the end of the list gives no bonus.
        for (int L = 1; L <= 5; ++L) row->LevelValueList.push_back({10.0f * float(L), float(L), 0});
        (*DataTables::HeroSkillTable)[id] = row;
    }
    // A hero whose learnable skills are id x 10 + 1..4, base skill id x 10 + 5, star skill id x 10 + 6;
    // only the skills a test adds exist.
    static void AddHero(int id, int quality = 0) {
        auto h = std::make_shared<HeroData>();
        h->m_Id = id;
        h->m_Quality = quality;
        h->SkillList = {id * 10 + 1, id * 10 + 2, id * 10 + 3, id * 10 + 4};
        h->m_BaseSkill = id * 10 + 5;
        h->m_StarSkill = id * 10 + 6;
        (*DataTables::HeroTable)[id] = h;
    }
    // Stores a fresh record over an earlier one for the same id. With the defaults the learnable
    // and star skills stay silent and the base skill still runs.
    static PlayerDataSave::HeroInfo& Own(int id, std::array<int, 4> levels = {}, int star = 0) {
        PlayerDataSave::HeroInfo rec(id);
        rec.SkillLevelList = levels;
        rec.StarRank = star;
        PlayerDataSave::Save->HeroInfos[id] = rec;
        return PlayerDataSave::Save->HeroInfos[id];
    }
    // A type 2 skill finds its row by value x 100 + skill level: value 70 at level 1 asks for row
    // 7001.
    static void AddBuffRow(int id, float activeTime = 5, int overlapping = 1) {
        auto b = std::make_shared<HeroBuffData>();
        b->m_ID = id;
        b->m_ActiveType = int(HeroSkillBuff::ActiveType::Always);
        b->m_ActiveTime = activeTime;
        b->m_Overlapping = overlapping;
        (*DataTables::HeroBuffTable)[id] = b;
    }
    static const HeroAttInfo& block() { return *AttClass::heroAttInfo; }
    static double Add(int id) { return block().Get(W::DamageRate_Bonus, id); }
};

// --- Which skill positions count, at which level ---

TEST_F(HeroSkillRulesTest, StarSkillLevelIsTheStarRankUpToFive) {
    AddHero(Hero1);
    AddSkill(16, {.type = 3});  // star skill: RepairTimeAdd
    deck().Deck_HeroIds[0] = Hero1;
    struct Case {
        int star;
        float expected;
    };
    // Rank 7 is capped to level 5 and gives 50, the same as rank 5; rank 0 leaves the star skill
    // unlearned. Own replaces the record in each round, and the reset clears the value before it.
    for (Case c : {Case{7, 50}, Case{5, 50}, Case{2, 20}, Case{0, 0}}) {
        Own(Hero1, {}, c.star);
        AttClass::ResetHeroAttInfo(false);
        EXPECT_FLOAT_EQ(block().RepairTimeAdd, c.expected) << "star rank " << c.star;
    }
}

TEST_F(HeroSkillRulesTest, PresetHeroesDropEveryStarSkillAndUseTheirOwnLevels) {
    AddHero(Hero1);
    AddSkill(12, {.type = 4});  // learnable position 1: RepairHpAdd
    AddSkill(16, {.type = 3});  // star skill
    Own(Hero1, {0, 1, 0, 0}, 3);
    // The hero string holds the id and then four skill levels: hero 1 with levels 0, 4, 0, 0. The
    // saved deck has no hero here, so the bonuses come from the preset hero. The flag passed below
    // chooses the levels, not the heroes: true takes level 4 from the preset, false takes level 1
    // from the saved record.
    AttClass::tempDeckInfo = TempDeckInfo("1#0#4#0#0", "null", "null");
    AttClass::ResetHeroAttInfo(true);
    EXPECT_FLOAT_EQ(block().RepairTimeAdd, 0);  // no star skill under preset heroes
    EXPECT_FLOAT_EQ(block().RepairHpAdd, 40);   // the preset's level 4
    AttClass::ResetHeroAttInfo(false);          // preset heroes, own levels
    EXPECT_FLOAT_EQ(block().RepairTimeAdd, 0);  // still no star skill
    EXPECT_FLOAT_EQ(block().RepairHpAdd, 10);
}

TEST_F(HeroSkillRulesTest, BaseSkillRunsAtLevelThreeAndUnlearnedSkillsGiveNothing) {
    AddHero(Hero1);
    AddSkill(11, {.type = 5});  // learnable position 0: AutoWeaponDamage
    AddSkill(13, {.type = 6});  // learnable position 2: AutoWeaponCrit
    AddSkill(15, {.type = 7});  // base skill: AutoWeaponCritDamage
    // Each entry matches the same index in SkillList. Position 2 at level 2 gives 20, position 0
    // at level 0 gives nothing, and the base skill gives 30 with no level recorded for it.
    Own(Hero1, {0, 0, 2, 0});
    deck().Deck_HeroIds[0] = Hero1;
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().AutoWeaponDamage, 0);
    EXPECT_FLOAT_EQ(block().AutoWeaponCrit, 20);
    EXPECT_FLOAT_EQ(block().AutoWeaponCritDamage, 30);
}

TEST_F(HeroSkillRulesTest, LimitConfinesASkillToTheFirstSlotsOrTheSupportPositions) {
    AddHero(Hero1);
    AddSkill(15, {.type = 8, .limit = 1});  // base skill, first three slots only
    AddHero(Hero2);
    AddSkill(25, {.type = 10, .limit = 2});  // base skill, support positions only
    Own(Hero1);
    Own(Hero2);
    // Hero 1 stands at position 1 and hero 2 at support position 4, so both limits are met. The
    // swap further down puts each hero on the side its skill excludes, and both values fall to 0.
    deck().Deck_HeroIds = {0, Hero1, 0, 0, Hero2, -1};
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().AutoWeaponSkillTimeAdd, 30);
    EXPECT_FLOAT_EQ(block().ShotGunDistanceAdd, 30);
    deck().Deck_HeroIds = {0, Hero2, 0, 0, Hero1, -1};
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().AutoWeaponSkillTimeAdd, 0);
    EXPECT_FLOAT_EQ(block().ShotGunDistanceAdd, 0);
}

TEST_F(HeroSkillRulesTest, EveryScalarTypeFeedsItsOwnBonus) {
    struct Case {
        int type;
        float HeroAttInfo::*field;
    };
    const Case cases[] = {{3, &HeroAttInfo::RepairTimeAdd},
                          {4, &HeroAttInfo::RepairHpAdd},
                          {11, &HeroAttInfo::BombSkillDamageAdd},
                          {18, &HeroAttInfo::IdleEnemyDamageAdd},
                          {22, &HeroAttInfo::MaxSkillPoint},
                          {25, &HeroAttInfo::DropBoxPercent},
                          {26, &HeroAttInfo::rareBoxPercent},
                          {29, &HeroAttInfo::AutoShootTimeReduce},
                          {30, &HeroAttInfo::PosionAddBuffChance_HeavyArmor}};
    AddHero(Hero1);
    Own(Hero1);
    deck().Deck_HeroIds[0] = Hero1;
    for (const Case& c : cases) {
        // Condition 7 multiplies by the rank of a deck weapon, and the deck has none, so a type
        // that honoured it would give 0 instead of 30.
        AddSkill(15, {.type = c.type, .condition = 7});  // scalars ignore the condition
        AttClass::ResetHeroAttInfo(false);
        EXPECT_FLOAT_EQ(block().*c.field, 30) << "type " << c.type;
        EXPECT_FLOAT_EQ(block().AllDamageAdd, 0) << "type " << c.type;
    }
}

TEST_F(HeroSkillRulesTest, RunsWithTheSameDeckGiveTheSameBlockWithFreshBuffs) {
    AddHero(Hero1);
    AddSkill(15, {.type = 1, .tv1 = 0, .tv2 = WeaponA, .tv3 = int(W::DamageRate_Bonus)});
    AddSkill(11, {.type = 2, .tv1 = 70, .tv2 = 71, .tv3 = 72});
    AddBuffRow(7001);
    AddBuffRow(7201);  // no row 7101: the second buff is skipped, the third still comes
    Own(Hero1, {1, 0, 0, 0});
    deck().Deck_HeroIds[0] = Hero1;
    AttClass::ResetHeroAttInfo(false);
    // The address is kept to prove that the second reset refills the object in place, so a raw
    // pointer to the block stays valid.
    const HeroAttInfo* first = AttClass::heroAttInfo.get();
    ASSERT_EQ(block().heroSkillBuffs.size(), 2u);
    EXPECT_EQ(block().heroSkillBuffs[0]->heroBuffData->m_ID, 7001);
    EXPECT_EQ(block().heroSkillBuffs[1]->heroBuffData->m_ID, 7201);
    // Activating a buff gives the old list some state to lose; the second reset must build new
    // buffs that start inactive.
    block().heroSkillBuffs[0]->ActiveBuff(nullptr);
    AttClass::ResetHeroAttInfo(false);
    EXPECT_EQ(AttClass::heroAttInfo.get(), first);  // the same block, refilled
    EXPECT_DOUBLE_EQ(Add(WeaponA), 30);             // not 60
    ASSERT_EQ(block().heroSkillBuffs.size(), 2u);
    for (const auto& b : block().heroSkillBuffs) {
        EXPECT_FALSE(b->BuffActive);
        EXPECT_EQ(b->Overlapping, 0);
    }
}

TEST_F(HeroSkillRulesTest, BuffSkillsNeedTheirFirstRowAndNoCondition) {
    AddHero(Hero1);
    // Condition 1 cancels this type 2 skill as a whole: rows 7001 and 7101 both exist, yet no buff
    // is created.
    AddSkill(11, {.type = 2, .tv1 = 70, .tv2 = 71, .tv3 = 0, .condition = 1});
    // Value 80 at level 1 asks for row 8001, which is absent. That drops the whole skill, whereas
    // a missing second row skips just that buff.
    AddSkill(12, {.type = 2, .tv1 = 80, .tv2 = 71});
    AddBuffRow(7001);
    AddBuffRow(7101);
    Own(Hero1, {1, 1, 0, 0});
    deck().Deck_HeroIds[0] = Hero1;
    AttClass::ResetHeroAttInfo(false);
    EXPECT_TRUE(block().heroSkillBuffs.empty());  // 11 has a condition, 12 has no first row
}

// --- Per-weapon adds: targets and conditions ---

TEST_F(HeroSkillRulesTest, TargetKindsNameTheirIds) {
    auto group = std::make_shared<WeaponGroupData>();
    group->WeaponIDList = {WeaponB, 0, WeaponC};
    (*DataTables::WeaponGroupTable)[Group] = group;
    struct Case {
        const char* name;
        // tv1 is the target kind and tv2 its argument: a weapon id for kind 0, a group id for 1, a
        // zero-based deck slot for 2. Kinds -1 and 9 differ in whether turrets are included.
        int tv1, tv2;
        std::array<double, 5> expected;  // A, B, C, D, turret
    };
    const Case cases[] = {
        {"every weapon", -1, 0, {30, 30, 30, 30, 0}},
        {"weapons and turrets", 9, 0, {30, 30, 30, 30, 30}},
        {"one weapon", 0, WeaponC, {0, 0, 30, 0, 0}},
        {"a group", 1, Group, {0, 30, 30, 0, 0}},
        {"a missing group", 1, Group + 1, {0, 0, 0, 0, 0}},
        {"deck slot 1", 2, 1, {0, 0, 0, 30, 0}},
        {"an empty deck slot", 2, 2, {0, 0, 0, 0, 0}},
        {"a slot outside the deck", 2, 3, {0, 0, 0, 0, 0}},
        {"an unknown kind", 5, 0, {0, 0, 0, 0, 0}},
    };
    AddHero(Hero1);
    Own(Hero1);
    deck().Deck_HeroIds[0] = Hero1;
    // Slot 1 holds weapon D and slot 2 is empty, so kind 2 hits D with tv2 = 1 and nothing with
    // tv2 = 2; tv2 = 3 lies past the last slot.
    deck().Deck_WeaponIds = {WeaponA, WeaponD, 0};
    for (const Case& c : cases) {
        AddSkill(15, {.type = 1, .tv1 = c.tv1, .tv2 = c.tv2, .tv3 = int(W::DamageRate_Bonus)});
        AttClass::ResetHeroAttInfo(false);
        const std::array<double, 5> got{Add(WeaponA), Add(WeaponB), Add(WeaponC), Add(WeaponD), Add(Turret)};
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(HeroSkillRulesTest, AnAttributeOutsideTheBlockAddsNothing) {
    AddHero(Hero1);
    Own(Hero1);
    deck().Deck_HeroIds[0] = Hero1;
    // 999 is no attribute of the block. The loop reads each stored value, because a bad key must
    // not shift another attribute either.
    AddSkill(15, {.type = 1, .tv1 = 0, .tv2 = WeaponA, .tv3 = 999});
    AttClass::ResetHeroAttInfo(false);
    for (const auto& [key, perId] : block().HeroAttDictionary)
        for (const auto& [id, value] : perId) EXPECT_EQ(value, 0) << int(key) << " " << id;
}

struct ConditionCase {
    const char* name;
    // The meaning of c1 to c3 depends on the condition: a group id for 1, weapon ids for 2, a
    // zero-based slot for 7, hero ids for 14, a weapon id for 15. For 2 and 14 a 0 is ignored, so
    // {A, 0, D} asks for A and D.
    int condition, c1, c2, c3;
    std::array<int, 3> deckWeapons;
    double expected;  // the add under WeaponA at level 3 (v = 30)
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ConditionCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConditionTest : public HeroSkillRulesTest, public ::testing::WithParamInterface<ConditionCase> {};

// Weapon types: A 1, B 1, C 2, D 3; damage types: A 0, B 4, C 4, D 4. Ranks: A 5, B 3, C 0 (owned), D none.
TEST_P(ConditionTest, AddsUnderItsCondition) {
    const ConditionCase& c = GetParam();
    AddWeapon(WeaponA, 1, 0, 0);
    AddWeapon(WeaponB, 1, 4, 0);
    AddWeapon(WeaponC, 2, 4, 0);
    AddWeapon(WeaponD, 3, 4, 0);
    // Weapon C is owned at rank 0 and D has no record. The rank conditions give 0 for both, by
    // different routes.
    Owned(WeaponA, 5);
    Owned(WeaponB, 3);
    Owned(WeaponC, 0);
    auto group = std::make_shared<WeaponGroupData>();
    group->WeaponIDList = {WeaponA, WeaponB};
    (*DataTables::WeaponGroupTable)[Group] = group;
    AddHero(Hero1);
    AddHero(Hero2);
    Own(Hero1);
    deck().Deck_HeroIds = {Hero1, 0, 0, Hero2, -1, -1};  // Hero2 has no saved record: a skill-less guest
    deck().Deck_WeaponIds = c.deckWeapons;
    AddSkill(15, {.type = 1,
                  .tv1 = 0,
                  .tv2 = WeaponA,
                  .tv3 = int(W::DamageRate_Bonus),
                  .condition = c.condition,
                  .c1 = c.c1,
                  .c2 = c.c2,
                  .c3 = c.c3});
    AttClass::ResetHeroAttInfo(false);
    EXPECT_DOUBLE_EQ(Add(WeaponA), c.expected);
}
// Conditions 1, 7, 10 and 15 scale the 30. Two group weapons give 2 x 30 = 60, slot 1 with rank 5
// gives 150, and the lower of ranks 5 and 3 gives 90 with the empty slot skipped. A combo allows
// extra weapons but needs each listed one, and an id listed twice is not met by a single copy.
// Equal types need three filled slots; differing types accept one empty slot but not two.
// Condition 4 is an all-damage rule and gives 0 here.
INSTANTIATE_TEST_SUITE_P(
    Table, ConditionTest,
    ::testing::Values(ConditionCase{"Plain", 0, 0, 0, 0, {0, 0, 0}, 30},
                      ConditionCase{"TwoOfTheGroup", 1, Group, 0, 0, {WeaponA, WeaponB, WeaponC}, 60},
                      ConditionCase{"NoneOfTheGroup", 1, Group, 0, 0, {WeaponC, WeaponD, 0}, 0},
                      ConditionCase{"MissingGroup", 1, Group + 1, 0, 0, {WeaponA, WeaponB, 0}, 0},
                      ConditionCase{"ComboComplete", 2, WeaponA, WeaponC, 0, {WeaponC, 0, WeaponA}, 30},
                      ConditionCase{
                          "ComboMissingOne", 2, WeaponA, WeaponC, WeaponD, {WeaponC, 0, WeaponA}, 0},
                      ConditionCase{"ComboWithTheThird", 2, WeaponA, 0, WeaponD, {WeaponD, WeaponA, 0}, 30},
                      ConditionCase{"ComboSameIdTwice", 2, WeaponA, WeaponA, 0, {WeaponA, 0, 0}, 0},
                      ConditionCase{"ComboExtraWeapon", 2, WeaponA, 0, 0, {WeaponA, WeaponB, 0}, 30},
                      ConditionCase{"SlotRank", 7, 1, 0, 0, {WeaponC, WeaponA, 0}, 150},
                      ConditionCase{"SlotRankZero", 7, 0, 0, 0, {WeaponC, WeaponA, 0}, 0},
                      ConditionCase{"SlotOutsideTheDeck", 7, 3, 0, 0, {WeaponA, WeaponA, WeaponA}, 0},
                      ConditionCase{"SameTypes", 8, 0, 0, 0, {WeaponA, WeaponB, WeaponA}, 30},
                      ConditionCase{"SameTypesWithAnEmptySlot", 8, 0, 0, 0, {WeaponA, WeaponB, 0}, 0},
                      ConditionCase{"DifferentTypes", 9, 0, 0, 0, {WeaponA, WeaponC, WeaponD}, 30},
                      ConditionCase{"DifferentTypesTwoEmpty", 9, 0, 0, 0, {WeaponA, 0, 0}, 0},
                      ConditionCase{"DifferentTypesOneEmpty", 9, 0, 0, 0, {WeaponA, 0, WeaponC}, 30},
                      ConditionCase{"LowestRank", 10, 0, 0, 0, {WeaponA, WeaponB, 0}, 90},
                      ConditionCase{"LowestRankUnowned", 10, 0, 0, 0, {WeaponA, WeaponD, 0}, 0},
                      ConditionCase{"SameDamageTypes", 11, 0, 0, 0, {WeaponB, WeaponC, WeaponD}, 30},
                      ConditionCase{"MixedDamageTypes", 11, 0, 0, 0, {WeaponA, WeaponC, WeaponD}, 0},
                      ConditionCase{"DifferentDamageTypes", 12, 0, 0, 0, {WeaponA, WeaponB, 0}, 30},
                      ConditionCase{"HeroesPresent", 14, Hero2, 0, Hero1, {0, 0, 0}, 30},
                      ConditionCase{"HeroMissing", 14, Hero1, Hero3, 0, {0, 0, 0}, 0},
                      ConditionCase{"DeckWeaponRank", 15, WeaponB, 0, 0, {0, 0, WeaponB}, 90},
                      ConditionCase{"WeaponNotInTheDeck", 15, WeaponB, 0, 0, {WeaponA, 0, 0}, 0},
                      ConditionCase{"UnusedCondition", 4, 0, 0, 0, {WeaponA, 0, 0}, 0}));

// --- All-damage rules ---

struct AllDamageCase {
    const char* name;
    // c1 is a quality for conditions 3 to 6 and a hero id for 14. For condition 6, c2 picks the
    // hero positions checked: 0 the first slots, 1 the support positions, 2 both.
    int condition, c1, c2;
    float expected;  // AllDamageAdd at level 3 (v = 30)
};
void PrintTo(const AllDamageCase& c, std::ostream* os) {
    *os << c.name;
}

class AllDamageTest : public HeroSkillRulesTest, public ::testing::WithParamInterface<AllDamageCase> {};

// Deck weapons A (quality 2), B (quality 2), D (quality 1); heroes 1 (quality 3, slot 0),
// 2 (quality 3, slot 2), 3 (quality 1, support slot 3).
TEST_P(AllDamageTest, AddsUnderItsCondition) {
    const AllDamageCase& c = GetParam();
    AddWeapon(WeaponA, 1, 0, 2);
    AddWeapon(WeaponB, 1, 0, 2);
    AddWeapon(WeaponD, 1, 0, 1);
    deck().Deck_WeaponIds = {WeaponA, WeaponB, WeaponD};
    AddHero(Hero1, 3);
    AddHero(Hero2, 3);
    AddHero(Hero3, 1);
    Own(Hero1);
    deck().Deck_HeroIds = {Hero1, 0, Hero2, Hero3, -1, -1};
    AddSkill(15, {.type = 9, .condition = c.condition, .c1 = c.c1, .c2 = c.c2});
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().AllDamageAdd, c.expected);
}
// Conditions 3 and 4 multiply by the number of matches: weapons A and B of quality 2 give 2 x 30 =
// 60, and so do heroes 1 and 2 of quality 3. Condition 5 wants the quality on each deck weapon, so
// D at quality 1 makes it 0. Condition 6 wants it on each hero in the chosen positions and ignores
// empty slots; checking both ranges for quality 3 fails on hero 3.
INSTANTIATE_TEST_SUITE_P(Table, AllDamageTest,
                         ::testing::Values(AllDamageCase{"Plain", 0, 0, 0, 30},
                                           AllDamageCase{"WeaponsOfAQuality", 3, 2, 0, 60},
                                           AllDamageCase{"HeroesOfAQuality", 4, 3, 0, 60},
                                           AllDamageCase{"NotEveryWeaponOfTheQuality", 5, 2, 0, 0},
                                           AllDamageCase{"FirstSlotsOnly", 6, 3, 0, 30},
                                           AllDamageCase{"SupportSlotsOnly", 6, 1, 1, 30},
                                           AllDamageCase{"AllSlots", 6, 3, 2, 0},
                                           AllDamageCase{"HeroesPresent", 14, Hero3, 0, 30},
                                           AllDamageCase{"HeroMissing", 14, 99, 0, 0},
                                           AllDamageCase{"UnusedCondition", 2, 0, 0, 0}));

TEST_F(HeroSkillRulesTest, RoadBlockCutTakesBothLevelValues) {
    AddHero(Hero1);
    Own(Hero1, {2, 0, 0, 0});
    deck().Deck_HeroIds[0] = Hero1;
    // Level 2 reads index 1, which is replaced by {20, 15, 0}. Under condition 13 the first value
    // goes to CutRoadblockHP and the second to AllDamageAdd; the plain rule takes AllDamageAdd
    // from the first.
    AddSkill(11, {.type = 9, .condition = 13});
    (*DataTables::HeroSkillTable)[11]->LevelValueList[1] = {20, 15, 0};
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().CutRoadblockHP, 20);
    EXPECT_FLOAT_EQ(block().AllDamageAdd, 15);
}

TEST_F(HeroSkillRulesTest, ALevelBeyondTheValueListAddsNothing) {
    AddHero(Hero1);
    Own(Hero1);
    deck().Deck_HeroIds[0] = Hero1;
    // Two entries remain, indexes 0 and 1, while level 3 needs index 2. The skill must be skipped
    // rather than read past the end.
    AddSkill(15, {.type = 3});
    (*DataTables::HeroSkillTable)[15]->LevelValueList.resize(2);  // the base skill runs at level 3
    AttClass::ResetHeroAttInfo(false);
    EXPECT_FLOAT_EQ(block().RepairTimeAdd, 0);
}

TEST_F(HeroSkillRulesTest, DeckSlotTargetFollowsThePresetOnlyWithCheckDefault) {
    AddHero(Hero1);
    Own(Hero1);
    deck().Deck_HeroIds[0] = Hero1;
    deck().Deck_WeaponIds = {WeaponA, 0, 0};
    AddSkill(15, {.type = 1, .tv1 = 2, .tv2 = 0, .tv3 = int(W::DamageRate_Bonus)});
    // The weapon string begins with id 7, weapon C. The hero string is "null", so hero 1 still
    // comes from the saved deck, while slot 0 resolves to C with true and to the saved weapon A
    // with false.
    AttClass::tempDeckInfo = TempDeckInfo("null", "7#0#0#0#0#0#1", "null");
    for (int i = 0; i < 3; ++i) AttClass::weaponAttInfos.push_back(std::make_shared<WeaponAttInfo>());
    AttClass::ResetHeroAttInfo(true);
    EXPECT_DOUBLE_EQ(Add(WeaponC), 30);
    EXPECT_DOUBLE_EQ(Add(WeaponA), 0);
    AttClass::ResetHeroAttInfo(false);
    EXPECT_DOUBLE_EQ(Add(WeaponC), 0);
    EXPECT_DOUBLE_EQ(Add(WeaponA), 30);
}

}  // namespace
