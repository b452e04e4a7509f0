/*
 * Checks how a ProjectileAttInfo is filled for a shot, either from a WeaponAttInfo set or from a
 * bare WeaponData row, and how one object is refilled. The fixture's set gives each key a distinct
 * value, so a wrong or stale copy shows up as a wrong number. Team bonuses and buffs reach the
 * snapshot through the static AttClass::heroAttInfo, deck membership through the static
 * WeaponAttInfo::DeckSets. Both are set up before a snapshot is built and cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroSkillBuff.h"
#include "combat/WeaponAttInfo.h"
#include "data/HeroBuffData.h"
#include "data/WeaponData.h"
#include "projectiles/ProjectileAttInfo.h"

namespace {
using W = WeaponAtt;

// A weapon set whose every key holds its own number (key 17 holds 17), a team bonus block and,
// when asked, a live buff that stamps +12 on key 4 of every newly fired shot.
class SnapshotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AttClass::ResetStatics();
        row.m_ID = 5;
        set = std::make_shared<WeaponAttInfo>();
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table())
            set->WeaponAttDictionary[m.key] = double(int(m.key));
        // Has to follow ResetStatics, and both StampBuff and the combo tests write through this
        // pointer.
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
        // The deck starts empty, so the set counts as outside the deck until a test pushes it.
        WeaponAttInfo::DeckSets = &deck;
    }
    void TearDown() override {
        // The deck is a member of the fixture and dies with it, so the static pointer must not
        // outlive the test.
        WeaponAttInfo::DeckSets = nullptr;
        AttClass::ResetStatics();
    }
    // Value1 names the key to stamp and Value2 the amount added to it. Key 4 is DamageRate_Bonus,
    // so StampBuff(12) turns the set's 4 into 16.
    void StampBuff(float value) {
        auto d = std::make_shared<HeroBuffData>();
        d->m_Type = int(HeroSkillBuff::EffectType::AddAttToProjectile);
        d->m_Value1 = 4;
        d->m_Value2 = value;
        d->m_Value3 = -1;  // any weapon
        auto buff = std::make_shared<HeroSkillBuff>(d);
        // Switched on by hand, because nothing in these tests starts the buff.
        buff->BuffActive = true;
        AttClass::heroAttInfo->heroSkillBuffs.push_back(buff);
    }

    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set;
    std::vector<std::shared_ptr<WeaponAttInfo>> deck;
};

TEST_F(SnapshotFixture, CopiesExactlyTheShotKeysFromTheSet) {
    ProjectileAttInfo snap(*set, 120, 0);
    // The loop below looks up only the keys in Keys(), so the exact size is what rules out extra
    // ones.
    ASSERT_EQ(snap.ProjectileAttDictionary.size(), 29u);
    for (W k : ProjectileAttInfo::Keys()) EXPECT_EQ(snap.Get(k), double(int(k))) << int(k);
    EXPECT_EQ(snap.ProjectileAttDictionary.count(W::MagzineCapacity), 0u);
    EXPECT_EQ(snap.WeaponDamageRate, 120);
    // Compares addresses: the snapshot points at the caller's row, which must live as long as the
    // snapshot is used.
    EXPECT_EQ(snap.weaponData, &row);
}

TEST_F(SnapshotFixture, KeysASetLacksReadZeroAndARefillOverwritesTheLastShot) {
    // The first fill puts each key's own number in place, so a zero after the refill proves that
    // the old value was overwritten.
    ProjectileAttInfo snap(*set, 100, 0);
    // A sparse set: only the first, a middle and the last shot key, plus a key shots never copy.
    auto sparse = std::make_shared<WeaponAttInfo>();
    sparse->weaponData = &row;
    sparse->WeaponAttDictionary = {
        {W::DamageRate_Light, 7}, {W::MagzineCapacity, 30}, {W::Ptr_Rate, 9}, {W::SpecValue8, 2}};
    snap.SetValue(*sparse, 100, 0);
    // Keys the sparse set lacks are stored as zero, not dropped, so the count stays at 29.
    EXPECT_EQ(snap.ProjectileAttDictionary.size(), 29u);
    for (W k : ProjectileAttInfo::Keys()) {
        const double want = k == W::DamageRate_Light ? 7 : k == W::Ptr_Rate ? 9 : k == W::SpecValue8 ? 2 : 0;
        EXPECT_EQ(snap.Get(k), want) << int(k);
    }
    EXPECT_EQ(snap.ProjectileAttDictionary.count(W::MagzineCapacity), 0u);
    // A key beyond the named ones still holds what a shot adjustment writes.
    snap.ProjectileAttDictionary[W(500)] += 3;
    // The key did not exist before, so += starts from 0 and gives 3, and the entry count grows
    // from 29 to 30.
    EXPECT_EQ(snap.Get(W(500)), 3);
    EXPECT_EQ(snap.ProjectileAttDictionary.size(), 30u);
}

TEST_F(SnapshotFixture, DeckSetsCarryTheShotStampingBuffs) {
    StampBuff(12);
    // Taken before the push into the deck. The two snapshots differ in nothing but deck
    // membership, which decides whether the buff applies.
    ProjectileAttInfo outside(*set, 100, 0);
    EXPECT_EQ(outside.Get(W::DamageRate_Bonus), 4);  // an automatic gun's or turret's own set
    deck.push_back(set);
    ProjectileAttInfo inDeck(*set, 100, 0);
    EXPECT_EQ(inDeck.Get(W::DamageRate_Bonus), 16);
    // The stamp touches the named key alone; the neighbouring key 5 keeps the set's value.
    EXPECT_EQ(inDeck.Get(W::DamageRateFinal_Bonus), 5);
}

// The rate is 100 + stack x (set value + team bonus). With stack 2 and a team bonus of 5 that is
// 100 + 2 x 78 = 256, without the bonus 100 + 2 x 73 = 246, and with stack 0 it stays 100.
TEST_F(SnapshotFixture, ComboRateFromTheSetAndTheTeam) {
    struct Combo {
        double team;
        bool teamNamesWeapon;
        int stack;
        double rate;
    };
    // The set's key 73 holds 73.
    for (Combo c :
         {Combo{5, true, 0, 100}, Combo{5, true, 2, 256}, Combo{5, false, 2, 246}, Combo{0, true, 1, 173}}) {
        // The team bonus is kept per weapon ID. Clearing it on each pass keeps the entry of one
        // case from leaking into the next, which matters for the case that names no weapon.
        auto& perId = AttClass::heroAttInfo->HeroAttDictionary[W::ChargeCombo_DamageRate];
        perId.clear();
        // 5 is the ID of the fixture's row.
        if (c.teamNamesWeapon) perId[5] = c.team;
        ProjectileAttInfo snap(*set, 100, c.stack);
        EXPECT_EQ(snap.ChargeCombo_DamageRate, c.rate) << c.stack;
    }
}

TEST_F(SnapshotFixture, RowFillLeavesTheSkillOnlyKeysAtZero) {
    WeaponData r;
    r.m_ID = 9;
    r.m_DamageLight = 110;
    r.m_DamageHeavy = 60;
    r.m_DamageObstacle = 30;
    r.m_Crit_Rate = 7;
    r.m_Crit_Damage = 150;
    r.m_HeadShot_Rate = 3;
    r.m_HeadShot_DamageRate = 40;
    r.m_Ptr_Rate = 25;
    // The expectation below widens the same float to double; a plain 2.7 would not compare equal.
    r.m_Ptr_MaxNum = 2.7f;
    r.m_Ptr_DamageRate = 80;
    r.m_Ptr_DamagePercent = 10;
    r.m_Poison_DamagePercent = 15;
    r.m_Poison_DamageBuff = 20;
    r.m_Crush_Rate = 35;
    r.m_Crush_DamageRate = 45;
    r.m_Disint_Rate = 55;
    r.m_Disint_HPReduce = 65;
    r.m_SpecValue1 = 1;
    r.m_SpecValue8 = 8;
    r.m_ChargeCombo_DamageRate = 0.1f;
    StampBuff(12);  // a row-filled shot gets no stamps
    // Registered for this row's ID, yet it must not count: with it the rate would be about 100 + 3
    // x 50.1 = 250.3.
    AttClass::heroAttInfo->HeroAttDictionary[W::ChargeCombo_DamageRate][9] = 50;

    ProjectileAttInfo snap(r, 100, 3);
    const std::vector<std::pair<W, double>> want = {{W::DamageRate_Light, 110},
                                                    {W::DamageRate_Heavy, 60},
                                                    {W::DamageRate_Obstacle, 30},
                                                    {W::DamageRate_Bonus, 0},
                                                    {W::DamageRateFinal_Bonus, 0},
                                                    {W::Crit_Rate, 7},
                                                    {W::Crit_Damage, 150},
                                                    {W::HeadShot_Rate, 3},
                                                    {W::HeadShot_DamageRate, 40},
                                                    {W::Ptr_Rate, 25},
                                                    {W::Ptr_MaxNum, double(2.7f)},
                                                    {W::Ptr_DamageRate, 80},
                                                    {W::Ptr_DamagePercent, 10},
                                                    {W::Ptr_CritPercent, 0},
                                                    {W::Poison_DamagePercent, 15},
                                                    {W::Poison_DamageBuff, 20},
                                                    {W::Poison_DamageCrit, 0},
                                                    {W::Crush_Rate, 35},
                                                    {W::Crush_DamageRate, 45},
                                                    {W::Disint_Rate, 55},
                                                    {W::Disint_HPReduce, 65},
                                                    {W::SpecValue1, 1},
                                                    {W::SpecValue2, 0},
                                                    {W::SpecValue8, 8}};
    // The table lists 24 keys; the count shows that the remaining five are present too.
    EXPECT_EQ(snap.ProjectileAttDictionary.size(), 29u);
    for (auto [k, v] : want) EXPECT_EQ(snap.Get(k), v) << int(k);
    // 0.1f x 3 + 100 in single precision: 100.300003051757812, no team bonus.
    EXPECT_EQ(snap.ChargeCombo_DamageRate, 100.30000305175781);
}

TEST_F(SnapshotFixture, RefillKeepsNothingOfTheEarlierShot) {
    // This fill leaves WeaponDamageRate 150 and a combo rate of 100 + 2 x 73 = 246, both of which
    // the refill must replace.
    ProjectileAttInfo snap(*set, 150, 2);
    WeaponData other;
    other.m_ID = 11;
    other.m_DamageLight = 90;
    // The same object now goes from a set to a row. The fields left unset in the row must come out
    // as zero, not as the set's numbers.
    snap.SetValue(other, 100, 0);
    EXPECT_EQ(snap.Get(W::DamageRate_Light), 90);
    EXPECT_EQ(snap.Get(W::SpecValue3), 0);
    EXPECT_EQ(snap.ChargeCombo_DamageRate, 100);
    EXPECT_EQ(snap.WeaponDamageRate, 100);
    // The ID is that of the new row, no longer the 5 of the first fill.
    EXPECT_EQ(snap.WeaponID(), 11);
}

}  // namespace
