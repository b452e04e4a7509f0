// Buff obstacles: the aura's levels and markers by the obstacles standing, the two-step level
// change with the speed undone exactly, the last obstacle falling, and the check's pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "data/EnemyBuffData.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController_Buff.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resource/Template.h"

namespace {

using Kind = ObstacleController_Buff::BuffType;

// Runs buff obstacles built from their templates against enemies spawned through the battle, and
// reads the outcome from the enemies' buff lists and speeds. SetUp fills the buff table with five
// levels for three kinds, plus the markers; Obstacle and NewEnemy then put both sides in the
// world. The tests call the check themselves, directly or through NextCheck, and compare what Ids
// and MarkerStacks return. The standing obstacles sit in a static list, so the statics are reset
// on both sides of a test.
class BuffObstacleTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ObstacleController_Buff::ResetStatics();
        Level(1, 40, 4);
        Enemy(1001).m_Speed = 1;
        // Ids are a base plus the level: 210100 for heal, 210200 for attack, 210300 for speed.
        // Level 3 of speed is thus 210303 with the factor 1.3. Five levels are enough, since the
        // aura is capped there.
        for (int level = 1; level <= 5; ++level) {
            // Heal: a share of the maximum per second; attack and speed: factors acting once.
            EnemyBuffData& heal = Buff(210100 + level, EnemyBuff::Type::GetDamage, 999, 1, 1);
            // The heal is a damage buff with a negative value, so level 2 holds -2.
            heal.m_Value2 = float(-level);
            Buff(210200 + level, EnemyBuff::Type::FixAttackRatio, 999, 0, 1).m_Value1 = 1 + 0.1f * level;
            EnemyBuffData& speed = Buff(210300 + level, EnemyBuff::Type::FixSpeedRatio, 999, 0, 1);
            // Both values take one factor, so the move speed and the attack animation speed can be
            // checked against the same number: 1.2 at level 2.
            speed.m_Value1 = speed.m_Value2 = 1 + 0.1f * float(level);
        }
        // Markers stack up to 9 here, so that each renewal shows in the count.
        for (int id : ObstacleController_Buff::EffectBuffIDs) Buff(id, EnemyBuff::Type::Null, 999, 0, 9);
        BattleManager::NowState = BattleManager::State::Boss;
        world->Advance(1.0);  // the game clock well past the first check's pace
    }
    void TearDown() override {
        // The world goes first, so whatever its obstacles leave in the static list while being
        // destroyed is cleared by the reset after it.
        world.reset();
        ObstacleController_Buff::ResetStatics();
        BattleFixture::TearDown();
    }

    // Null when the template or its buff component is not found, so the tests assert the result
    // before they use it.
    ObstacleController_Buff* Obstacle(Kind kind) {
        // Indexed by the kind's numeric value, so the order must stay heal, attack, speed; a
        // further kind needs its path here, or the index runs past the end.
        static const char* const paths[] = {"MapPrefab/Obstacle/Obstacle_Buff_Heal",
                                            "MapPrefab/Obstacle/Obstacle_Buff_Attack",
                                            "MapPrefab/Obstacle/Obstacle_Buff_Speed"};
        engine::Object* o = engine::Instantiate(paths[int(kind)]);
        return o ? o->GetComponent<ObstacleController_Buff>() : nullptr;
    }
    EnemyController* NewEnemy(int x) {
        BattleManager::EnemyBornInfo info;
        info.EnemyId = 1001;
        info.Pos = {float(x), 18};
        return battle->CreatNewEnemy(info, 1);
    }
    // The next check, half a second on; then a frame, in which ended buffs leave.
    void NextCheck() {
        // The half second satisfies the check's pace; with less, the call below would leave the
        // buffs as they are.
        world->Advance(0.5);
        ObstacleController_Buff::CheckObstacleControllerBuff();
        world->Step(0.02);
    }
    // Leaves out buffs whose LifeTime has run out, as an ended buff stays in the list until the
    // next frame. The ids come in list order, so the comparisons also pin which buff was added
    // first.
    static std::vector<int> Ids(const EnemyController& e) {
        std::vector<int> ids;
        for (const auto& b : e.GetBuffList())
            if (b->LifeTime > 0) ids.push_back(b->TableBuffID);
        return ids;
    }
    // Stack count of the first marker in the list, 0 without one. Unlike Ids it does not look at
    // LifeTime, so a marker that has ended but not yet left would still count; the tests run a
    // frame before asking.
    static int MarkerStacks(const EnemyController& e) {
        const auto& markers = ObstacleController_Buff::EffectBuffIDs;
        for (const auto& b : e.GetBuffList())
            if (std::find(markers.begin(), markers.end(), b->TableBuffID) != markers.end())
                return b->Overlapping;
        return 0;
    }
};

// AuraOf is called without a world or tables, on a plain list of kinds. The ids are ordered heal,
// attack, speed, with 0 for a kind not standing. The count picks the level, but the marker depends
// on the kinds alone: one speed with three attacks gives 900601, and so do two speeds with one
// attack in the speed test below.
TEST(BuffObstacleAura, LevelsAreCountsCappedAtFiveAndTheMarkerNamesTheTypesPresent) {
    struct Case {
        std::vector<Kind> standing;
        std::array<int, 3> ids;
        int marker;
    };
    const std::vector<Case> cases = {
        {{}, {0, 0, 0}, 0},
        {{Kind::Heal}, {210101, 0, 0}, 900101},
        {std::vector<Kind>(7, Kind::Attack), {0, 210205, 0}, 900201},
        {{Kind::Speed, Kind::Speed}, {0, 0, 210302}, 900301},
        {{Kind::Attack, Kind::Heal, Kind::Heal}, {210102, 210201, 0}, 900401},
        {{Kind::Speed, Kind::Heal}, {210101, 0, 210301}, 900501},
        {{Kind::Speed, Kind::Attack, Kind::Attack, Kind::Attack}, {0, 210203, 210301}, 900601},
        {{Kind::Heal, Kind::Speed, Kind::Attack, Kind::Heal, Kind::Heal, Kind::Heal, Kind::Heal, Kind::Heal},
         {210105, 210201, 210301},
         900701},
    };
    for (const Case& c : cases) {
        const auto aura = ObstacleController_Buff::AuraOf(c.standing);
        EXPECT_EQ(aura.buffIds, c.ids) << c.standing.size();
        EXPECT_EQ(aura.markerId, c.marker) << c.standing.size();
    }
}

TEST_F(BuffObstacleTest, SevenAttackObstaclesGiveLevelFiveAndTheAttackMarker) {
    for (int i = 0; i < 7; ++i) ASSERT_NE(Obstacle(Kind::Attack), nullptr);
    EnemyController* a = NewEnemy(1);
    EnemyController* b = NewEnemy(3);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    world->Step(0.02);
    EXPECT_EQ(Ids(*a), (std::vector<int>{210205, 900201}));
    EXPECT_EQ(Ids(*b), (std::vector<int>{210205, 900201}));
    // Unchanged enemies keep their marker as it was.
    NextCheck();
    EXPECT_EQ(MarkerStacks(*a), 1);
}

// The stack count is what shows a renewal: adding the marker again raises it from 1 to 2. Ids
// could not tell, as the marker is 900101 with one heal obstacle or two.
TEST_F(BuffObstacleTest, ALevelChangeTakesTwoChecksAndRenewsOnlyChangedMarkers) {
    ObstacleController_Buff* first = Obstacle(Kind::Heal);
    ASSERT_TRUE(first && Obstacle(Kind::Heal));
    EnemyController* e = NewEnemy(2);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    world->Step(0.02);
    ASSERT_EQ(Ids(*e), (std::vector<int>{210102, 900101}));
    ASSERT_EQ(MarkerStacks(*e), 1);

    // The destruction checks at once: level 2 is ended, level 1 is not added yet.
    first->Die();
    // Only 0.02 s have passed since the last check, so Die is not held to the half-second pace.
    EXPECT_EQ(Ids(*e), (std::vector<int>{900101}));
    world->Step(0.02);
    EXPECT_EQ(Ids(*e), (std::vector<int>{900101}));
    EXPECT_EQ(MarkerStacks(*e), 1) << "not marked as changed: the marker is not renewed";
    // The next check finds the old level gone, adds level 1 and renews the marker.
    NextCheck();
    // The marker now comes first: it stayed in the list, and level 1 was appended behind it.
    EXPECT_EQ(Ids(*e), (std::vector<int>{900101, 210101}));
    EXPECT_EQ(MarkerStacks(*e), 2);
    NextCheck();
    EXPECT_EQ(MarkerStacks(*e), 2) << "a check that changes nothing renews nothing";
}

// Speed buffs multiply, so ending one must take the same factor off: base x 1.2 with two
// obstacles, base between the checks, then base x 1.1. Were level 1 put on with level 2 still
// acting, the result would be base x 1.32. The attack obstacle stands throughout, so the aura
// outlives the last speed obstacle.
TEST_F(BuffObstacleTest, SpeedIsUndoneExactlyAcrossALevelChangeAndTheLastObstacleFalling) {
    ObstacleController_Buff* first = Obstacle(Kind::Speed);
    ObstacleController_Buff* second = Obstacle(Kind::Speed);
    ASSERT_TRUE(first && second && Obstacle(Kind::Attack));
    EnemyController* e = NewEnemy(2);
    ASSERT_TRUE(e->enemyMoveManager && e->enemyAImanager);
    // A frame first, so that the enemy has set up its own speeds before they are taken as the
    // base.
    world->Step(0.02);
    const float base = e->enemyMoveManager->NowMoveSpeed;
    const float attackSpeed = e->enemyAImanager->AttackAnimationSpeed;
    ObstacleController_Buff::CheckObstacleControllerBuff();
    world->Step(0.02);
    ASSERT_EQ(Ids(*e), (std::vector<int>{210201, 210302, 900601}));
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, base * 1.2f);
    EXPECT_FLOAT_EQ(e->enemyAImanager->AttackAnimationSpeed, attackSpeed * 1.2f);

    first->Die();
    world->Step(0.02);
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, base) << "level 2 undone once, level 1 not yet on";
    EXPECT_FLOAT_EQ(e->enemyAImanager->AttackAnimationSpeed, attackSpeed);
    NextCheck();
    EXPECT_EQ(Ids(*e), (std::vector<int>{210201, 900601, 210301}));
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, base * 1.1f);
    EXPECT_FLOAT_EQ(e->enemyAImanager->AttackAnimationSpeed, attackSpeed * 1.1f);

    // The last speed obstacle: the speed buff ends and the marker changes to attack alone.
    second->Die();
    world->Step(0.02);
    // A kind that falls to none has no lower level to wait for, so the marker changes in the same
    // check that ends the buff. At the level change above its id stayed 900601.
    EXPECT_EQ(Ids(*e), (std::vector<int>{210201, 900201}));
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, base);
    EXPECT_FLOAT_EQ(e->enemyAImanager->AttackAnimationSpeed, attackSpeed);
    NextCheck();
    // Taking the 1.1 off a second time would leave base / 1.1.
    EXPECT_FLOAT_EQ(e->enemyMoveManager->NowMoveSpeed, base) << "nothing undone twice";
}

TEST_F(BuffObstacleTest, TheLastBuffObstacleFallingEndsEveryAuraBuffAndMarker) {
    ObstacleController_Buff* heal = Obstacle(Kind::Heal);
    ObstacleController_Buff* attack = Obstacle(Kind::Attack);
    ASSERT_TRUE(heal && attack);
    EnemyController* e = NewEnemy(0);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    world->Step(0.02);
    ASSERT_EQ(Ids(*e), (std::vector<int>{210101, 210201, 900401}));
    heal->Die();
    world->Advance(0.6);
    attack->Die();
    world->Step(0.02);
    EXPECT_TRUE(Ids(*e).empty());
    NextCheck();
    // GetBuffList is asked here instead of Ids, so that a buff ended but still listed would be
    // seen.
    EXPECT_TRUE(e->GetBuffList().empty()) << "no marker is added";
    EXPECT_TRUE(ObstacleController_Buff::obstacleController_Buffs.empty());
    // The icon hides and the glow stops emitting.
    ASSERT_TRUE(attack->LightEffect);
    const auto* glow = attack->LightEffect->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->emitting);
}

// Follows the game clock: 0.3 s is too early, the paused second adds nothing, and 0.25 s more make
// 0.55 s, so the check runs. Were paused time counted, the second call would stand at 1.3 s and
// add the buffs.
TEST_F(BuffObstacleTest, TheCheckRunsAtMostEveryHalfSecondOfGameTime) {
    ASSERT_NE(Obstacle(Kind::Attack), nullptr);
    // Made before an enemy exists: it starts the pace and leaves no buffs behind.
    ObstacleController_Buff::CheckObstacleControllerBuff();
    EnemyController* e = NewEnemy(2);
    world->Step(0.3);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    EXPECT_TRUE(Ids(*e).empty()) << "0.3 s after the last check";
    // Paused time does not count.
    engine::Time::setTimeScale(0);
    world->Advance(1.0);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    EXPECT_TRUE(Ids(*e).empty());
    // At a scale of 0 the steps below would not move the game clock.
    engine::Time::setTimeScale(1);
    world->Step(0.25);
    ObstacleController_Buff::CheckObstacleControllerBuff();
    world->Step(0.02);
    EXPECT_EQ(Ids(*e), (std::vector<int>{210201, 900201}));
    // The stage change empties the list; dead enemies are passed over.
    ObstacleController_Buff::ResetObstacleControllerBuff();
    // The attack obstacle has not fallen, yet it is off the list.
    EXPECT_TRUE(ObstacleController_Buff::obstacleController_Buffs.empty());
}

}  // namespace
