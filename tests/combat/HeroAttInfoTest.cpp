/*
 * Checks the per-id bonus store of the hero: the keys it is built with, what a reset clears, and
 * what a read of an absent key or id gives. The ids come from the global weapon list and turret
 * list. The fixture therefore fills both before a test builds its block.
 */
#include "combat/HeroAttInfo.h"

#include <gtest/gtest.h>

#include "CombatTestSupport.h"

namespace {

using combattest::AttFixture;
using W = WeaponAtt;

class HeroAttInfoTest : public AttFixture {
protected:
    void SetUp() override {
        // The base resets the process state, so the lists are filled after it.
        AttFixture::SetUp();
        // Two weapons and the turret below make the three entries expected under each key.
        WeaponData::WeaponIDs = {1, 2};
        TurretData::TurretList[10301] = {};
    }
};

TEST_F(HeroAttInfoTest, HoldsTheFortyThreeHeroKeysForEveryWeaponAndTurret) {
    const HeroAttInfo block;
    ASSERT_EQ(block.HeroAttDictionary.size(), 43u);
    for (W absent : {W::RateOfFire, W::SwitchCD, W::ReloadTimeMax, W::ChargeTime, W::Charge_Step1,
                     W::Charge_Step2, W::ChargeStep1_DamageRate, W::ChargeStep2_DamageRate, W::Fire_EnegyCost,
                     W::Charg_EnegyCost, W::MoveSpeed})
        EXPECT_FALSE(block.HeroAttDictionary.count(absent)) << int(absent);
    for (const auto& [key, perId] : block.HeroAttDictionary) {
        EXPECT_EQ(perId.size(), 3u) << int(key);
        EXPECT_EQ(perId.at(10301), 0.0) << int(key);
    }
}

TEST_F(HeroAttInfoTest, ResetZeroesEverythingSoARefillGivesOneBuild) {
    HeroAttInfo block;
    // Adds instead of assigning, so leftovers would show: without Reset the ammo bonus would read
    // 60, not 30.
    auto fill = [&] {
        block.HeroAttDictionary[W::Ammo][1] += 30;
        block.PosionBuffTimeAdd += 2;
        block.CutRoadblockHP += 50;
        block.PosionAddBuffChance_HeavyArmor += 5;
        block.heroSkillBuffs.push_back(nullptr);
    };
    fill();
    block.Reset();
    fill();
    EXPECT_EQ(block.HeroAttDictionary[W::Ammo][1], 30);
    EXPECT_EQ(block.PosionBuffTimeAdd, 2);
    EXPECT_EQ(block.CutRoadblockHP, 50);
    EXPECT_EQ(block.PosionAddBuffChance_HeavyArmor, 5);
    EXPECT_EQ(block.heroSkillBuffs.size(), 1u);
    EXPECT_EQ(block.HeroAttDictionary[W::Ammo].size(), 3u);  // zeroed in place, not dropped
}

TEST_F(HeroAttInfoTest, UnknownIdReadsAsNoBonus) {
    const HeroAttInfo block;
    EXPECT_EQ(block.Get(W::Ammo, 999), 0.0);
    // RateOfFire is one of the keys the block does not hold.
    EXPECT_EQ(block.Get(W::RateOfFire, 1), 0.0);
}

}  // namespace
