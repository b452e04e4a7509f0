/*
 * Runs timed effects on a spawned enemy and reads back what they did to its hit points, damage
 * ratios, attack timer and move speed. A test writes buff rows into the table, adds them by id,
 * steps the world and then checks the enemy's buff list. An id divided by 100 names the group, and
 * a group keeps one entry however often it is added. Rows must be in place before AddBuff, because
 * an id without a row adds nothing. The speed cases run one body over several endings, so that
 * each must leave the same speeds behind.
 */
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyBuff_Effect.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using BT = EnemyBuff::Type;
using DT = WeaponController::DamageType;

class EnemyBuffs : public BattleFixture {
protected:
    // The enemy has 1000 hit points and walks at 1, which the expected numbers build on: a 5 %
    // tick is 50, and a speed of 0.5 is half its pace.
    EnemyController* Zombie() {
        Level(1, 1000, 4);
        Enemy(1001);
        IdleMap(100, 100);
        return Spawn(1001, 1);
    }
    // Integer division drops the last two digits, the level: 500101 and 500105 both give 5001. The
    // answer is null when the group has no entry, and the pointer belongs to the enemy's list, so
    // fetch it again after anything that may remove the buff.
    const EnemyBuff* Entry(EnemyController* e, int group) {
        for (const auto& b : e->Buffs)
            if (b->TableBuffID / 100 == group) return b.get();
        return nullptr;
    }
};

TEST_F(EnemyBuffs, SameIdStacksToTheLimitAndRestartsItsLife) {
    EnemyController* e = Zombie();
    Buff(500101, BT::FixDamageRatio, 10, 0, 2);
    e->AddBuff(500101);
    world->Advance(4);
    // About 6 of the 10 s are left here; the second add must bring the life back to 10 as well as
    // raise the stack.
    e->AddBuff(500101);
    EXPECT_EQ(Entry(e, 5001)->Overlapping, 2);
    EXPECT_NEAR(Entry(e, 5001)->LifeTime, 10, 1e-4);
    // The row's limit is 2, so a third add leaves the stack as it is.
    e->AddBuff(500101);
    EXPECT_EQ(Entry(e, 5001)->Overlapping, 2);
    EXPECT_EQ(e->Buffs.size(), 1u);
}

TEST_F(EnemyBuffs, HigherLevelTakesOverTheEntryLowerLevelOnlyStacks) {
    EnemyController* e = Zombie();
    Buff(500101, BT::FixDamageRatio, 10, 0, 5);
    Buff(500103, BT::FixDamageRatio, 10, 0, 5);
    Buff(500105, BT::FixDamageRatio, 10, 0, 5);
    e->AddBuff(500103);
    // A lower level adds its stack to the entry but must not replace the id; the higher one below
    // replaces the id and still carries the stack on, from 2 to 3.
    e->AddBuff(500101);
    EXPECT_EQ(Entry(e, 5001)->TableBuffID, 500103);
    EXPECT_EQ(Entry(e, 5001)->Overlapping, 2);
    e->AddBuff(500105);
    EXPECT_EQ(Entry(e, 5001)->TableBuffID, 500105);
    EXPECT_EQ(Entry(e, 5001)->Overlapping, 3);
    EXPECT_EQ(e->Buffs.size(), 1u);
    e->AddBuff(999999);  // no row
    EXPECT_EQ(e->Buffs.size(), 1u);
}

TEST_F(EnemyBuffs, ObstaclesTakeNoBuffs) {
    Buff(500101, BT::FixDamageRatio, 10, 0, 5);
    auto* o = world->CreateObject("Rock")->AddComponent<ObstacleController>();
    o->AddBuff(500101);
    EXPECT_TRUE(o->Buffs.empty());
}

// Ticks of 5 % of the owner's 1000 hit points every second for 3.5 s: at 1, 2 and 3 s, gone at 3.5 s.
TEST_F(EnemyBuffs, TicksOnScaledTimeAndExpire) {
    EnemyController* e = Zombie();
    EnemyBuffData& d = Buff(600101, BT::GetDamage, 3.5f, 1, 1);
    d.m_Value1 = 0;
    d.m_Value2 = 5;
    e->AddBuff(600101);
    world->Advance(0.9, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 1000);
    world->Advance(0.2, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 950);
    // With the time scale at 0, five seconds of stepping neither tick nor use up the 3.5 s life.
    engine::Time::setTimeScale(0);
    world->Advance(5, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 950);
    EXPECT_EQ(e->Buffs.size(), 1u);
    engine::Time::setTimeScale(1);
    world->Advance(2.0, 20);  // 3.1 s of buff time
    EXPECT_DOUBLE_EQ(e->Hp, 850);
    EXPECT_EQ(e->Buffs.size(), 1u);
    // 3.6 s of buff time is past the life, and no fourth tick may come with the ending, so the hit
    // points stay at 850.
    world->Advance(0.5, 20);
    EXPECT_TRUE(e->Buffs.empty());
    EXPECT_DOUBLE_EQ(e->Hp, 850);
}

TEST_F(EnemyBuffs, PermanentBuffNeverRunsDown) {
    EnemyController* e = Zombie();
    Buff(500101, BT::FixDamageRatio, 900, 0, 1);
    e->AddBuff(500101);
    // 1000 s is more than the row's 900, so a life of 900 that counted down would have ended by
    // now.
    world->Advance(1000, 1);
    EXPECT_EQ(e->Buffs.size(), 1u);
    // RemoveBuff takes the group, not the full id, and the list is read after a further step.
    e->RemoveBuff(5001);
    world->Advance(0.1);
    EXPECT_TRUE(e->Buffs.empty());
}

TEST_F(EnemyBuffs, NegativeTickHealsAndCompoundingStacksMultiply) {
    EnemyController* e = Zombie();
    EnemyBuffData& heal = Buff(600101, BT::GetDamage, 10, 1, 1);
    heal.m_Value2 = -5;
    // Starting at half health shows what the percentage is taken from: 5 % of the full 1000 is 50,
    // where 5 % of the current 500 would be 25.
    e->Hp = 500;
    e->AddBuff(600101);
    world->Advance(1.05, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 550);
    EXPECT_DOUBLE_EQ(UIManagerTestAccess::Shown(ui).back().Damage, -50);
    // The heal still has most of its 10 s left, and its ticks would mix with the burn's.
    e->RemoveAllBuff(false);
    // 3 stacks compounding: 1000 x 1.2 x 1.2 x 10 / 100
    EnemyBuffData& burn = Buff(600201, BT::GetDamage, 10, 1, 3);
    burn.m_Value2 = 10;
    burn.m_Value3 = 20;
    burn.m_Value5 = 1;
    e->Hp = 1000;
    for (int i = 0; i < 3; ++i) e->AddBuff(600201);
    world->Advance(1.05, 20);
    EXPECT_NEAR(e->Hp, 1000 - 144, 1e-9);
}

TEST_F(EnemyBuffs, DamageRatiosMultiplyByTypeAndStacks) {
    EnemyController* e = Zombie();
    EnemyBuffData& any = Buff(700101, BT::FixDamageRatio, 10, 0, 5);
    any.m_Value1 = -1;
    // A first value of -1 matches every damage type. One stack gives 1 + 0.2 = 1.2, and two stacks
    // of the explosion buff give 1 + 2 x 0.5 = 2, so an explosion takes 1.2 x 2 = 2.4 and a strike
    // 1.2.
    any.m_Value2 = 0.2f;
    EnemyBuffData& blast = Buff(700201, BT::FixDamageRatio, 10, 0, 5);
    blast.m_Value1 = 1;
    blast.m_Value2 = 0.5f;
    e->AddBuff(700101);
    e->AddBuff(700201);
    e->AddBuff(700201);
    EXPECT_FLOAT_EQ(e->GetDamageRatioByBuff(DT::Explosion), 2.4f);
    EXPECT_FLOAT_EQ(e->GetDamageRatioByBuff(DT::Strike), 1.2f);
    EnemyBuffData& crit = Buff(700301, BT::BeCritChanceAdd, 10, 0, 5);
    crit.m_Value1 = 10;
    crit.m_Value2 = 5;
    e->AddBuff(700301);
    e->AddBuff(700301);
    // The first stack counts 10 and the second adds 5.
    EXPECT_FLOAT_EQ(e->GetCritByBuff(), 15);
    EnemyBuffData& shield = Buff(700401, BT::ResistDisintRatio, 10, 0, 5);
    shield.m_Value1 = 30;
    shield.m_Value2 = 10;
    shield.m_Value3 = 40;
    shield.m_Value4 = 10;
    e->AddBuff(700401);
    e->AddBuff(700401);
    // Two stacks give 30 + 10 = 40 here; the other pair of values gives 40 + 10 = 50 percent,
    // answered as 0.5.
    EXPECT_FLOAT_EQ(e->GetResistDisintByBuff(), 40);
    EXPECT_FLOAT_EQ(e->GetReduceDisintDamageByBuff(), 0.5f);
}

// A speed buff halves the attack-timer rate and move speed; every way it ends gives back exactly
// what it took, once.
struct EndCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters and
    // digits.
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture; they get the
    // enemy and the world as arguments.
    void (*end)(EnemyController*, engine::World&);
};

class SpeedRestored : public EnemyBuffs, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SpeedRestored, AfterEveryEndingPath) {
    EnemyController* e = Zombie();
    EnemyBuffData& slow = Buff(800101, BT::FixSpeedRatio, 5, 1, 3);
    slow.m_Value1 = 0.5f;
    slow.m_Value2 = 0.25f;
    slow.m_RemoveCondition = 0;
    EnemyAImanager* ai = e->enemyAImanager.Get();
    EnemyMoveManager* mover = e->enemyMoveManager.Get();
    e->AddBuff(800101);
    world->Advance(2.05, 20);  // two ticks
    // The behaviour's factors compound with each tick, 0.5 x 0.5 and 0.25 x 0.25, while the mover
    // takes its 0.25 once however many ticks have run.
    EXPECT_FLOAT_EQ(ai->AttckTimeAddRatio, 0.25f);
    EXPECT_FLOAT_EQ(ai->MoveAnimationSpeed, 0.0625f);
    EXPECT_FLOAT_EQ(mover->NowMoveSpeed, 0.25f);
    GetParam().end(e, *world);
    world->Advance(0.1, 20);
    EXPECT_TRUE(e->Buffs.empty());
    EXPECT_FLOAT_EQ(ai->AttckTimeAddRatio, 1);
    EXPECT_FLOAT_EQ(ai->AttackAnimationSpeed, 1);
    EXPECT_FLOAT_EQ(ai->IdleAnimationSpeed, 1);
    EXPECT_FLOAT_EQ(ai->MoveAnimationSpeed, 1);
    EXPECT_FLOAT_EQ(mover->NowMoveSpeed, 1);
}

// The expiry path steps 3 s more, 5.05 s in all against a life of 5 s, so it must also give back
// what later ticks took.
INSTANTIATE_TEST_SUITE_P(
    Paths, SpeedRestored,
    ::testing::Values(
        EndCase{"Expiry", [](EnemyController*, engine::World& w) { w.Advance(3.0, 20); }},
        EndCase{"RemoveByGroup", [](EnemyController* e, engine::World&) { e->RemoveBuff(8001); }},
        EndCase{"RemoveByCondition", [](EnemyController* e, engine::World&) { e->RemoveBuffByCondition(0); }},
        EndCase{"SetBuffOver", [](EnemyController* e, engine::World&) { e->Buffs.front()->SetBuffOver(); }},
        EndCase{"GroupRemovalThenRemoveAll",
                [](EnemyController* e, engine::World&) {
                    // No step lies between the two removals. Giving the speed back twice would
                    // turn an attack rate of 0.25 into 4 instead of 1.
                    e->RemoveBuff(8001);
                    e->RemoveAllBuff(false);
                }},
        EndCase{"LiftTimeOverTwice",
                [](EnemyController* e, engine::World&) {
                    // The second call reaches the entry through the list again, so the first must
                    // leave it there until a later step.
                    e->Buffs.front()->BuffLiftTimeOver();
                    e->Buffs.front()->BuffLiftTimeOver();
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBuffs, SpeedBuffThatNeverActedUndoesNothing) {
    EnemyController* e = Zombie();
    EnemyBuffData& slow = Buff(800101, BT::FixSpeedRatio, 5, 1, 3);
    slow.m_Value1 = 0.5f;
    slow.m_Value2 = 0.5f;
    e->AddBuff(800101);
    // Removed before its first tick at 1 s. Dividing by 0.5 regardless would leave the enemy at
    // double speed.
    e->RemoveBuff(8001);
    world->Advance(0.1);
    EXPECT_FLOAT_EQ(e->enemyAImanager->AttckTimeAddRatio, 1);
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, 1);
}

// The mover leaves out a factor of 0 as the behaviour does, and keeps the other factors.
TEST_F(EnemyBuffs, SpeedFactorOfZeroIsNotAppliedToTheMoveSpeed) {
    EnemyController* e = Zombie();  // the row walks at 1
    EnemyBuffData& zero = Buff(800101, BT::FixSpeedRatio, 10, 0, 1);
    zero.m_Value1 = 0;
    zero.m_Value2 = 0;
    EnemyBuffData& slow = Buff(800201, BT::FixSpeedRatio, 10, 0, 1);
    slow.m_Value1 = 0.5f;
    slow.m_Value2 = 0.5f;
    e->AddBuff(800101);
    // An interval of 0 makes the buff act at once, so 0.1 s is enough to see its effect.
    world->Advance(0.1, 20);
    EXPECT_FLOAT_EQ(e->enemyAImanager->MoveAnimationSpeed, 1);
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, 1);
    e->AddBuff(800201);
    world->Advance(0.1, 20);
    EXPECT_FLOAT_EQ(e->enemyAImanager->MoveAnimationSpeed, 0.5f);
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, 0.5f);
}

// A ticking slow whose life (0.5 s) ends before its first tick (1 s) never slowed the enemy, so a
// haste that acts meanwhile gives the full double speed, before and after the slow is gone.
TEST_F(EnemyBuffs, SpeedBuffThatEndsBeforeActingCountsInNoRecompute) {
    EnemyController* e = Zombie();
    EnemyBuffData& slow = Buff(800101, BT::FixSpeedRatio, 0.5f, 1, 1);
    slow.m_Value1 = 0.5f;
    slow.m_Value2 = 0.5f;
    EnemyBuffData& haste = Buff(800201, BT::FixSpeedRatio, 10, 0, 1);
    haste.m_Value1 = 2;
    haste.m_Value2 = 2;
    e->AddBuff(800101);
    e->AddBuff(800201);
    world->Advance(0.1, 20);
    // The slow is still in the list here; counting it in would give 2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, 2);
    world->Advance(0.6, 20);
    ASSERT_EQ(e->Buffs.size(), 1u);
    EXPECT_FLOAT_EQ(e->enemyAImanager->MoveAnimationSpeed, 2);
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, 2);
}

// A higher level takes over the entry and so keeps its loop effect, which leaves with the entry.
TEST_F(EnemyBuffs, EffectStaysThroughALevelTakeOverAndLeavesWithTheEntry) {
    world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    EnemyController* e = Zombie();
    // Both levels name the same effect, and the checks follow the one object found after the first
    // add.
    for (int id : {500101, 500102})
        Buff(id, BT::FixDamageRatio, 3, 0, 5).m_LoopEffectPath = "EnemyPrefab/Effect/Poison_Loop";
    e->AddBuff(500101);
    auto* effect = world->FindObjectOfType<EnemyBuff_Effect>();
    ASSERT_NE(effect, nullptr);
    world->Advance(0.5, 20);
    e->AddBuff(500102);
    world->Advance(1, 20);
    EXPECT_EQ(e->Buffs.front()->TableBuffID, 500102);
    EXPECT_FALSE(effect->HideFlag);
    EXPECT_TRUE(effect->gameObject()->activeInHierarchy());
    world->Advance(2.5, 20);  // 3 s from the take-over
    EXPECT_TRUE(e->Buffs.empty());
    // The effect is hidden rather than destroyed, which is why the pointer can still be read after
    // the buff has gone.
    EXPECT_TRUE(effect->HideFlag);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(EnemyBuffs, OneShotBuffActsOnceWhateverItsLife) {
    EnemyController* e = Zombie();
    AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    // A bonus in percent: 10 x 1.5 = 15.
    AttClass::heroAttInfo->PosionBuffTimeAdd = 50;  // the poison's life is 15 s, not its row's 10
    EnemyBuffData& p = Buff(Global::PoisonBuffID, BT::GetDamage, 10, 0, 1);
    p.m_Value2 = 10;
    e->AddBuff(Global::PoisonBuffID);
    EXPECT_FLOAT_EQ(e->Buffs.front()->LifeTime, 15);
    world->Advance(0.5, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 900);
    e->AddBuff(Global::PoisonBuffID);  // a refresh cannot make it act again
    world->Advance(0.5, 20);
    EXPECT_DOUBLE_EQ(e->Hp, 900);
}

TEST_F(EnemyBuffs, KillingTickLeavesNoWeaponAndEmptiesTheList) {
    EnemyController* e = Zombie();
    EnemyBuffData& d = Buff(600101, BT::GetDamage, 10, 1, 1);
    d.m_Value1 = 0;
    d.m_Value2 = 60;
    EnemyBuffData& other = Buff(600201, BT::FixDamageRatio, 10, 0, 1);
    (void)other;
    e->AddBuff(600201);
    e->AddBuff(600101);
    // Set beforehand so that the -1 below proves the killing tick overwrote it. A tick takes 600,
    // so the first leaves 400 and the second, at 2 s, kills; the other buff has about 8 s left and
    // must go as well.
    e->KilledByWeaponID = 7;
    world->Advance(2.1, 20);
    EXPECT_TRUE(e->IsDead());
    EXPECT_EQ(e->KilledByWeaponID, -1);
    EXPECT_TRUE(e->Buffs.empty());
}

}  // namespace
