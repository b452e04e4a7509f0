/*
 * Pins the numbers a weapon attribute set computes from a weapon row, the owned record's rank and
 * skills, research, hero bonuses and a preset deck. Most tests fill the tables and the save data,
 * call Reset with a row, a mode and a trial flag, then read the attribute map through v() and the
 * derived values through the getters. Mode 1 loads the levels of the record, 0 keeps the set's own
 * SkillLevels and 2 takes the preset. Sets from DeckSet() count as the hero's and get hero
 * bonuses, while locally built sets do not. Records, skills and presets must be in place before
 * Reset.
 */
#include "combat/WeaponAttInfo.h"

#include <gtest/gtest.h>

#include "CombatTestSupport.h"

namespace {

using combattest::AttFixture;
using combattest::MagazineRow;
using W = WeaponAtt;

class WeaponAttInfoTest : public AttFixture {
protected:
    void SetUp() override {
        AttFixture::SetUp();
        // The second argument is the percent a rank adds to damage: rank 3 with 25 turns a row
        // value of 100 into 125.
        Rank(1, 0);
        Rank(2, 10, 10);
        Rank(3, 25);
        Rank(5, 50);
        // A skill id is the weapon id times 1000 plus a position from 1, so 5001 to 5006 answer to
        // SkillLevels indices 0 to 5 of weapon 5. Each braced triple is one level, with its values
        // in the order of the attribute keys: level 3 of 5002 adds 10 to light damage and 5 to
        // heavy damage.
        Skill(5001, 0, 17, 0, 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});  // magazine
        Skill(5002, 0, 1, 2, 0, {{2, 1, 0}, {5, 2, 0}, {10, 5, 0}});  // light and heavy damage
        Skill(5003, 1, 28, 0, 0, {{40, 0, 0}});                       // not an attribute skill
        Skill(5004, 0, 15, 16, 0, {{30, 10, 0}});                     // reserve and its bonus
        Skill(5005, 0, 17, 12, 0, {{2, 50, 0}});                      // picked in battle
        Skill(5006, 0, 17, 0, 0, {{-5, 0, 0}});                       // picked in battle
    }
    // Held as a member because Reset takes its address, which then stays valid for the whole test
    // body. It is built together with the fixture object, before SetUp runs.
    WeaponData row5 = MagazineRow(5);
};

TEST_F(WeaponAttInfoTest, NewSetHoldsTheDefaults) {
    WeaponAttInfo set;
    ASSERT_EQ(set.WeaponAttDictionary.size(), 54u);
    EXPECT_EQ(set.weaponData, nullptr);
    EXPECT_EQ(set.v(W::DamageRate_Light), 100);
    EXPECT_EQ(set.v(W::SwitchCD), 10);
    EXPECT_EQ(set.v(W::Disint_HPReduce), 1);
    EXPECT_EQ(set.v(W::ChargeCombo_StackLimit), 1);
    EXPECT_EQ(set.v(W::Charg_EnegyCost), 100);
    EXPECT_EQ(set.v(W::MoveSpeed), 2);
    EXPECT_EQ(set.v(W::SpecValue8), 0);
    EXPECT_EQ(set.AmmoNow, 0);
}

// Golden sets: rank, skills, research and hero bonuses on one magazine weapon.
TEST_F(WeaponAttInfoTest, PrivateSetAtRankOneKeepsRowValuesAndIgnoresDefaults) {
    Owned(5, 1);
    WeaponAttInfo set;
    set.Reset(&row5, 1, false);
    EXPECT_FALSE(set.CheckIsHero());
    EXPECT_EQ(set.v(W::DamageRate_Light), 100);  // 100 x (0 + 100) / 100
    EXPECT_EQ(set.v(W::Crit_Damage), 0);         // column 0, the default 100 is not used
    EXPECT_EQ(set.AmmoNow, 10);                  // trunc(10 x 100 / 100)
    EXPECT_EQ(set.ammoReserveNow, 120);          // trunc(120 x 100 / 100)
    EXPECT_EQ(set.GetMaxAmmo(), 120);
    EXPECT_EQ(set.GetMagzineCapacityMax(), 10);
    EXPECT_EQ(set.GetRateOfFire(), 600);
    EXPECT_FLOAT_EQ(set.GetReloadTimeMax(), 2.0f);
    EXPECT_FLOAT_EQ(set.GetSwitchCDMax(), 10.0f);
    EXPECT_FLOAT_EQ(set.GetPtrRate(), 0.2f);
    // Seven levels: the first four come from the record, here all zero, and the last three are for
    // skills picked in battle.
    EXPECT_EQ(set.SkillLevels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(WeaponAttInfoTest, DeckSetAtRankThreeWithSkills) {
    Owned(5, 3, {2, 3, 1, 1});
    WeaponAttInfo& set = DeckSet();
    set.Reset(&row5, 1, false);
    // The rank scales the row value first and the skill is added afterwards. The other order would
    // give (100 + 10) x 1.25 = 137.5.
    EXPECT_EQ(set.v(W::DamageRate_Light), 135);     // 100 x 125 / 100 = 125, skill 2 level 3: + 10
    EXPECT_EQ(set.v(W::DamageRate_Heavy), 67.5);    // 50 x 1.25 = 62.5, + 5
    EXPECT_EQ(set.v(W::DamageRate_Obstacle), 100);  // 80 x 1.25, no skill
    EXPECT_EQ(set.v(W::MagzineCapacity), 12);       // 10 + 2 (skill 1 level 2)
    EXPECT_EQ(set.v(W::ProbabilityOfHit), 0);       // skill 3 is of type 1: skipped
    EXPECT_EQ(set.v(W::Ammo), 150);                 // 120 + 30
    EXPECT_EQ(set.v(W::Ammo_Bonus), 10);
    EXPECT_EQ(set.AmmoNow, 12);          // M = trunc(12 x 100 / 100)
    // For a deck set the bonus percent counts the loaded magazine too; on the reserve alone it
    // would give 150 + 15 = 165.
    EXPECT_EQ(set.ammoReserveNow, 166);  // trunc(150 + (150 + 12) x 10 / 100) = trunc(166.2)
    EXPECT_EQ(set._ammoReserveNow, 166);
    EXPECT_EQ(set._AmmoNow, 12);
    EXPECT_EQ(set.GetMaxAmmo(), 166);  // (150 + 12) x 10 / 100 + 150 = 166.2
    EXPECT_EQ(set.GetMagzineCapacityMax(), 12);
    EXPECT_EQ(set.SkillLevels, (std::vector<int>{2, 3, 1, 1, 0, 0, 0}));
}

TEST_F(WeaponAttInfoTest, HeroBonusesApplyToDeckSetsOnly) {
    WeaponData::WeaponIDs = {5};
    HeroAttInfo block;
    // The first key is the attribute and the second the weapon id, so these bonuses reach weapon 5
    // only.
    block.HeroAttDictionary[W::MagzineCapacity][5] = 3;
    block.HeroAttDictionary[W::MagzineCapacity_Bonus][5] = 50;
    block.HeroAttDictionary[W::Ammo][5] = 30;
    block.HeroAttDictionary[W::Ammo_Bonus][5] = 20;
    block.HeroAttDictionary[W::RateOfFire_Bonus][5] = 25;
    block.HeroAttDictionary[W::ReloadTime_Bonus][5] = 50;
    block.HeroAttDictionary[W::SwitchCD_Reduce][5] = 45;
    block.HeroAttDictionary[W::Ptr_Rate][5] = 10;
    // HeroBlock is a plain pointer to a local, so the block must stay alive for as long as sets
    // that use it are rebuilt or read.
    WeaponAttInfo::HeroBlock = &block;
    Owned(5, 1);

    WeaponAttInfo& deck = DeckSet();
    deck.Reset(&row5, 1, false);
    EXPECT_EQ(deck.AmmoNow, 19);          // trunc((10 + 3) x (0 + 100 + 50) / 100) = trunc(19.5)
    EXPECT_EQ(deck.ammoReserveNow, 183);  // A 150, B 20: trunc(150 + (150 + 19) x 20 / 100) = trunc(183.8)
    EXPECT_EQ(deck.GetMaxAmmo(), 183);
    EXPECT_EQ(deck.GetMagzineCapacityMax(), 19);
    EXPECT_EQ(deck.GetRateOfFire(), 750);            // trunc((0 + 25 + 100) x 600 / 100)
    EXPECT_FLOAT_EQ(deck.GetReloadTimeMax(), 1.0f);  // (100 x 2 / 100) x (100 - 50) / 100
    // The set's own reduction and the hero's each pass through CountSwitchCD_Reduce and are then
    // multiplied, not summed first. Here the set's own is 0 and its factor 1.
    EXPECT_FLOAT_EQ(deck.GetSwitchCDMax(), 5.95f);   // f(0) x 10 x f(45) = 10 x 0.7 x 0.85
    EXPECT_FLOAT_EQ(deck.GetPtrRate(), 0.3f);        // 0.2 + 0.1
    EXPECT_EQ(deck.v(W::MagzineCapacity), 10);       // the map itself holds no hero add

    // The same row and hero block, but a set that is not from DeckSet(): the results fall back to
    // the plain row values.
    WeaponAttInfo priv;
    priv.Reset(&row5, 1, false);
    EXPECT_EQ(priv.AmmoNow, 10);
    EXPECT_EQ(priv.ammoReserveNow, 120);
    EXPECT_EQ(priv.GetRateOfFire(), 600);
    EXPECT_FLOAT_EQ(priv.GetSwitchCDMax(), 10.0f);
}

TEST_F(WeaponAttInfoTest, TurretGroupResearchScalesDamageInSinglePrecision) {
    auto group = std::make_shared<WeaponGroupData>();
    group->m_Id = Global::TurretWeaponGroupID;
    // Only weapon 7 is in the group. Both weapons are owned at rank 5, so the research is the one
    // thing that can make their damage differ.
    group->WeaponIDList = {7, 0, 0};
    (*DataTables::WeaponGroupTable)[group->m_Id] = group;
    Tech::TechAttMap[Tech::AttEnum::TurretRankDamageAddPercent] = 20;
    Owned(7, 5);
    Owned(5, 5);
    WeaponData row7 = MagazineRow(7);
    WeaponAttInfo inGroup, outside;
    inGroup.Reset(&row7, 1, false);
    outside.Reset(&row5, 1, false);
    // 100 x 150 / 100 = 150, then x (1 + 20 / 100) taken as a float: 1.2f is 1.20000004768...
    EXPECT_DOUBLE_EQ(inGroup.v(W::DamageRate_Light), 150.0 * double(1.2f));
    // Single precision gives about 180.000007. Computing the factor in double precision would give
    // 180 and fail here.
    EXPECT_NE(inGroup.v(W::DamageRate_Light), 180.0);
    EXPECT_DOUBLE_EQ(inGroup.v(W::DamageRate_Heavy), 75.0 * double(1.2f));
    EXPECT_DOUBLE_EQ(inGroup.v(W::DamageRate_Obstacle), 120.0 * double(1.2f));
    EXPECT_EQ(outside.v(W::DamageRate_Light), 150);
}

TEST_F(WeaponAttInfoTest, TurretRecordUsesTurretRankAndOnlyFourSkills) {
    const int id = 10301;
    Skill(id * 1000 + 1, 0, 17, 0, 0, {{5, 0, 0}});
    // Position 5 answers to SkillLevels index 4. If it were applied, light damage would be 110 +
    // 40 = 150.
    Skill(id * 1000 + 5, 0, 1, 0, 0, {{40, 0, 0}});
    PlayerDataSave::TurretInfo turret(id);
    turret.Rank = 2;
    turret.SkillLevelList = {1, 0, 0, 0};
    PlayerDataSave::Save->TurretInfos[id] = turret;
    WeaponData row = MagazineRow(id);
    WeaponAttInfo set;
    set.Reset(&row, 1, false);
    EXPECT_EQ(set.v(W::DamageRate_Light), 110);  // turret column of rank 2: 100 x 110 / 100
    EXPECT_EQ(set.v(W::MagzineCapacity), 15);    // 10 + 5
    // The following Reset uses mode 0, which keeps this level instead of reloading the record, so
    // the skill is left out by the turret rule and not because its level is zero.
    set.SkillLevels[4] = 1;                      // indices 4 to 6 never apply to a turret
    set.Reset(&row, 0, false);
    EXPECT_EQ(set.v(W::DamageRate_Light), 110);
}

// No Owned call is made, so the weapon has no record. The skill and the hand-set levels are there
// to be ignored: applied, they would raise light damage to 140.
TEST_F(WeaponAttInfoTest, WeaponWithoutRecordKeepsPlainRow) {
    Skill(Global::AutoGunID * 1000 + 1, 0, 1, 0, 0, {{40, 0, 0}});
    WeaponData row = MagazineRow(Global::AutoGunID);
    WeaponAttInfo set;
    set.SkillLevels = {1, 1, 1, 1, 1, 1, 1};
    set.Reset(&row, 1, false);
    EXPECT_EQ(set.v(W::DamageRate_Light), 100);
    EXPECT_EQ(set.v(W::MagzineCapacity), 10);
}

TEST_F(WeaponAttInfoTest, UnlimitedAmmoSkipsAmmoSkillsWhole) {
    Skill(8001, 0, 15, 1, 0, {{30, 10, 0}});
    Owned(8, 1, {1, 0, 0, 0});
    WeaponData row = MagazineRow(8);
    row.m_AmmoType = 0;
    // A row value of -1 stands for unlimited. Adding the skill's 30 would turn it into 29, an
    // ordinary limited reserve, which is why the skill has to be skipped.
    row.m_Ammo = -1;
    WeaponAttInfo& set = DeckSet();
    set.Reset(&row, 1, false);
    EXPECT_TRUE(set.isUnlimitedAmmo());
    EXPECT_EQ(set.v(W::Ammo), -1);
    EXPECT_EQ(set.v(W::DamageRate_Light), 100);  // the skill's second key is skipped too
    EXPECT_EQ(set.GetMaxAmmo(), -1);
}

// With mode 0 the loaded and reserve counts move by the change of their maximum (new maximum - old
// maximum + current count), so a skill picked in battle neither refills the weapon nor takes shots
// away.
TEST_F(WeaponAttInfoTest, RebuildKeepingLevelsKeepsSpentAmmunition) {
    Owned(5, 1);
    WeaponAttInfo& set = DeckSet();
    set.Reset(&row5, 1, false);
    ASSERT_EQ(set.AmmoNow, 10);
    set.AmmoNow = 7;           // three shots fired
    set.ammoReserveNow = 100;  // twenty spent
    set.SkillLevels[4] = 1;    // picked in battle: magazine + 2, fire rate + 50 %
    set.Reset(&row5, 0, false);
    EXPECT_EQ(set.AmmoNow, 9);            // 12 - 10 + 7
    EXPECT_EQ(set.ammoReserveNow, 100);   // reserve maximum unchanged at 120: 120 - 120 + 100
    EXPECT_EQ(set.GetRateOfFire(), 900);  // trunc((50 + 100) x 600 / 100)

    set.SkillLevels[5] = 1;  // magazine - 5: maximum 7
    set.AmmoNow = 2;         // ten of twelve fired
    set.Reset(&row5, 0, false);
    EXPECT_EQ(set.AmmoNow, 0);  // 7 - 12 + 2 = -3, never negative

    // A normal rebuild reloads the saved levels and refills.
    PlayerDataSave::Save->WeaponInfos[5].SkillLevelList = {2, 0, 0, 0};
    // Mode 1 overwrites all seven levels, so the battle picks at indices 4 and 5 are dropped and
    // only the saved level 2 of the first skill adds to the magazine.
    set.Reset(&row5, 1, false);
    EXPECT_EQ(set.AmmoNow, 12);  // 10 + 2, full
    EXPECT_EQ(set.ammoReserveNow, 120);
    EXPECT_EQ(set.SkillLevels, (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(WeaponAttInfoTest, PresetDeckGivesRankLevelsAndAmmunition) {
    Owned(5, 1);
    WeaponData row6 = MagazineRow(6);
    // Larger than the 30 preset shots, to reach the case where the magazine takes them all and no
    // reserve is left.
    row6.m_MagzineCapacity = 40;
    const TempDeckInfo preset("null", "5#2#0#0#0#30#3,6#0#0#0#0#30#1", "null");
    ASSERT_TRUE(preset.WeaponDefaultFlag);
    // Only the address is stored, so the preset must outlive each Reset that uses mode 2.
    WeaponAttInfo::PresetDeck = &preset;

    WeaponAttInfo& a = DeckSet();
    a.Reset(&row5, 2, false);
    EXPECT_EQ(a.v(W::DamageRate_Light), 125);  // the preset's rank 3, not the profile's 1
    EXPECT_EQ(a.AmmoNow, 12);                  // 10 + 2 from the preset's level 2
    EXPECT_EQ(a.ammoReserveNow, 18);           // 30 preset shots: 12 loaded, 30 - 12 in reserve

    WeaponAttInfo& b = DeckSet();
    b.Reset(&row6, 2, false);
    EXPECT_EQ(b.AmmoNow, 30);  // 30 <= 40: all 30 loaded
    EXPECT_EQ(b.ammoReserveNow, 0);

    a.Reset(&row5, 1, false);  // not a preset rebuild: the profile's record
    EXPECT_EQ(a.v(W::DamageRate_Light), 100);
    EXPECT_EQ(a.AmmoNow, 10);
    EXPECT_EQ(a.ammoReserveNow, 120);
}

// Weapon 6 is not owned. With the trial flag it borrows the rank of the weapon in slot 0 of the
// saved deck and gets level 3 in the four record skills, while the three battle levels stay 0.
TEST_F(WeaponAttInfoTest, TrialWeaponTakesFirstSlotRankAndLevelThree) {
    Owned(5, 3);
    PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {5, 0, 0};
    Skill(6001, 0, 17, 0, 0, {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    WeaponData row6 = MagazineRow(6);
    WeaponAttInfo& set = DeckSet();
    set.Reset(&row6, 1, true);
    EXPECT_EQ(set.SkillLevels, (std::vector<int>{3, 3, 3, 3, 0, 0, 0}));
    EXPECT_EQ(set.v(W::DamageRate_Light), 125);  // rank 3 of weapon 5: 100 x 125 / 100
    EXPECT_EQ(set.v(W::MagzineCapacity), 14);    // 10 + level 3 value 4
    // Trying a weapon must not leave a record for it in the save data.
    EXPECT_EQ(PlayerDataSave::Save->WeaponInfos.Find(6), nullptr);
}

struct ReduceCase {
    float percent;
    float factor;
};
void PrintTo(const ReduceCase& c, std::ostream* os) {
    *os << "reduce" << int(c.percent);
}
class SwitchReduce : public ::testing::TestWithParam<ReduceCase> {};
// Each full 30 percent multiplies the factor by 0.7 and the remainder r by 1 - r / 100. For 100
// that is three full steps and a remainder of 10, so even 100 percent does not bring the time to
// zero.
TEST_P(SwitchReduce, DiminishesInStepsOfThirtyPercent) {
    EXPECT_FLOAT_EQ(WeaponAttInfo::CountSwitchCD_Reduce(GetParam().percent), GetParam().factor);
}
INSTANTIATE_TEST_SUITE_P(Table, SwitchReduce,
                         ::testing::Values(ReduceCase{0, 1.0f}, ReduceCase{30, 0.7f},
                                           ReduceCase{45, 0.595f},   // 0.7 x (1 - 0.15)
                                           ReduceCase{60, 0.49f},    // 0.7 x 0.7
                                           ReduceCase{100, 0.3087f}  // 0.7^3 x (1 - 0.1)
                                           ));

TEST_F(WeaponAttInfoTest, TimesNeverDropBelowOneTenthSecond) {
    WeaponAttInfo set;
    set.Reset(&row5, 1, false);
    // Written straight into the map after Reset: the getters read the map when called, so no
    // rebuild is needed between the checks.
    set.WeaponAttDictionary[W::SwitchCD_Reduce] = 45;
    EXPECT_FLOAT_EQ(set.GetSwitchCDMax(), 5.95f);
    set.WeaponAttDictionary[W::ReloadTime_Bonus] = 99;  // 2 x 0.01 = 0.02 s
    EXPECT_FLOAT_EQ(set.GetReloadTimeMax(), 0.1f);
    // The product is about 0.0002 s, far below the floor of 0.1 s.
    set.WeaponAttDictionary[W::SwitchCD_Reduce] = 900;  // 10 x 0.7^30
    EXPECT_FLOAT_EQ(set.GetSwitchCDMax(), 0.1f);
}

struct AmmoTypeCase {
    int type;
    int ammoNow;
    float reloadTime;
    bool reloading;
    int magazineMax;
};
void PrintTo(const AmmoTypeCase& c, std::ostream* os) {
    *os << "type" << c.type << "_ammo" << c.ammoNow << "_reload" << (c.reloadTime > 0);
}
// In these rows types 0 and 1 count as reloading while ReloadTime is above 0, and type 2 when
// AmmoNow is 0, whatever ReloadTime says. Type 3 is not reloading even with no ammunition and time
// left. Type 1 reports its magazine size and the others -1.
class AmmoTypes : public AttFixture, public ::testing::WithParamInterface<AmmoTypeCase> {};
TEST_P(AmmoTypes, ReloadingAndMagazineByType) {
    const AmmoTypeCase& c = GetParam();
    WeaponData row = MagazineRow(5);
    row.m_AmmoType = c.type;
    WeaponAttInfo set;
    set.Reset(&row, 1, false);
    // Set after Reset, because Reset fills AmmoNow itself.
    set.AmmoNow = c.ammoNow;
    set.ReloadTime = c.reloadTime;
    EXPECT_EQ(set.isReloading(), c.reloading);
    EXPECT_EQ(set.GetMagzineCapacityMax(), c.magazineMax);
}
INSTANTIATE_TEST_SUITE_P(Table, AmmoTypes,
                         ::testing::Values(AmmoTypeCase{0, 5, 0.5f, true, -1},
                                           AmmoTypeCase{0, 5, 0, false, -1},
                                           AmmoTypeCase{1, 5, 0.5f, true, 10},
                                           AmmoTypeCase{1, 0, 0, false, 10}, AmmoTypeCase{2, 0, 0, true, -1},
                                           AmmoTypeCase{2, 3, 0.5f, false, -1},
                                           AmmoTypeCase{3, 0, 0.5f, false, -1}));

// The rebuilt reserve and GetMaxAmmo agree for private sets (the percent in single precision)
// and stay inside int for rows far beyond any real weapon.
struct ReserveCase {
    const char* name;
    bool deck;
    int ammoType;
    float ammo, magazine, ammoBonus;  // the row's reserve and magazine; a skill's reserve bonus
    int reserve, maxAmmo, loaded;
    friend void PrintTo(const ReserveCase& c, std::ostream* os) { *os << c.name; }
};
class ReserveTest : public AttFixture, public ::testing::WithParamInterface<ReserveCase> {};
// A private set takes the bonus on the reserve alone: 155 with 10 percent gives 170.5, cut to 170.
// The deck formula would also count the 10 loaded rounds and reach 171.5.
TEST_P(ReserveTest, RebuiltReserveMatchesTheMaximum) {
    const ReserveCase& c = GetParam();
    Rank(1, 0);
    Skill(8001, 0, 16, 0, 0, {{c.ammoBonus, 0, 0}});
    Owned(8, 1, {1, 0, 0, 0});
    WeaponData row = MagazineRow(8);
    row.m_AmmoType = c.ammoType;
    row.m_Ammo = c.ammo;
    row.m_MagzineCapacity = c.magazine;
    WeaponAttInfo privateSet;
    // Only the chosen branch is evaluated, so a private case adds no deck set. Both branches are
    // lvalues, so the reference binds to the set itself and not to a copy.
    WeaponAttInfo& set = c.deck ? DeckSet() : privateSet;
    set.Reset(&row, 1, false);
    EXPECT_EQ(set.CheckIsHero(), c.deck);
    EXPECT_EQ(set.ammoReserveNow, c.reserve);
    EXPECT_EQ(set.GetMaxAmmo(), c.maxAmmo);
    EXPECT_EQ(set.AmmoNow, c.loaded);
}
// Converting a float beyond the int range is undefined in C++, so values such as 3e9 must be
// limited to this maximum before the conversion.
constexpr int IntMax = 2147483647;
INSTANTIATE_TEST_SUITE_P(Table, ReserveTest,
                         ::testing::Values(
                             // trunc(155 x 110 / 100) = trunc(170.5)
                             ReserveCase{"PrivateFractionalReserve", false, 1, 155, 10, 10, 170, 170, 10},
                             // 1.6 as a float is 1.60000002; 101.60000002 in single precision is
                             // 101.59999847, and 125 x 101.59999847 / 100 = 126.99999809
                             ReserveCase{"PrivatePercentInSinglePrecision", false, 1, 125, 10, 1.6f, 126, 126,
                                         10},
                             ReserveCase{"PrivateHugeReserve", false, 1, 3e9f, 10, 0, IntMax, IntMax, 10},
                             ReserveCase{"PrivateHugeMagazine", false, 1, 100, 5e9f, 0, 100, 100, IntMax},
                             ReserveCase{"DeckHugeReserve", true, 1, 3e9f, 10, 0, IntMax, IntMax, 10},
                             ReserveCase{"DeckHugeAllType", true, 0, 3e9f, 10, 0, IntMax, IntMax, IntMax}),
                         [](const auto& info) { return std::string(info.param.name); });

// The extra 30 percent needs three things at once: the auto gun's id, a running SkillSpeedUpTime
// and a staged battle. Nothing is rebuilt between the checks, so GetPtrRate must look at the
// battle at each call.
TEST_F(WeaponAttInfoTest, AutoGunPenetrationRisesDuringItsSpeedUp) {
    Tech::TechAttMap[Tech::AttEnum::AutoWeaponSkillPtrRatePercent] = 30;
    WeaponData row = MagazineRow(Global::AutoGunID);
    WeaponAttInfo gun, other;
    gun.Reset(&row, 1, false);
    other.Reset(&row5, 1, false);
    BattleManager battle;
    BattleManager::Active = &battle;
    BattleManager::NowState = BattleManager::State::Boss;
    EXPECT_FLOAT_EQ(gun.GetPtrRate(), 0.2f);
    battle.SkillSpeedUpTime = 4;
    EXPECT_FLOAT_EQ(gun.GetPtrRate(), 0.5f);               // 20 / 100 + 30 / 100
    BattleManager::NowState = BattleManager::State::Idle;  // the speed-up only counts in a staged battle
    EXPECT_FLOAT_EQ(gun.GetPtrRate(), 0.2f);
    BattleManager::NowState = BattleManager::State::Boss;
    EXPECT_FLOAT_EQ(other.GetPtrRate(), 0.2f);
}

// With row5 loaded Crit_Damage is 0, so reading 100 afterwards proves that the defaults were
// written again and nothing of the row was left over.
TEST_F(WeaponAttInfoTest, ResetWithoutRowRestoresDefaults) {
    WeaponAttInfo set;
    set.Reset(&row5, 1, false);
    set.Reset(nullptr, 1, false);
    EXPECT_EQ(set.weaponData, nullptr);
    EXPECT_EQ(set.v(W::RateOfFire), 100);
    EXPECT_EQ(set.v(W::Crit_Damage), 100);
}

}  // namespace
