/*
 * The three boss battle skills of BattleManager are driven by hand here: index 0 is the air
 * strike, 1 the weapon speed-up and 2 the repair of the barricade. The usual path is to write
 * research and hero bonuses, call ResetBossSkill, press skills with UseBossSkill and let time pass
 * with Run. Energy, the skill list and the aiming flag are static members of BattleManager, while
 * the running times and the light are reached through the fixture's own instance. Results are read
 * from these values, from the barricade's effects and hit points, and from the toasts shown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FlowTestSupport.h"
#include "GameRecorders.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "ui/MapLight.h"

namespace {

using Att = Tech::AttEnum;

// Bonuses that shape the charges or the start energy have to be written before ResetBossSkill,
// which reads them. A test's own SkillEnegy goes in after that call, because the call overwrites
// it with the heroes' start energy.
class BossSkillTest : public flowtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The speed-up counts as running in a boss battle but not in the idle state, so the state
        // is fixed before any skill is used.
        BattleManager::NowState = BattleManager::State::Boss;
        hero = AttClass::heroAttInfo.get();
        // The barricade with one loop and one start effect per skill, and the shipped map light.
        savedRoots = engine::Resources::Roots();
        // The roots are shared by the whole process. They must be in place before the light's
        // template is loaded below, and the old ones are kept for TearDown.
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        auto* group = world->CreateObject("RoadBlockGroup")->AddComponent<RoadBlockGroup>();
        heal = Effect(group->HealEffect, group->HealEffectStart);
        speed = Effect(group->SpeedEffect, group->SpeedEffectStart);
        auto tmpl = engine::Resources::LoadTemplate("MapPrefab/Other/MapLight");
        ASSERT_TRUE(tmpl);
        light = engine::Instantiate(*world, *tmpl);
        bm.MapLight = light;
    }
    void TearDown() override {
        BattleFixture::TearDown();
        engine::Resources::SetRoots(savedRoots);
    }
    // On and Off are not opposites: a pair with just one of its two effects switched satisfies
    // neither, so a half-finished switch fails whichever check is made.
    struct Shown {
        engine::ParticleEmitter* loop = nullptr;
        engine::Object* start = nullptr;
        bool On() const { return loop->emitting && start->activeSelf(); }
        bool Off() const { return !loop->emitting && !start->activeSelf(); }
    };
    // Appends the new objects to the barricade's own lists, so the battle switches the very
    // objects the test watches. Both begin switched off, which lets Off hold before any skill is
    // used.
    Shown Effect(std::vector<engine::Handle<engine::Object>>& loops,
                 std::vector<engine::Handle<engine::Object>>& starts) {
        Shown s;
        engine::Object* loop = world->CreateObject("Loop");
        s.loop = loop->AddComponent<engine::ParticleEmitter>();
        s.loop->emitting = false;
        s.start = world->CreateObject("Start");
        s.start->AddComponent<engine::ParticleEmitter>();
        s.start->SetActive(false);
        loops.emplace_back(loop);
        starts.emplace_back(s.start);
        return s;
    }
    engine::Animator* LightAnimator() const { return light->GetComponent<engine::Animator>(); }
    float LightFix() const { return light->GetComponent<MapLight>()->LightFix; }
    // Frames of `dt` seconds for `seconds`, the skill upkeep after each.
    void Run(float seconds, float dt = 0.25f) {
        // The small tolerance absorbs float rounding: ten steps of 0.05 may sum to slightly less
        // than 0.5 and would otherwise add an eleventh frame. A span that is no multiple of dt is
        // rounded up, so 0.6 s at 0.25 runs three frames.
        for (float t = 0; t + 1e-4f < seconds; t += dt) {
            world->Step(dt);
            bm.UpdateBossSkill();
        }
    }
    // The index is not checked, so the list must already have been set up by ResetBossSkill.
    BattleManager::BossBattleSkill& Skill(int i) { return BattleManager::bossBattleSkills[size_t(i)]; }

    BattleManager bm;
    HeroAttInfo* hero = nullptr;
    Shown heal, speed;
    engine::Object* light = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(BossSkillTest, SetUpTakesBaseCostsCooldownsAndTheHeroesStartEnergyUnclamped) {
    // Above the usual cap of 100, to show that the start energy is taken as it is and that the cap
    // applies once energy is spent.
    hero->DefaltSkillPoint = 150;
    bm.ResetBossSkill();
    ASSERT_EQ(BattleManager::bossBattleSkills.size(), 3u);
    EXPECT_EQ(Skill(0).EnegyCost, 20);
    EXPECT_EQ(Skill(1).EnegyCost, 40);
    EXPECT_EQ(Skill(2).EnegyCost, 80);
    EXPECT_EQ(Skill(0).CDTimeMax, 3);
    EXPECT_EQ(Skill(2).CDTimeMax, 15);
    EXPECT_EQ(Skill(0).Stock, 1);
    EXPECT_EQ(BattleManager::SkillEnegy, 150);
    Run(1);
    EXPECT_EQ(BattleManager::SkillEnegy, 150);  // above the cap nothing is gained
    ASSERT_TRUE(bm.UseBossSkill(1));
    EXPECT_EQ(BattleManager::SkillEnegy, 100);  // 150 - 40 clamped to the cap
}

TEST_F(BossSkillTest, EnergyFillsAtTheBoostedRateUpToTheRaisedCap) {
    hero->GetSkillPointSpeedUp = 50;  // 3 + 1.5 per second
    hero->MaxSkillPoint = 20;
    bm.ResetBossSkill();
    // 4.5 per second for 2 s, from a start energy of zero, gives 9.
    Run(2);
    EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, 9);
    // Another 30 s would bring 135 more, so the value stops at the cap of 100 + 20.
    Run(30);
    EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, 120);
}

TEST_F(BossSkillTest, CostAndCooldownRefuseWithTheirToasts) {
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 39.9f;
    EXPECT_FALSE(bm.UseBossSkill(1));
    BattleManager::SkillEnegy = 40;
    EXPECT_TRUE(bm.UseBossSkill(1));  // exactly the cost
    EXPECT_EQ(BattleManager::SkillEnegy, 0);
    // Plenty of energy, so that the cooldown is the one reason left to refuse. The refusal must
    // not spend any of it.
    BattleManager::SkillEnegy = 100;
    EXPECT_FALSE(bm.UseBossSkill(1));  // cooling down for 15 s
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), (std::vector<int>{1000024, 1000025}));
    EXPECT_EQ(BattleManager::SkillEnegy, 100);
    Run(15);
    EXPECT_EQ(Skill(1).CDTime, 0);
    EXPECT_EQ(Skill(1).Stock, 1);
    BattleManager::SkillEnegy = 100;
    EXPECT_TRUE(bm.UseBossSkill(1));
    // An index past the three skills is refused rather than used to reach into the list.
    EXPECT_FALSE(bm.UseBossSkill(7));
}

TEST_F(BossSkillTest, SpeedUpRunsForItsResearchAndBonusTimeAndEndsOnce) {
    Tech::TechAttMap[Att::AutoWeaponSkillTime] = 4;
    hero->AutoWeaponSkillTimeAdd = 1;
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(1));
    EXPECT_TRUE(bm.IsAutoWeaponSpeedUp());
    EXPECT_TRUE(speed.On());
    EXPECT_TRUE(heal.Off());
    // Research and bonus add up to 5 s, so one frame of 0.25 s is still left after this.
    Run(4.75f);
    EXPECT_TRUE(bm.IsAutoWeaponSpeedUp());
    EXPECT_GT(speed.loop->particleCount(), 0);
    Run(0.25f);
    EXPECT_FALSE(bm.IsAutoWeaponSpeedUp());
    EXPECT_TRUE(speed.Off());
    EXPECT_EQ(bm.SkillSpeedUpTime, 0);
    // Left time counts for nothing in the idle state.
    bm.SkillSpeedUpTime = 3;
    BattleManager::NowState = BattleManager::State::Idle;
    EXPECT_FALSE(bm.IsAutoWeaponSpeedUp());
}

TEST_F(BossSkillTest, RepairHealsAtUseAndThenOncePerSecondOverItsTicks) {
    Tech::TechAttMap[Att::RepairSkillTime] = 5;
    Tech::TechAttMap[Att::RepairSkillContinuValue] = 50;
    Tech::TechAttMap[Att::RepairSkillStartPercent] = 10;
    HeroTeamAtt::TotalHeroAtt = BaseAtt{};
    HeroTeamAtt::TotalHeroAtt->Hp = 400;
    // Starting at half of the 1000 maximum leaves room for the full 300 healed, so no clamping can
    // hide a wrong amount.
    RoadBlockGroup::RoadBlockHp = 500;
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(2));
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 600);  // 10 % of 1000 at once
    EXPECT_TRUE(bm.IsRepairSkillActive());
    EXPECT_TRUE(heal.On());
    EXPECT_TRUE(speed.Off());
    Run(0.75f);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 600);
    Run(0.25f);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 640);  // 50 % of 400 over 5 ticks
    // The remaining four ticks of 40 lift 640 to 800. The two seconds run afterwards prove that no
    // sixth tick follows.
    Run(4);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 800);
    EXPECT_FALSE(bm.IsRepairSkillActive());
    EXPECT_TRUE(heal.Off());
    Run(2);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 800);
}

TEST_F(BossSkillTest, RepairOfBonusTicksAloneSharesTheAmountOverThoseTicks) {
    Tech::TechAttMap[Att::RepairSkillContinuValue] = 50;
    // RepairSkillTime is left unset, so all ticks come from the bonus. Sharing the amount over the
    // researched ticks alone would divide by zero, which is what the isfinite check watches for.
    hero->RepairTimeAdd = 3;
    hero->RepairHpAdd = 100;  // every heal doubled
    HeroTeamAtt::TotalHeroAtt = BaseAtt{};
    HeroTeamAtt::TotalHeroAtt->Hp = 300;
    RoadBlockGroup::RoadBlockHp = 500;
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(2));
    Run(3);
    EXPECT_TRUE(std::isfinite(RoadBlockGroup::RoadBlockHp));
    EXPECT_NEAR(RoadBlockGroup::RoadBlockHp, 800, 1e-6);  // 3 ticks of 50 x 2 each
    EXPECT_FALSE(bm.IsRepairSkillActive());
}

TEST_F(BossSkillTest, TwoChargesReturnOneCooldownApartAndTheSecondDropEndsTheAiming) {
    // One point of this bonus gives the air strike a second charge.
    hero->BombSkillDamageAdd = 1;
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    EXPECT_EQ(Skill(0).Stock, 2);
    ASSERT_TRUE(bm.UseBossSkill(0));
    EXPECT_TRUE(BattleManager::BombSelectArea);
    EXPECT_TRUE(LightAnimator()->GetBool("Dark"));
    EXPECT_EQ(BattleManager::SkillEnegy, 100);  // arming spends nothing
    bm.DropAirStrike({0, 0.05f, 20});
    EXPECT_EQ(Skill(0).Stock, 1);
    EXPECT_EQ(Skill(0).CDTime, 3);
    EXPECT_TRUE(BattleManager::BombSelectArea);
    Run(1);
    bm.DropAirStrike({2, 0.05f, 30});
    // About 60 energy is left, enough for another strike, so it is the empty stock that ends the
    // aiming.
    EXPECT_EQ(Skill(0).Stock, 0);
    EXPECT_FALSE(BattleManager::BombSelectArea);
    EXPECT_FALSE(LightAnimator()->GetBool("Dark"));
    ASSERT_EQ(flowtest::Passes(*world).size(), 2u);
    EXPECT_EQ(flowtest::Passes(*world)[1].index, 2);
    EXPECT_EQ(BattleManager::BombIndex, 2);
    // The cooldown was not restarted: the first charge is back 3 s after the first drop...
    Run(1.75f);
    EXPECT_EQ(Skill(0).Stock, 0);
    Run(0.25f);
    EXPECT_EQ(Skill(0).Stock, 1);
    // ...and the second 3 s later.
    Run(2.75f);
    EXPECT_EQ(Skill(0).Stock, 1);
    Run(0.25f);
    EXPECT_EQ(Skill(0).Stock, 2);
    EXPECT_EQ(Skill(0).CDTime, 0);
}

TEST_F(BossSkillTest, AirStrikeAimingEndsWhenTheEnergyLeftIsBelowTheCost) {
    hero->BombSkillDamageAdd = 1;
    hero->BombSkillCostReduce = 0.9f;  // no whole point off
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 25;
    ASSERT_TRUE(bm.UseBossSkill(0));
    bm.DropAirStrike({0, 0.05f, 0});
    // The reduction of 0.9 is cut to 0, so the full 20 is paid. The 5 left cannot pay for another
    // strike, and aiming ends although a charge remains.
    EXPECT_EQ(BattleManager::SkillEnegy, 5);
    EXPECT_FALSE(BattleManager::BombSelectArea);
    EXPECT_EQ(Skill(0).Stock, 1);
    // A release over no ground point drops nothing.
    BattleManager::SkillEnegy = 50;
    // No time has passed since the drop, so the cooldown is still running; the remaining charge is
    // enough to arm.
    ASSERT_TRUE(bm.UseBossSkill(0));
    // The zero vector means no ground was hit. The earlier drop differed from it just in its
    // height of 0.05 and did count.
    bm.DropAirStrike({0, 0, 0});
    EXPECT_EQ(BattleManager::SkillEnegy, 50);
    EXPECT_EQ(flowtest::Passes(*world).size(), 1u);
    // A charged strike arms during its cooldown; without a charge it is refused.
    ASSERT_TRUE(bm.UseBossSkill(0));  // second press cancels
    EXPECT_FALSE(BattleManager::BombSelectArea);
    Skill(0).Stock = 0;
    EXPECT_FALSE(bm.UseBossSkill(0));
    // A missing charge gives the same toast as a cooldown, and the single entry shows that arming
    // and cancelling gave none.
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000025});
}

TEST_F(BossSkillTest, CostReductionIsTakenAsAWholeNumberAndNeverBelowZero) {
    bm.ResetBossSkill();
    hero->BombSkillCostReduce = 7.8f;
    // The fraction is cut, not rounded: 20 - 7 = 13, where rounding 7.8 would give 12. The bonus
    // was set after ResetBossSkill, so the cost is worked out at the call.
    EXPECT_EQ(BattleManager::AirStrikeCost(), 13);
    hero->BombSkillCostReduce = 30;
    EXPECT_EQ(BattleManager::AirStrikeCost(), 0);
}

TEST_F(BossSkillTest, EndingEverySkillEmptiesTheEnergy) {
    Tech::TechAttMap[Att::AutoWeaponSkillTime] = 10;
    Tech::TechAttMap[Att::RepairSkillTime] = 5;
    bm.ResetBossSkill();
    // Enough for all three in this order: 200 - 40 is clamped to 100, the repair leaves 20, and
    // that is exactly the air strike's cost. Starting from 100, the repair could not be paid after
    // the speed-up.
    BattleManager::SkillEnegy = 200;
    ASSERT_TRUE(bm.UseBossSkill(1));
    ASSERT_TRUE(bm.UseBossSkill(2));
    ASSERT_TRUE(bm.UseBossSkill(0));
    bm.SetAllSkillOver();
    EXPECT_EQ(BattleManager::SkillEnegy, 0);
    EXPECT_FALSE(bm.IsAutoWeaponSpeedUp());
    EXPECT_FALSE(bm.IsRepairSkillActive());
    EXPECT_FALSE(BattleManager::BombSelectArea);
}

// Arming the air strike darkens the map through the light's animation, and ending it brightens the
// map again; the skills without time to run show nothing that could never be switched off.
TEST_F(BossSkillTest, AimingDimsTheMapLightAndEndingTheAimingBrightensIt) {
    bm.ResetBossSkill();
    BattleManager::SkillEnegy = 100;
    // Gives the animator a frame before its state is read.
    world->Step(0.1f);
    EXPECT_TRUE(LightAnimator()->IsInState("Bright"));
    ASSERT_TRUE(bm.UseBossSkill(0));
    // Ten short frames give the animation time to reach the dark state and its light value.
    Run(0.5f, 0.05f);
    EXPECT_TRUE(LightAnimator()->IsInState("Dark"));
    EXPECT_FLOAT_EQ(LightFix(), 0.35f);
    ASSERT_TRUE(bm.UseBossSkill(0));  // a second press ends the aiming
    EXPECT_FALSE(BattleManager::BombSelectArea);
    Run(0.5f, 0.05f);
    EXPECT_TRUE(LightAnimator()->IsInState("Bright"));
    EXPECT_FLOAT_EQ(LightFix(), 1);

    // No research, no bonus: the speed-up runs for no time and the repair for no tick.
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(1));
    // Refilled because the 60 left after the speed-up would not cover the repair's 80.
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(bm.UseBossSkill(2));
    EXPECT_TRUE(speed.Off());
    EXPECT_TRUE(heal.Off());
}

TEST_F(BossSkillTest, KillSpeedUpRestartsWithEveryKillWithoutAdding) {
    bm.AutoGunKillEnemy();
    EXPECT_FALSE(bm.IsAutoSpeedUpByKill());  // no research
    Tech::TechAttMap[Att::AutoWeaponKillFireRateAddTime] = 2;
    bm.AutoGunKillEnemy();
    // With half a second left, the next kill must set the time back to 2, not raise it to 2.5.
    bm.AutoGunKillSpeedUpTime = 0.5f;
    bm.AutoGunKillEnemy();
    EXPECT_EQ(bm.AutoGunKillSpeedUpTime, 2);
    bm.ResetAutoGunSpeedByKill();
    EXPECT_FALSE(bm.IsAutoSpeedUpByKill());
}

}  // namespace
