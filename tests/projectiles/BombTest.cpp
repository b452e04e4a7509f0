// The air strike's bomb: its growing fall, the slow fall in water, the landing on the ground below
// it and the blast in the same step, the hide 1.5 s later, a stage change, the damage hooks and a
// checker template without its checker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AirStrikeFixture.h"
#include "DamageFakes.h"
#include "projectiles/Area_Checker_Sphere_Bomb.h"

namespace {

using airstriketest::AirStrikeFixture;

class AirStrikeBomb : public AirStrikeFixture {
protected:
    // Fixed steps until the total since the drop is `n`.
    void StepTo(int n) {
        for (; steps < n; ++steps) FixedStep();
    }
    int steps = 0;
};

struct FallPoint {
    int step;      // fixed steps since the drop
    float height;  // of the bomb afterwards
    bool inWater;
    bool landed;
};

// Dropped at height 10 over no ground: it falls 0.02, 0.04, 0.06 ... (0.01 n (n + 1) after n steps)
// and lands on step 30, the first to leave it below 1 (0.7), at height 0.
TEST_F(AirStrikeBomb, FallsByAGrowingStepAndLandsOnTheGroundItFound) {
    Bomb* b = Drop({1, 10, 20}, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->HitGroundY, 0);
    const FallPoint table[] = {{1, 9.98f, false, false},  {2, 9.94f, false, false},  {3, 9.88f, false, false},
                               {10, 8.90f, false, false}, {29, 1.30f, false, false}, {30, 0.0f, false, true}};
    for (const FallPoint& p : table) {
        StepTo(p.step);
        SCOPED_TRACE(p.step);
        EXPECT_NEAR(b->transform()->position().y, p.height, 1e-3);
        EXPECT_EQ(b->isFuzeActive, p.landed);
        EXPECT_EQ(b->isDetonated, p.landed);  // a fuze of 0 goes off in the landing step
    }
    EXPECT_FLOAT_EQ(b->transform()->position().x, 1);
    EXPECT_FLOAT_EQ(b->transform()->position().z, 20);
}

// Water at 5 and ground at 2 below it: 5.38 after step 21, 4.94 after step 22 (whose fall was
// 0.44); step 23 starts in the water, where the fall stays a tenth of that: 0.044 a step, down to
// 3.004 after step 66; step 67 goes below 3 and lands at 2.
TEST_F(AirStrikeBomb, InWaterFallsATenthAsFastAndLandsOnTheBedLater) {
    WaterInfo::WaterY = 5;
    Ground(2);
    Bomb* b = Drop({0, 10, 20}, 1);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->HitGroundY, 2, 1e-4);
    const FallPoint table[] = {{21, 5.38f, false, false}, {22, 4.94f, false, false},
                               {23, 4.896f, true, false}, {24, 4.852f, true, false},
                               {66, 3.004f, true, false}, {67, 2.0f, true, true}};
    for (const FallPoint& p : table) {
        StepTo(p.step);
        SCOPED_TRACE(p.step);
        EXPECT_NEAR(b->transform()->position().y, p.height, 1e-3);
        EXPECT_EQ(b->FallInWaterFlag, p.inWater);
        EXPECT_EQ(b->isFuzeActive, p.landed);
    }
    EXPECT_NEAR(b->Yset, 0.44f, 1e-5);
    // Under the surface: the water blast and the row's water sound.
    ASSERT_TRUE(b->explosionEffect);
    EXPECT_EQ(b->explosionEffect->name(), "Classic_Heavy_Explosion_Water");
    bool splashSound = false;
    for (const auto& r : GlobalTestAccess::SoundRequests()) splashSound |= r.name == "Splash_Small";
    EXPECT_TRUE(splashSound);
}

TEST_F(AirStrikeBomb, TheBlastTakesTheEffectTheShakeTheCheckerAndTheSoundAndHidesTheBomb1_5sLater) {
    Bomb* b = Drop({-2, 1.01f, 12}, 1);
    ASSERT_TRUE(b);
    engine::Object* model = b->BombObj.Get();
    ASSERT_TRUE(model);
    StepTo(1);  // 0.99: within 1 of the ground at 0
    ASSERT_TRUE(b->isDetonated);
    EXPECT_EQ(b->transform()->position(), glm::vec3(-2, 0, 12));
    ASSERT_TRUE(b->explosionEffect);
    EXPECT_EQ(b->explosionEffect->name(), "Classic_Heavy_Explosion");
    EXPECT_EQ(b->explosionEffect->transform()->position(), glm::vec3(-2, 0, 12));
    ASSERT_TRUE(b->areaChecker);
    auto* checker = b->areaChecker->GetComponent<Area_Checker_Sphere_Bomb>();
    ASSERT_TRUE(checker);
    EXPECT_EQ(checker->areaCheckRadius, 3.5f);
    EXPECT_EQ(checker->areaCheckObj.Get(), b->gameObject());
    EXPECT_EQ(checker->ownerType, OwnerType::AutoWeapon);
    EXPECT_FALSE(model->activeSelf());
    ASSERT_FALSE(GlobalTestAccess::SoundRequests().empty());
    EXPECT_EQ(GlobalTestAccess::SoundRequests().back().name, "Impact_MidBomb");

    StepTo(1 + 73);  // 1.48 s after the landing
    EXPECT_TRUE(b->gameObject()->activeSelf());
    StepTo(1 + 77);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Taken again, it is whole and falls from the start.
    Bomb* again = Drop({0, 5, 20}, 2);
    ASSERT_EQ(again, b);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(again->isFuzeActive);
    EXPECT_FALSE(again->isDetonated);
    EXPECT_EQ(again->Yset, 0);
    EXPECT_TRUE(again->targets.empty());
}

struct OutCase {
    const char* name;
    glm::vec3 at;
    bool kept;
};
class AirStrikeBombBounds : public AirStrikeFixture, public ::testing::WithParamInterface<OutCase> {};

// Outside |x| 20, |z| 45, |y| 50 it goes back to the pool at once; the edges still count as in.
TEST_P(AirStrikeBombBounds, LeavesOutsideTheArena) {
    Bomb* b = Drop(GetParam().at, 1);
    ASSERT_TRUE(b);
    FixedStep();
    EXPECT_EQ(b->gameObject()->activeSelf(), GetParam().kept);
    EXPECT_FALSE(b->isDetonated);
}
INSTANTIATE_TEST_SUITE_P(Edges, AirStrikeBombBounds,
                         ::testing::Values(OutCase{"OnTheEdges", {20, 50, 45}, true},
                                           OutCase{"PastX", {-20.5f, 10, 20}, false},
                                           OutCase{"PastZ", {0, 10, 45.5f}, false},
                                           OutCase{"PastY", {0, 50.5f, 20}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stage change sends a falling bomb back to the pool before it lands, and nothing goes off.
TEST_F(AirStrikeBomb, AStageChangeMidFallSendsItBackWithoutABlast) {
    Bomb* b = Drop({0, 10, 20}, 1);
    ASSERT_TRUE(b);
    StepTo(10);
    BattleManager::ChangeStageTimes(BattleManager::ChangeStageTimes() + 1);
    StepTo(11);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(b->isDetonated);
    EXPECT_FALSE(b->explosionEffect);
    EXPECT_EQ(LiveBombs(), 0);
}

// A checker template without its checker: the blast is said once for both strikes, hits nothing
// and the bombs still leave.
TEST_F(AirStrikeBomb, ACheckerTemplateWithoutTheCheckerIsSaidOnceAndHitsNothing) {
    TempFolder root("ld-bomb-checker");
    root.Write("WeaponPrefab/Projectile/area_checker_Bomb.json", R"({ "name": "area_checker_Bomb" })");
    engine::Resources::SetRoots({root.path(), LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    engine::Resources::ClearCache();
    Bomb* first = Drop({0, 1.01f, 20}, 1);
    Bomb* second = Drop({2, 1.01f, 20}, 2);
    ASSERT_TRUE(first && second);
    StepTo(1);
    EXPECT_TRUE(first->isDetonated);
    EXPECT_TRUE(second->isDetonated);
    EXPECT_FALSE(first->areaChecker);
    EXPECT_EQ(ErrorsNaming("area_checker_Bomb"), 1);
    StepTo(80);
    EXPECT_EQ(LiveBombs(), 0);
}

// The damage hooks on a target of 1000 (or 500, 300) hit points, automatic-gun attack 200 and
// research 201 = 150, 202 = 20, 213 = 10: 200 x 1.5 x 1.2 x 1.1 = 396, then x 1.5 for a hero
// bonus BombSkillDamageAdd of 50: 594.
struct DamageCase {
    const char* name;
    bool heroBlock;
    double hp;
    float byHp;    // BombSkillDamageByHp
    float cdCut;   // BombSkillKillCDReduce
    double hit;    // the bomb's own amount
    double extra;  // the extra by hit points; 0 for none
    int result;
    float cdAfter;  // the air strike's cooldown left, from 10
};
class AirStrikeBombDamage : public AirStrikeFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AirStrikeBombDamage, FollowsTheAirStrikeBonuses) {
    const DamageCase& c = GetParam();
    projtest::FakeContext ctx;
    ctx.autoAttack = 200;
    ctx.tech = {{201, 150}, {202, 20}, {213, 10}};
    if (c.heroBlock) {
        ctx.block->BombSkillDamageAdd = 50;
        ctx.block->BombSkillDamageByHp = c.byHp;
        ctx.block->BombSkillKillCDReduce = c.cdCut;
    } else {
        ctx.block.reset();
    }
    battle->ResetBossSkill();
    BattleManager::bossBattleSkills[0].CDTime = 10;
    Bomb* b = Drop({0, 10, 20}, 1);
    ASSERT_TRUE(b);
    b->damageContext = &ctx;
    projtest::FakeTarget target;
    target.hp = c.hp;
    EXPECT_EQ(b->HitEnemy(&target, DamageType::Explosion, glm::vec3(0.0f)), c.result);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_NEAR(target.hits[0].amount, c.hit, 1e-6 * c.hit);
    if (c.extra > 0) {
        ASSERT_EQ(target.extras.size(), 1u);
        EXPECT_NEAR(target.extras[0].amount, c.extra, 1e-6 * c.extra);
        EXPECT_EQ(target.extras[0].type, DamageType::Explosion);
        EXPECT_EQ(target.extras[0].flagOrKind, 1);
    } else {
        EXPECT_TRUE(target.extras.empty());
    }
    EXPECT_FLOAT_EQ(BattleManager::bossBattleSkills[0].CDTime, c.cdAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, AirStrikeBombDamage,
    ::testing::Values(
        // 1000 - 594 = 406 left; 10 % of it more.
        DamageCase{"SurvivorTakesAShareOfWhatIsLeft", true, 1000, 10, 3, 594, 40.6, 1, 10},
        // 406 x 0.01 % = 0.0406: at least 1.
        DamageCase{"TheExtraIsAtLeastOne", true, 1000, 0.01f, 3, 594, 1, 1, 10},
        DamageCase{"NoExtraWithoutTheBonus", true, 1000, 0, 3, 594, 0, 1, 10},
        // 406 x 250 % = 1015 finishes it: the extra's answer is the hit's.
        DamageCase{"TheExtraMayKill", true, 1000, 250, 3, 594, 1015, 2, 10},
        DamageCase{"AKillCutsTheCooldown", true, 500, 10, 3, 594, 0, 2, 7},
        DamageCase{"AKillWithoutTheCutLeavesIt", true, 500, 10, 0, 594, 0, 2, 10},
        DamageCase{"WithoutAHeroBlockNeitherRaisedNorFollowedUp", false, 300, 0, 0, 396, 0, 2, 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
