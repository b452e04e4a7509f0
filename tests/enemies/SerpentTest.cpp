// Serpents on the shipped serpent body: the attack animation by type and count, and the rage that
// halves the attack interval and doubles the animation speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlienTestSupport.h"
#include "enemies/EnemyAImanager_Serpent.h"
#include "enemies/EnemyController.h"

namespace {

using alientest::AlienFixture;
using battletest::Spawn;
using State = EnemyAImanager::AIState;
using Type = EnemyAImanager_Serpent::SerpentType;

const char* const Triggers[] = {"Claw_Attack_Left", "Claw_Attack_Right", "Bite_Attack", "Spit_Attack",
                                "Roar"};

class SerpentTest : public AlienFixture {
protected:
    // A serpent of `type` at its attack row, with an attack interval of exactly 1 s.
    EnemyAImanager_Serpent* Serpent(Type type) {
        Kind(1051, "AI_Serpent_Melee", "EnemyPrefab/Serpent");
        EnemyController* e = Spawn(1051, 1, 2, 0);
        auto* ai = Ai<EnemyAImanager_Serpent>(e);
        ai->serpentType = type;
        ai->AttackTimeMax = 1;
        return ai;
    }
    // The trigger each of `n` attacks fires, started and ended by hand.
    static std::vector<std::string> Attacks(EnemyAImanager_Serpent* ai, int n) {
        std::vector<std::string> fired;
        engine::Animator* anim = ai->_animator();
        for (int i = 0; i < n; ++i) {
            for (const char* t : Triggers) anim->ResetTrigger(t);
            ai->AttackStart();
            std::string which;
            for (const char* t : Triggers)
                if (anim->GetBool(t)) which += t;
            fired.push_back(which);
            ai->AttackOver();
        }
        return fired;
    }
    // Frames until the serpent starts its next attack and until it ends it; answers the idle time
    // before the attack and the animator speed during it.
    std::pair<double, float> NextAttack(EnemyAImanager_Serpent* ai) {
        double idle = 0;
        while (ai->NowState != State::Attack && idle < 10) {
            world->Step(1.0 / 45);
            idle += 1.0 / 45;
        }
        const float speed = ai->_animator()->speed;
        for (int i = 0; i < 450 && ai->NowState == State::Attack; ++i) world->Step(1.0 / 45);
        return {idle, speed};
    }
};

TEST_F(SerpentTest, AttackAnimationsFollowTheTypeAndTheCount) {
    const std::string L = "Claw_Attack_Left", R = "Claw_Attack_Right", B = "Bite_Attack", S = "Spit_Attack";
    struct Case {
        Type type;
        std::vector<std::string> fired;
    };
    const Case cases[] = {
        {Type::Melee, {L, R, L, R, B, L, R, L, B, R, L, R, B}},
        {Type::Support, {"Roar", S, S, S, S, S, S}},
        {Type::Range, {S, S, S, S, S, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(Attacks(Serpent(c.type), int(c.fired.size())), c.fired);
    }
}

TEST_F(SerpentTest, RagesFromItsSeventhAttackOnAtHalfTheIntervalAndTwiceTheSpeed) {
    EnemyAImanager_Serpent* ai = Serpent(Type::Range);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const auto [idle, speed] = NextAttack(ai);
        EXPECT_NEAR(idle, 1.0, 2.0 / 45);
        EXPECT_FLOAT_EQ(speed, 1);
    }
    EXPECT_TRUE(ai->isInRage);
    for (int i = 7; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const auto [idle, speed] = NextAttack(ai);
        EXPECT_NEAR(idle, 0.5, 2.0 / 45);
        EXPECT_FLOAT_EQ(speed, 2);
    }
    ai->MoveStart();
    EXPECT_EQ(ai->_animator()->GetInteger("MovingType"), 1);
    EXPECT_FLOAT_EQ(ai->_animator()->speed, 2);
    EXPECT_TRUE(ai->_animator()->GetBool("Moving"));
}

// A speed buff scales the animations; the interval keeps to the serpent's own clock.
TEST_F(SerpentTest, SpeedBuffChangesTheAnimationNotTheInterval) {
    EnemyAImanager_Serpent* ai = Serpent(Type::Range);
    ai->AttckTimeAddRatio = 0.5f;
    ai->AttackAnimationSpeed = 1.5f;
    const auto [idle, speed] = NextAttack(ai);
    EXPECT_NEAR(idle, 1.0, 2.0 / 45);
    EXPECT_FLOAT_EQ(speed, 1.5f);
}

TEST_F(SerpentTest, ClearingCalmsItAndTheRageCanBeForced) {
    EnemyAImanager_Serpent* ai = Serpent(Type::Melee);
    Attacks(ai, 7);
    ASSERT_TRUE(ai->isInRage);
    ai->ClearManager();
    EXPECT_FALSE(ai->isInRage);
    EXPECT_EQ(ai->rageStep, 0);
    EXPECT_EQ(ai->attackStep, 0);
    EXPECT_TRUE(ai->isLeft);
    EXPECT_FALSE(ai->_animator()->GetBool("Moving"));
    EXPECT_EQ(Attacks(ai, 1), std::vector<std::string>{"Claw_Attack_Left"});

    ai->InRage();
    EXPECT_TRUE(ai->isInRage);
    EXPECT_EQ(ai->rageStep, ai->rageStepMax);
    EXPECT_EQ(ai->_animator()->GetInteger("MovingType"), 1);
    EXPECT_FLOAT_EQ(ai->GetAttackTimeMax(), 0.5f);
    EXPECT_FLOAT_EQ(ai->GetAnimatorSpeedMultiplier(), 2);
}

}  // namespace
