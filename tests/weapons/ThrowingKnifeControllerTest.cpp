// Throwing knives: the ricochet and split values the weapon's skills put in force, one knife a
// shot aimed like the driver or at the tapped point, and each knife object's own tally slot.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponTestSupport.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "hero/HeroController.h"
#include "projectiles/ThrowingKnife.h"
#include "weapons/ThrowingKnifeController.h"

using weapontest::WeaponFixture;

namespace {

class KnifeWeaponTest : public WeaponFixture {
protected:
    WeaponData Knives(int id = 4) {
        WeaponData g;
        g.m_ID = id;
        g.m_AmmoType = 1;
        g.m_RateOfFire = 120;
        g.m_MagzineCapacity = 8;
        g.m_Ammo = 80;
        g.m_ReloadTime = 1;
        g.m_ChargeStep1_Bullet = g.m_ChargeStep2_Bullet = "WeaponPrefab/Projectile/ThrowingKnife";
        g.m_ChargeStep1_MuzzleFlash = g.m_ChargeStep2_MuzzleFlash = "null";
        g.m_ShootSfx = g.m_FlySfx = "null";
        return g;
    }
    ThrowingKnifeController* Bound(const WeaponData& g, OwnerType owner = OwnerType::Hero) {
        row = &Row(g);
        set = &DeckSlot(0, *row, 8, 80);
        auto* w = MakeWeapon<ThrowingKnifeController>("Knives");
        w->WeaponOwnerType = owner;
        w->WeaponInitialize(row, 0);
        return w;
    }
    std::vector<ThrowingKnife*> Flying() const {
        std::vector<ThrowingKnife*> out;
        for (ThrowingKnife* k : world->FindObjectsOfType<ThrowingKnife>())
            if (!k->isHide) out.push_back(k);
        return out;
    }
    const WeaponData* row = nullptr;
    WeaponAttInfo* set = nullptr;
};

// Hero values in force from the template (1 ricochet of 10 degrees, 2 knives at 50 %) and the
// skills: SpecValue1 sets the knives per split, SpecValue2 the damage change, SpecValue4 adds
// generations, SpecValue5 adds split chance, each by its whole value. Other owners keep 1, 1, 10
// and 50 whatever their values, and the split count and damage change as they were.
TEST_F(KnifeWeaponTest, SkillsSetTheRicochetAndSplitValuesForTheHeroOnly) {
    struct Case {
        OwnerType owner;
        double s1, s2, s4, s5;
        int generations, knives, add, chance;
    };
    for (Case c :
         {Case{OwnerType::Hero, 0, 0, 0, 0, 1, 2, 0, 50}, Case{OwnerType::Hero, 0, 0, 2, 30, 3, 2, 0, 80},
          Case{OwnerType::Hero, 3.7, 20.9, 0, 0, 1, 3, 20, 50},
          Case{OwnerType::Hero, 0, -20, 0, 0, 1, 2, 0, 50},
          Case{OwnerType::AutoWeapon, 3, 20, 2, 30, 1, 2, 0, 50}}) {
        WeaponData g = Knives();
        g.m_SpecValue1 = float(c.s1);
        g.m_SpecValue2 = float(c.s2);
        g.m_SpecValue4 = float(c.s4);
        g.m_SpecValue5 = float(c.s5);
        ThrowingKnifeController* w = Bound(g, c.owner);
        w->FixWeaponBySkill();
        EXPECT_EQ(w->_ricochetTimesMax, c.generations);
        EXPECT_EQ(w->_ricochetTimes, c.generations);
        EXPECT_FLOAT_EQ(w->_maxRicochetAngle, 10);
        EXPECT_EQ(w->splitNum, c.knives);
        EXPECT_EQ(w->SplitDmamageAdd, c.add);
        EXPECT_EQ(w->_SplitChance, c.chance);
        EXPECT_FLOAT_EQ(w->fireInterval, 0.5f);  // 120 a minute
    }
}

// A rate of fire of 0 still leaves a rate of 1 a minute.
TEST_F(KnifeWeaponTest, ARateOfZeroIsOneAMinute) {
    WeaponData g = Knives();
    g.m_RateOfFire = 0;
    ThrowingKnifeController* w = Bound(g);
    w->FixWeaponBySkill();
    EXPECT_EQ(w->RPM, 1);
    EXPECT_FLOAT_EQ(w->fireInterval, 60);
}

// Two knives of one weapon in flight: each its own slot, each throw emptying only its knife's
// tally; the knife takes the values in force, a share of 100 and one ammunition a shot.
TEST_F(KnifeWeaponTest, EachKnifeObjectHasItsOwnTallySlot) {
    WeaponData g = Knives();
    g.m_SpecValue4 = 1;
    ThrowingKnifeController* w = Bound(g);
    w->FixWeaponBySkill();
    const int before = w->ammoNow();
    w->FireProcess(1);
    w->FireProcess(1);
    std::vector<ThrowingKnife*> knives = Flying();
    ASSERT_EQ(knives.size(), 2u);
    EXPECT_NE(knives[0]->listsNum, knives[1]->listsNum);
    EXPECT_EQ(w->ammoNow(), before - 2);
    EXPECT_EQ(w->burstCount, 2);
    for (ThrowingKnife* k : knives) {
        EXPECT_EQ(k->ricochetTimesMax, 2);
        EXPECT_EQ(k->ricochetTimes, 2);
        EXPECT_EQ(k->SplitDmamageRatio, 100);
        EXPECT_FLOAT_EQ(k->maxRicochetAngle, 10);
        EXPECT_EQ(k->_targetsList, &ThrowingKnifeController::targetLists);
    }
    engine::Object* someone = world->CreateObject("Someone");
    for (ThrowingKnife* k : knives) k->Tally()->push_back({someone, 1});
    const int kept = knives[1]->listsNum;
    knives[0]->HideProjectile();  // did not split: empties its own tally
    knives[1]->isLastHit = false;
    knives[1]->HideProjectile();  // split: leaves it
    EXPECT_EQ(ThrowingKnifeController::targetLists[size_t(kept)].size(), 1u);
    w->FireProcess(1);  // the pool hands back one of the two, which keeps its slot and empties it
    std::vector<ThrowingKnife*> again = Flying();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0] == knives[0] || again[0] == knives[1]);
    EXPECT_TRUE(again[0]->Tally()->empty());
    // The other knife's tally is left as it was: emptied by its hide, or kept since it split.
    EXPECT_EQ(ThrowingKnifeController::targetLists[size_t(kept)].size(),
              again[0]->listsNum == kept ? 0u : 1u);
}

// Accurate targeting: a tapped point turns the aim onto it at the muzzle's height; without one
// (the zero point) the knife flies along the aim the weapon had.
TEST_F(KnifeWeaponTest, AccurateTargetingAimsAtTheTappedPointAtMuzzleHeight) {
    engine::Object* heroObject = world->CreateObject("Hero");
    auto* hero = heroObject->AddComponent<HeroController>();
    HeroController::Active = hero;
    ThrowingKnifeController* w = Bound(Knives());
    w->isAccurateTargeting = true;
    w->scatteringAngle = w->scatteringAngleAdd = 0;
    const glm::quat before = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    w->targetingRotation = before;
    hero->TargetPos = glm::vec3(0);
    w->FireProcess(1);
    ASSERT_EQ(BulletTestAccess::GivenLog().size(), 1u);
    const glm::vec3 kept = BulletTestAccess::GivenLog()[0].muzzleDir * glm::vec3(0, 0, 1);
    const glm::vec3 want = before * glm::vec3(0, 0, 1);
    EXPECT_NEAR(kept.x, want.x, 1e-5);
    EXPECT_NEAR(kept.z, want.z, 1e-5);
    hero->TargetPos = {3, 7, 4.5f};  // the muzzle is at (0, 1, 0.5): (3, 0, 4) at its height
    w->FireProcess(1);
    ASSERT_EQ(BulletTestAccess::GivenLog().size(), 2u);
    const glm::vec3 tapped = BulletTestAccess::GivenLog()[1].muzzleDir * glm::vec3(0, 0, 1);
    EXPECT_NEAR(tapped.x, 0.6f, 1e-5);
    EXPECT_NEAR(tapped.y, 0, 1e-5);
    EXPECT_NEAR(tapped.z, 0.8f, 1e-5);
    HeroController::Active = nullptr;
}

}  // namespace
