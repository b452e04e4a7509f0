// The enemy bomb: its fuse in fixed steps, the one blast through the pooled sphere check, the
// first road-block segment only, and its own armour rule.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "DamageFakes.h"
#include "data/WeaponData.h"
#include "enemies/ObstacleController.h"
#include "enemies/RoadBlockController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "projectiles/Area_Checker_Sphere_Bomb.h"
#include "projectiles/EnemyBomb.h"
#include "projectiles/EnemyTarget.h"

namespace {

using battletest::BattleFixture;

class BombTest : public BattleFixture {
protected:
    // The table is swapped for one holding only row 591 before the bomb is made, because a bomb
    // has already read its blast row by the time MakeBomb returns.
    void SetUp() override {
        BattleFixture::SetUp();
        savedWeapons = DataTables::WeaponTable;
        DataTables::WeaponTable.emplace();
        auto row = std::make_shared<WeaponData>();
        row->m_ID = 591;
        // The three rates differ from one another, so a damage result shows which one was applied:
        // 100 becomes 80, 60 or 50.
        row->m_DamageLight = 80;
        row->m_DamageHeavy = 60;
        row->m_DamageObstacle = 50;
        row->m_Crit_Damage = 150;
        row->m_ShootSfx = row->m_FlySfx = "null";
        row->m_HitNoAmorSfx = "Impact_MidBomb";
        (*DataTables::WeaponTable)[591] = row;
        // This is the base the blast damage is scaled from, so a 50 % rate gives 40 x 0.5 = 20.
        context.idleEnemyHp = 40;
        bomb = MakeBomb();
    }
    // The weapon table and the fixed step are global and outlive the fixture, so both are put back
    // here; otherwise the fuse test's 0.005 s step would leak into later tests.
    void TearDown() override {
        DataTables::WeaponTable = savedWeapons;
        engine::Time::setFixedDeltaTime(0.02f);
        BattleFixture::TearDown();
    }
    // The object stays inactive until its model and damage context are set, so activation finds a
    // complete bomb.
    EnemyBomb* MakeBomb() {
        engine::Object* o = world->CreateObject("Bomb");
        o->SetActive(false);
        auto* b = o->AddComponent<EnemyBomb>();
        b->BombObj = world->CreateObject("Model", o);
        b->damageContext = &context;
        o->SetActive(true);
        return b;
    }
    // A road-block segment with its collider object tagged "RoadBlock".
    engine::Object* Segment(const char* name) {
        engine::Object* seg = world->CreateObject(name);
        seg->AddComponent<RoadBlockController>();
        engine::Object* wall = world->CreateObject("Wall", seg);
        wall->setTag("RoadBlock");
        return wall;
    }
    // The checker's report, as it arrives at the end of its life.
    void Report(std::vector<engine::Object*> objects) {
        // Targets are appended in the order given, which decides which road-block segment counts
        // as the first.
        for (engine::Object* o : objects) bomb->targets.emplace_back(o);
        bomb->isChecked = true;
    }
    // Reads the current fixed step on each call, so a test that changes the step gets it from the
    // next call on.
    void FixedStep() { world->Step(engine::Time::fixedDeltaTime()); }

    projtest::FakeContext context;
    EnemyBomb* bomb = nullptr;
    std::optional<TableOf<WeaponData>> savedWeapons;
};

TEST_F(BombTest, ActivationLoadsTheBlastRowAndAShortFuse) {
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        // Seeded before MakeBomb, since the fuse length is already drawn when it returns.
        engine::Random::InitState(seed);
        EnemyBomb* b = MakeBomb();
        EXPECT_GE(b->fuzeTime, 0.01f);
        EXPECT_LE(b->fuzeTime, 0.1f);
        EXPECT_FLOAT_EQ(b->radiusOfBlast, 3.5f);
        EXPECT_EQ(b->ownerType, OwnerType::None);
        EXPECT_EQ(b->projectileAttInfo.WeaponID(), 591);
        EXPECT_DOUBLE_EQ(b->projectileAttInfo.WeaponDamageRate, 100);
        EXPECT_FALSE(b->isFuzeActive);
    }
}

TEST_F(BombTest, AnArmedFuseBurnsInFixedStepsAndGoesOffOnce) {
    engine::Time::setFixedDeltaTime(0.005f);
    // 40 steps of 0.005 s make 0.2 s, twice the longest fuse, so a fuse that burned unarmed would
    // show.
    for (int i = 0; i < 40; ++i) FixedStep();
    EXPECT_FALSE(bomb->isDetonated);  // unarmed, it waits
    bomb->FuzeActive();
    int steps = 0;
    // The cap of 100 steps keeps a fuse that never fires from hanging the test.
    while (!bomb->isDetonated && steps < 100) {
        FixedStep();
        ++steps;
    }
    ASSERT_TRUE(bomb->isDetonated);
    // Together these two checks pin the blast to the first step that reaches the fuse time. A fuse
    // of 0.012 s needs 3 steps: 0.015 covers it, 0.010 does not. The small margin absorbs float
    // rounding.
    EXPECT_GE(steps * 0.005f + 1e-5f, bomb->fuzeTime);
    EXPECT_LT((steps - 1) * 0.005f, bomb->fuzeTime);
    EXPECT_LE(steps, 20);  // at most 0.1 s
    EXPECT_FALSE(bomb->BombObj->activeSelf());
    ASSERT_TRUE(bomb->areaChecker);
    EXPECT_EQ(bomb->areaChecker->transform()->position(), bomb->transform()->position());
    // Kept to compare identity: a second blast would put a different checker object in its place.
    const engine::Object* checker = bomb->areaChecker.Get();
    bomb->FuzeActive();  // a second arming does nothing
    for (int i = 0; i < 10; ++i) FixedStep();
    EXPECT_EQ(bomb->areaChecker.Get(), checker);
}

TEST_F(BombTest, ImmediateArmingGoesOffInTheSameCallUnlessItHasGoneOff) {
    bomb->FuzeActiveImmediately();
    // No fixed step has run since the arming, so the blast happened inside the call itself.
    EXPECT_TRUE(bomb->isDetonated);
    ASSERT_TRUE(bomb->areaChecker);
    auto* sphere = bomb->areaChecker->GetComponent<Area_Checker_Sphere_Bomb>();
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(sphere->areaCheckRadius, 3.5f);
    EXPECT_EQ(sphere->areaCheckObj.Get(), bomb->gameObject());
    const engine::Object* checker = bomb->areaChecker.Get();
    bomb->FuzeActiveImmediately();
    EXPECT_EQ(bomb->areaChecker.Get(), checker);
}

// Damage a road-block segment takes: the idle level's enemy hit points (40) x the percent.
struct RoadBlockCase {
    int percent;
    double damage;
};

// Adds only the parameter interface, because BombTest already brings the test base class and
// TestWithParam would bring a second one.
class BombRoadBlock : public BombTest, public ::testing::WithParamInterface<RoadBlockCase> {};

TEST_P(BombRoadBlock, OnlyTheFirstSegmentTakesItsShare) {
    bomb->RoadBlockDamagePercent = GetParam().percent;
    bomb->FuzeActiveImmediately();
    // The report follows the blast and deals nothing by itself; the damage comes in the next fixed
    // step. With two segments listed, a bomb that hit both would record two entries.
    Report({Segment("Left"), Segment("Middle")});
    FixedStep();
    ASSERT_EQ(context.roadBlockDamage.size(), 1u);
    EXPECT_DOUBLE_EQ(context.roadBlockDamage[0], GetParam().damage);
    FixedStep();  // the blast hits once
    EXPECT_EQ(context.roadBlockDamage.size(), 1u);
}

// The 250 case shows that the percent is not capped at 100: 40 x 2.5 = 100.
INSTANTIATE_TEST_SUITE_P(Percents, BombRoadBlock,
                         ::testing::Values(RoadBlockCase{100, 40}, RoadBlockCase{50, 20},
                                           RoadBlockCase{250, 100}));

TEST_F(BombTest, AnObstacleTaggedOnAChildColliderIsHitAsAnObstacle) {
    engine::Object* crate = world->CreateObject("Crate");
    crate->SetActive(false);
    auto* o = crate->AddComponent<ObstacleController>();
    o->AimPoint = world->CreateObject("AimPoint", crate);
    o->enemyDamageType = EnemyDamageType::Obstacle;
    crate->SetActive(true);
    // Set after activation, so these are the hit points the blast starts from.
    o->Hp = o->Hp_Max = 1000;
    engine::Object* part = world->CreateObject("Body", crate);
    // Only the child carries the tag while the crate itself is reported, so the bomb must look
    // below the reported object to recognise an obstacle.
    part->setTag("Obstacle");
    part->AddComponent<engine::BoxCollider>();
    bomb->FuzeActiveImmediately();
    Report({crate});
    FixedStep();
    EXPECT_DOUBLE_EQ(o->Hp, 1000 - 40 * 0.5);  // the row's obstacle rate, 50 %
}

// The armour rule by target: k = 100 weighed by the row's rates, a segment by its percent.
TEST_F(BombTest, WeighsByArmourWithoutBonuses) {
    // The light target keeps the fake's default armour, which is expected to take the light rate.
    projtest::FakeTarget light, heavy, obstacle;
    heavy.armour = EnemyDamageType::HeavyAmmor;
    obstacle.armour = EnemyDamageType::Obstacle;
    const auto& rates = bomb->projectileAttInfo.ProjectileAttDictionary;
    context.tech[309] = context.tech[310] = context.tech[311] = 50;  // research the base rule would add
    EXPECT_DOUBLE_EQ(bomb->CountByTargetDamageType(100, rates, &light), 80);
    EXPECT_DOUBLE_EQ(bomb->CountByTargetDamageType(100, rates, &heavy), 60);
    EXPECT_DOUBLE_EQ(bomb->CountByTargetDamageType(100, rates, &obstacle), 50);
    // With no target the light rate applies.
    EXPECT_DOUBLE_EQ(bomb->CountByTargetDamageType(100, rates, nullptr), 80);
    bomb->RoadBlockDamagePercent = 30;
    auto* segment = world->CreateObject("Segment")->AddComponent<RoadBlockController>();
    // A segment ignores the row's rates and takes RoadBlockDamagePercent instead: 100 x 30 / 100 =
    // 30.
    EnemyTarget target(*segment);
    EXPECT_DOUBLE_EQ(bomb->CountByTargetDamageType(100, rates, &target), 30);
}

TEST_F(BombTest, HidingAndResettingClearTheFuse) {
    bomb->FuzeActiveImmediately();
    // No fixed step follows, so the reset meets a detonated bomb with a report still waiting and
    // must drop both.
    Report({Segment("Left")});
    bomb->ResetProjectile();
    EXPECT_FALSE(bomb->isFuzeActive || bomb->isDetonated || bomb->isChecked || bomb->isHit);
    EXPECT_TRUE(bomb->targets.empty());
    EXPECT_FLOAT_EQ(bomb->fuzeTime, 0);
    // The blast hid the model, so the reset has to show it again before the bomb is reused.
    EXPECT_TRUE(bomb->BombObj->activeSelf());
}

}  // namespace
