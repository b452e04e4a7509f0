/*
 * Checks how a stage's script becomes a timed list of enemies: which member of a group is picked,
 * its level, where it enters and when. The pure steps (weighted pick, level, placement, due range)
 * run as tables of cases with exact answers, while random draws are repeated and judged by range
 * or count. Build is tested on stages made in code, whose elements name groups that must be
 * registered with AddGroup first. The last fixture test drives a BattleManager through its shared
 * static state, so the script and state are set before the stage is loaded and updated.
 */
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "battle/EnemyBornSchedule.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"

namespace {

using flowtest::Group;
using BossState = BattleManager::BossState;

struct PickCase {
    std::vector<int> chances;
    int a;
    int expectedId;  // members are 11, 12, 13 ... in order
};

class WeightedPickTest : public ::testing::TestWithParam<PickCase> {};

// The comparison is strict. With 70/20/10 the running sums are 70, 90 and 100: a draw of 89 stops
// at 90 and gives 12, while 90 does not exceed 90 and goes on to 13.
TEST_P(WeightedPickTest, TakesFirstMemberWhoseRunningSumExceedsTheDraw) {
    const PickCase& c = GetParam();
    std::vector<int> ids;
    for (size_t i = 0; i < c.chances.size(); ++i) ids.push_back(11 + int(i));
    EXPECT_EQ(EnemyBornSchedule::PickEnemyIdAt(*Group(1, 1, ids, c.chances), c.a), c.expectedId);
}

// Two members of weight 1: a is 0 or 1 and each comes once; a first member of weight 0 never
// comes; 70/20/10 splits [0,100) at 70 and 90.
INSTANTIATE_TEST_SUITE_P(Weights, WeightedPickTest,
                         ::testing::Values(PickCase{{1, 1}, 0, 11}, PickCase{{1, 1}, 1, 12},
                                           PickCase{{0, 5}, 0, 12}, PickCase{{0, 5}, 4, 12},
                                           PickCase{{70, 20, 10}, 69, 11}, PickCase{{70, 20, 10}, 70, 12},
                                           PickCase{{70, 20, 10}, 89, 12}, PickCase{{70, 20, 10}, 90, 13},
                                           PickCase{{70, 20, 10}, 99, 13}));

// The second argument of Group is the type. With type 0 the weights are ignored: 21 comes back
// although all the weight lies on 22 and the draw is 50.
TEST(WeightedPick, FirstMemberForTypeZeroAndWhenTheDrawFindsNoId) {
    EXPECT_EQ(EnemyBornSchedule::PickEnemyIdAt(*Group(1, 0, {21, 22}, {0, 100}), 50), 21);
    // The picked slot holds id 0: the first member stands in.
    EXPECT_EQ(EnemyBornSchedule::PickEnemyIdAt(*Group(1, 1, {21, 0}, {10, 10}), 15), 21);
    // Chances shorter than the members: the extra members weigh nothing.
    EXPECT_EQ(EnemyBornSchedule::PickEnemyIdAt(*Group(1, 1, {21, 22, 23}, {0, 4}), 3), 22);
    // With no members there is no first one to fall back on, so the answer is id 0.
    EXPECT_EQ(EnemyBornSchedule::PickEnemyIdAt(*Group(1, 1, {}, {}), 0), 0);
}

// The draw is random here, so the bounds are loose. 200 even draws average 100 with a standard
// deviation of about 7, which puts 60 and 140 more than five deviations out; a chance failure is
// very unlikely, but a pick stuck on one member fails at once.
TEST(WeightedPick, DrawsEveryMemberOfEqualWeightOverManyDraws) {
    const auto g = Group(1, 1, {31, 32}, {1, 1});
    int second = 0;
    for (int i = 0; i < 200; ++i) second += EnemyBornSchedule::PickEnemyId(*g) == 32;
    EXPECT_GT(second, 60);
    EXPECT_LT(second, 140);
}

struct LevelCase {
    BossState kind;
    int stage;
    int expected;  // for a map of level 10
};

class EnemyLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EnemyLevelTest, ClimbsPerStageOnlyForGoldAndDefenceRandom) {
    EXPECT_EQ(EnemyBornSchedule::EnemyLevel(GetParam().kind, 10, GetParam().stage), GetParam().expected);
}

// Gold multiplies the map level by the stage: 10 * 4 = 40. The DefenceRandom cases fit two levels
// per stage after the first, with five more from stage 6: 10 + 2 * 4 = 18 at stage 5, 10 + 2 * 5 +
// 5 = 25 at stage 6 and 10 + 2 * 9 + 5 = 33 at stage 10.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyLevelTest,
    ::testing::Values(LevelCase{BossState::Normal, 3, 10}, LevelCase{BossState::TechPoint, 7, 10},
                      LevelCase{BossState::Gold, 1, 10}, LevelCase{BossState::Gold, 2, 20},
                      LevelCase{BossState::Gold, 4, 40}, LevelCase{BossState::DefenceRandom, 1, 10},
                      LevelCase{BossState::DefenceRandom, 2, 12}, LevelCase{BossState::DefenceRandom, 5, 18},
                      LevelCase{BossState::DefenceRandom, 6, 25},
                      LevelCase{BossState::DefenceRandom, 10, 33}));

struct PlaceCase {
    float x, y;
    glm::vec3 position;
    float yaw;
};

class PlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacementTest, EdgesFaceAcrossTheFieldAndCellsFaceTheRoadBlocks) {
    const auto p = EnemyBornSchedule::Place(GetParam().x, GetParam().y);
    EXPECT_EQ(p.position, GetParam().position);
    EXPECT_EQ(p.yaw, GetParam().yaw);
}

// Lanes 0 to 4 lie two units apart around the centre, so lane 4 stands at (4 - 2) * 2 = 4, and row
// y stands at z = 5 + 2 * y, so row 19 is at 43. An x below 0 or above 4 is an edge entry, put at
// -12 or 12 however far out it is.
INSTANTIATE_TEST_SUITE_P(Lanes, PlacementTest,
                         ::testing::Values(PlaceCase{-1, 3, {-12, 0, 11}, 90},
                                           PlaceCase{-0.5f, 19, {-12, 0, 43}, 90},
                                           PlaceCase{5, 19, {12, 0, 43}, 270},
                                           PlaceCase{7, 0, {12, 0, 5}, 270}, PlaceCase{0, 0, {-4, 0, 5}, 180},
                                           PlaceCase{4, 19, {4, 0, 43}, 180},
                                           PlaceCase{2, 10, {0, 0, 25}, 180}));

// Equal minimum and maximum times leave nothing to chance, so tests can expect exact birth times.
// For posType 1 the two values are lane and row; for posType 0 they are the first and last lane of
// a random choice.
EnemyInfoDataElement Element(int group, float time, int posType, int v1, int v2) {
    EnemyInfoDataElement e;
    e.m_EnemyGroupID = group;
    e.m_AppearanceTimeRandMin = time;
    e.m_AppearanceTimeRandMax = time;
    e.m_PosType = posType;
    e.m_PosValue1 = v1;
    e.m_PosValue2 = v2;
    e.m_ScalePercent = 100;
    e.m_HpPercent = 100;
    e.m_AttackPercent = 100;
    return e;
}

class SpawnListTest : public flowtest::BattleFixture {};

// Five elements go in and three come out. The one at time 3 moves to the front, and the two at
// time 5 stay as written, lane 2 before the edge entry. The edge entry alone carries changed
// percentages, loot, range and buffs, so a mix-up between the tied entries would show.
TEST_F(SpawnListTest, OrdersByTimeKeepsScriptOrderForTiesAndSkipsBadGroups) {
    AddGroup(Group(1, 0, {1001}, {100}));
    AddGroup(Group(2, 0, {}, {}));
    EnemyInfoData_Stage stage;
    stage.enemyInfoDataElements.push_back(Element(1, 5, 1, 2, 25));  // fixed, row held at 19
    stage.enemyInfoDataElements.push_back(Element(99, 1, 1, 0, 0));  // no such group
    stage.enemyInfoDataElements.push_back(Element(1, 3, 0, 4, 4));   // random lane 4..4
    stage.enemyInfoDataElements.push_back(Element(2, 2, 1, 0, 0));   // group without members
    EnemyInfoDataElement edge = Element(1, 5, 1, -1, 7);
    edge.m_HpPercent = 150;
    edge.m_AttackPercent = 200;
    edge.m_ScalePercent = 120;
    edge.m_LootID = 7;
    edge.m_EnemyInfoAttackRange = 3;
    edge.m_Buffs = {100101};
    stage.enemyInfoDataElements.push_back(edge);

    flowtest::LogLines log;
    const auto list = EnemyBornSchedule::Build(stage, 4, 2);

    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"MapID = 4, Stage ID = 2, EnemyGroupID = 99, Can't get Enemy.",
                                        "MapID = 4, Stage ID = 2, EnemyGroupID = 2, EnemyId1 is null."}));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].BornTime, 3);
    EXPECT_EQ(list[0].Pos, glm::vec2(4, 19));
    EXPECT_EQ(list[1].BornTime, 5);
    EXPECT_EQ(list[1].Pos, glm::vec2(2, 19));
    // The plain entry keeps its own 100 % and empty buff list beside the altered one.
    EXPECT_EQ(list[1].HpPercent, 100);
    EXPECT_TRUE(list[1].BuffIDs.empty());
    EXPECT_EQ(list[2].BornTime, 5);
    EXPECT_EQ(list[2].Pos, glm::vec2(-1, 7));
    EXPECT_EQ(list[2].EnemyId, 1001);
    EXPECT_EQ(list[2].HpPercent, 150);
    EXPECT_EQ(list[2].AttackPercent, 200);
    EXPECT_EQ(list[2].ScalePercent, 120);
    EXPECT_EQ(list[2].LootID, 7);
    EXPECT_EQ(list[2].EnemyInfoAttackRange, 3);
    EXPECT_EQ(list[2].BuffIDs, std::vector<int>{100101});
}

// Both ends of the lane range count. If lanes 1 to 3 are equally likely, 40 draws miss one of them
// about three times in ten million runs, so demanding all three is practical. Times are drawn
// within 2 to 4 and must still come out in ascending order.
TEST_F(SpawnListTest, RandomPlacementEntersAtTheFarRowWithinItsLanesAndWindow) {
    AddGroup(Group(1, 0, {1001}, {100}));
    EnemyInfoData_Stage stage;
    EnemyInfoDataElement e = Element(1, 0, 0, 1, 3);
    e.m_AppearanceTimeRandMin = 2;
    e.m_AppearanceTimeRandMax = 4;
    for (int i = 0; i < 40; ++i) stage.enemyInfoDataElements.push_back(e);
    const auto list = EnemyBornSchedule::Build(stage, 1, 1);
    ASSERT_EQ(list.size(), 40u);
    bool lanes[5] = {};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].Pos.y, 19);
        EXPECT_GE(list[i].Pos.x, 1);
        EXPECT_LE(list[i].Pos.x, 3);
        lanes[int(list[i].Pos.x)] = true;
        EXPECT_GE(list[i].BornTime, 2);
        EXPECT_LE(list[i].BornTime, 4);
        if (i) {
            EXPECT_LE(list[i - 1].BornTime, list[i].BornTime);
        }
    }
    EXPECT_TRUE(lanes[1] && lanes[2] && lanes[3]);
}

// Two stages that open at once, each naming only a group that does not exist: the stage's list
// stays empty and its line is logged on its first update, not on every one after.
TEST_F(SpawnListTest, AStageOfOnlyBadElementsLogsItsLineOncePerStage) {
    auto script = std::make_shared<EnemyInfoData>();
    for (int id : {1, 2}) {
        auto stage = std::make_shared<EnemyInfoData_Stage>();
        stage->m_StartType = 1;
        stage->enemyInfoDataElements.push_back(Element(99, 1, 1, 0, 0));
        script->enemyInfoData_Stages[id] = stage;
    }
    BattleManager::EnemyInfoData_Now = script;
    BattleManager::NowState = BattleManager::State::Boss;
    BattleManager bm;
    // The recorder has to exist before the stage loads, or a line logged during loading would be
    // missed.
    flowtest::LogLines log;
    // Ten updates per stage give a repeated line ten chances to appear.
    auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            world->Step(0.1f);
            bm.UpdateBattleMap();
        }
    };
    bm.LoadNewStage();
    frames();
    EXPECT_TRUE(BattleManager::enemyBornInfos.empty());
    // A stage with nothing to spawn still counts as having finished its spawning.
    EXPECT_TRUE(BattleManager::CreatEnemyFinishFlag);
    bm.LoadNewStage();
    frames();
    // The whole log is compared, so twenty updates must leave exactly these two lines, one per
    // stage.
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"MapID = 0, Stage ID = 1, EnemyGroupID = 99, Can't get Enemy.",
                                        "MapID = 0, Stage ID = 2, EnemyGroupID = 99, Can't get Enemy."}));
}

// The index is the first entry still waiting and the end is one past the last to spawn now, so
// equal values mean nothing is due.
struct DueCase {
    std::vector<float> times;  // list order
    int index;
    float clock;
    int end;
};

class SpawnStepTest : public ::testing::TestWithParam<DueCase> {};

// The scan stops at the first entry not yet due and looks no further. For times 2, 8, 1 from index
// 1, clock 7 gives 1 although the last entry's time has passed; clock 8 releases both and gives 3.
// An entry is due when the clock equals its time.
TEST_P(SpawnStepTest, SpawnsEveryDueEntryInListOrderUpToTheFirstThatIsNot) {
    std::vector<BattleManager::EnemyBornInfo> list;
    for (float t : GetParam().times) {
        list.emplace_back();
        list.back().BornTime = t;
    }
    EXPECT_EQ(EnemyBornSchedule::DueEnd(list, GetParam().index, GetParam().clock), GetParam().end);
}

// Equal times come in one frame; an entry added at the end (time 1) waits behind earlier waiting
// entries; an index at the end stays there.
INSTANTIATE_TEST_SUITE_P(Frames, SpawnStepTest,
                         ::testing::Values(DueCase{{2, 2, 5}, 0, 1.9f, 0}, DueCase{{2, 2, 5}, 0, 2, 2},
                                           DueCase{{2, 2, 5}, 2, 4.99f, 2}, DueCase{{2, 2, 5}, 2, 5, 3},
                                           DueCase{{2, 8, 1}, 1, 7, 1}, DueCase{{2, 8, 1}, 1, 8, 3},
                                           DueCase{{2, 8, 1}, 3, 100, 3}, DueCase{{}, 0, 10, 0}));

}  // namespace
