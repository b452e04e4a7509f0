// The turret pair: the body's target choice, hold and turning, and the trigger's cadence and pauses.
#include <gtest/gtest.h>

#include "TurretTestSupport.h"
#include "data/WeaponSkillData.h"
#include "engine/anim/Animator.h"

using turrettest::Level;
using turrettest::Target;
using turrettest::TurretFixture;

namespace {

class TurretWeaponTest : public TurretFixture {
protected:
    // A gun turret on cell (x, y), already out of its build pause.
    TurretWeaponBase* ReadyGun(int x, int y, Level level = {}) {
        // A single level row is made, so level 2 of this gun has no row; the missing-row test
        // below relies on that.
        GunRows({level});
        TurretWeaponBase* body = Build(Slot(x, y), GunID);
        Run(0.5 + 2 * kFrame);
        EXPECT_EQ(body->nowState, TurretWeaponBase::FireState::Fire);
        return body;
    }
    // Groups shots into volleys: a shot opens a new one when it comes more than 0.5 s after the
    // start of the last volley. Shots at 1.0, 1.1 and 2.0 give starts 1.0 and 2.0. This fits burst
    // intervals above 0.5 s; shorter ones would merge.
    std::vector<float> VolleyStarts() const {
        std::vector<float> starts;
        for (float t : ShotTimes())
            if (starts.empty() || t - starts.back() > 0.5f) starts.push_back(t);
        return starts;
    }
};

// --- Target choice by range type ---

struct ChoiceCase {
    const char* name;
    int rangeType;
    int range;                       // reach (range + 1) x 2 world units
    int cellX, cellY;                // the slot; world (2x - 4, 0, 2y + 5)
    std::vector<glm::vec2> enemies;  // world (x, z), in live-list order
    std::vector<int> dead;
    int expected;  // index into enemies, -1 none
};

class TurretTargetChoice : public TurretWeaponTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TurretTargetChoice, TakesTheLowestZInsideTheAreaAndTheLane) {
    const ChoiceCase& c = GetParam();
    TurretWeaponBase* body = ReadyGun(c.cellX, c.cellY, {100, c.rangeType, c.range});
    std::vector<Target*> enemies;
    for (const glm::vec2& p : c.enemies) enemies.push_back(Enemy(p.x, p.y));
    for (int i : c.dead) enemies[size_t(i)]->Hp = 0;
    body->TryToGetNewEnemyTarget(false);
    EnemyController* expected = c.expected < 0 ? nullptr : enemies[size_t(c.expected)];
    EXPECT_EQ(body->EnemyTarget.Get(), expected);
    EXPECT_EQ(Trigger(body)->EnemyTarget.Get(), expected) << "the trigger is told";
    EXPECT_EQ(Gun(body)->TargetObj.Get(), expected ? expected->gameObject() : nullptr);
    EXPECT_TRUE(body->TempEnemys.empty());
}

// The turret stands at world (0, 0, 5) unless the case says otherwise; range 3 reaches 8 units.
INSTANTIATE_TEST_SUITE_P(
    Table, TurretTargetChoice,
    ::testing::Values(ChoiceCase{"LowestZNotNearest", 0, 3, 2, 0, {{1, 9}, {-1, 7}, {0, 12}}, {}, 1},
                      ChoiceCase{"TieKeepsTheEarlier", 0, 3, 2, 0, {{2, 8}, {-2, 8}}, {}, 0},
                      ChoiceCase{"DeadSkipped", 0, 3, 2, 0, {{0, 6}, {0, 9}}, {0}, 1},
                      ChoiceCase{"LaneEdgeSixTaken", 0, 3, 2, 0, {{6, 5}}, {}, 0},
                      ChoiceCase{"BeyondSixNeverEvenInReach", 0, 3, 2, 0, {{6.01f, 5}}, {}, -1},
                      ChoiceCase{"CircleEdgeIn", 0, 3, 2, 0, {{0, 13}}, {}, 0},
                      ChoiceCase{"CircleBeyond", 0, 3, 2, 0, {{0, 13.01f}}, {}, -1},
                      ChoiceCase{"CircleMissesTheSquareCorner", 0, 3, 2, 0, {{5, 13}}, {}, -1},
                      ChoiceCase{"SquareTakesItsCorner", 1, 3, 2, 0, {{5, 13}}, {}, 0},
                      ChoiceCase{"SquareBehind", 1, 3, 2, 0, {{0, -2}}, {}, 0},
                      ChoiceCase{"DepthLimit37Never", 0, 3, 2, 15, {{0, 37}}, {}, -1},
                      ChoiceCase{"DepthBelow37", 0, 3, 2, 15, {{0, 36.9f}}, {}, 0},
                      ChoiceCase{"BandIgnoresBehind", 2, 3, 2, 0, {{0, 3.5f}}, {}, -1},
                      ChoiceCase{"BandDoesNotAcquireAtMinusOne", 2, 3, 2, 0, {{0, 4}}, {}, -1},
                      ChoiceCase{"BandEdgeThreeIn", 2, 3, 2, 0, {{3, 9}}, {}, 0},
                      ChoiceCase{"BandBeyondThree", 2, 3, 2, 0, {{3.01f, 9}}, {}, -1},
                      ChoiceCase{"BandAheadReach", 2, 3, 2, 0, {{0, 13.5f}, {0, 12.5f}}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Holding a target ---

TEST_F(TurretWeaponTest, AHeldTargetStaysWhileItLivesInTheAreaThenTheLowestZIsTaken) {
    TurretWeaponBase* body = ReadyGun(2, 0, {100, 1, 3});  // square of 8 units around (0, 5)
    Target* first = Enemy(0, 10);
    Run(0.25);
    ASSERT_EQ(body->EnemyTarget.Get(), first);
    Target* nearer = Enemy(1, 7);
    Run(0.5);
    EXPECT_EQ(body->EnemyTarget.Get(), first) << "a lower z does not take over a held target";
    first->gameObject()->transform()->setPosition({8.5f, 0, 10});  // out of the square
    Run(0.2);
    EXPECT_EQ(body->EnemyTarget.Get(), nearer) << "dropped within one check";
    nearer->Hp = 0;
    Run(0.2);
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr) << "a dead target goes at the next check";
}

// The band holds on a little further back than it picks up: an enemy 1 behind the turret is not
// acquired, as the table's case shows, but one already held there is kept. At z 3.9 the offset is
// -1.1 and it is let go.
TEST_F(TurretWeaponTest, ALaneBandKeepsAHeldTargetAtMinusOneButNotBeyond) {
    TurretWeaponBase* body = ReadyGun(2, 0, {100, 2, 3});
    Target* e = Enemy(0, 9);
    body->TryToGetNewEnemyTarget(false);
    ASSERT_EQ(body->EnemyTarget.Get(), e);
    e->gameObject()->transform()->setPosition({0, 0, 4});  // dz = -1
    body->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(body->EnemyTarget.Get(), e);
    e->gameObject()->transform()->setPosition({0, 0, 3.9f});
    body->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr);
}

// During the stage change the held enemy at z 10 is dropped and the same call picks the one at z
// 7, which a plain hold would have ignored. In the pause after StopFire no new target is taken, so
// both the body and the trigger end with null though two live enemies stand in reach.
TEST_F(TurretWeaponTest, APausedTurretLetsGoAndTheStageChangeOnlyEmptiesTheHeldTarget) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    Target* held = Enemy(0, 10);
    body->TryToGetNewEnemyTarget(false);
    ASSERT_EQ(body->EnemyTarget.Get(), held);
    Target* lower = Enemy(0, 7);
    battle.NextStageAnimationFlag = true;
    body->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(body->EnemyTarget.Get(), lower) << "the search still runs after the drop";
    battle.NextStageAnimationFlag = false;
    body->StopFire();
    body->TryToGetNewEnemyTarget(false);
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr);
    EXPECT_EQ(Trigger(body)->EnemyTarget.Get(), nullptr);
}

// --- The trigger ---

TEST_F(TurretWeaponTest, TheFirstShotComesAfterThePauseAndHalfAnIntervalThenOncePerInterval) {
    GunRows({{}});
    Enemy(0, 12);
    TurretWeaponBase* body = Build(Slot(2, 0), GunID, 1.0f);
    TurretWeaponController* trigger = Trigger(body);
    WeaponController* gun = Gun(body);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->WeaponOwnerType, WeaponController::OwnerType::AutoWeapon);
    EXPECT_TRUE(trigger->isStop);
    EXPECT_FLOAT_EQ(trigger->FireInterval, 0.5f);
    Run(0.5 - kFrame);
    EXPECT_FLOAT_EQ(trigger->FireInterval, 0.5f) << "the interval stands still during the pause";
    Run(3.2);
    const auto starts = VolleyStarts();
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GE(starts[0], 1.0f - 1e-4f);
    EXPECT_LE(starts[0], 1.0f + 2 * kFrame);
    EXPECT_NEAR(starts[1] - starts[0], 1.0f, 1e-4f);
    EXPECT_NEAR(starts[2] - starts[1], 1.0f, 1e-4f);
    for (const auto& g : BulletTestAccess::GivenLog()) {
        EXPECT_EQ(g.ownerType, int(WeaponController::OwnerType::AutoWeapon));
        EXPECT_EQ(g.weaponId, GunID);
    }
}

TEST_F(TurretWeaponTest, WithoutATargetTheTriggerRetriesEveryTenthOfASecond) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    Run(1.0);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    // With no target the wait is set back to 0.1 s at each retry, so it stays between 0 and 0.1.
    EXPECT_LE(Trigger(body)->FireInterval, 0.1f);
    EXPECT_GT(Trigger(body)->FireInterval, 0.0f);
    Enemy(0, 12);
    Run(0.2 + 0.1 + kFrame);  // the next check finds it, the next retry pulls
    EXPECT_FALSE(BulletTestAccess::GivenLog().empty());
}

TEST_F(TurretWeaponTest, AnUpgradePausesHalfASecondAndShowsTheNewLevel) {
    // Two level rows, since the upgrade moves the slot to level 2 and a level without a row would
    // keep the gun silent.
    GunRows({{}, {}});
    Enemy(0, 12);
    ObstacleInfo_TurretBase* slot = Slot(2, 0);
    TurretWeaponBase* body = Build(slot, GunID, 0.25f);
    Run(1.5);
    ASSERT_FALSE(BulletTestAccess::GivenLog().empty());
    const float left = Trigger(body)->FireInterval;
    Upgrade(slot);
    const float at = float(engine::Time::time());
    EXPECT_EQ(body->TurretAnimator->GetInteger("Level"), 2);
    EXPECT_EQ(body->nowState, TurretWeaponBase::FireState::Idle);
    BulletTestAccess::ClearGivenLog();
    Run(0.5 - kFrame);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    EXPECT_FLOAT_EQ(Trigger(body)->FireInterval, left) << "the interval keeps what was left";
    // One frame of pause is left, then at most 0.25 s of waiting, so a shot falls within this half
    // second.
    Run(0.5);
    ASSERT_FALSE(BulletTestAccess::GivenLog().empty());
    EXPECT_GE(BulletTestAccess::GivenLog().front().time, at + 0.5f - 1e-4f);
}

TEST_F(TurretWeaponTest, ASecondHoldRestartsTheHalfSecond) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    body->StopFire();
    Run(0.3);
    // The second hold at 0.3 s moves the release from 0.5 s to 0.8 s; the checks fall at about 0.6
    // s and 0.85 s.
    body->StopFire();
    Run(0.3);  // 0.6 s after the first hold: the first wait alone would have let go
    EXPECT_EQ(body->nowState, TurretWeaponBase::FireState::Idle);
    EXPECT_TRUE(Trigger(body)->isStop);
    Run(0.25);
    EXPECT_EQ(body->nowState, TurretWeaponBase::FireState::Fire);
    EXPECT_FALSE(Trigger(body)->isStop);
}

// Empties the slot by hand while the turret object lives on, the state between a removal and the
// end of the frame. The body must notice the emptied slot while running, drop a target that is
// still in reach and log no error.
TEST_F(TurretWeaponTest, ATurretWhoseSlotWasEmptiedThisFrameNeitherFailsNorFires) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    Enemy(0, 9);
    Run(1.0);
    ASSERT_FALSE(BulletTestAccess::GivenLog().empty());
    ObstacleInfo_TurretBase* slot = body->OTurretBase();
    slot->TurretID = 0;
    slot->TurretLevel = 0;
    BulletTestAccess::ClearGivenLog();
    Run(2.0);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TurretWeaponTest, ALevelWithoutItsRowStaysSilentAndIsSaidOnce) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    Enemy(0, 9);
    body->OTurretBase()->TurretLevel = 2;  // the table has level 1 only
    // The row looked up is 10301 x 100 + 2 = 1030102. Three seconds hold many target checks, so a
    // single error shows that repeats are held back.
    Run(3.0);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    EXPECT_EQ(body->EnemyTarget.Get(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1030102"), std::string::npos) << errors[0];
}

TEST_F(TurretWeaponTest, AMissingWeaponRowLeavesTheGunUnboundAndSilentAndIsSaidOnce) {
    GunRows({{}});
    Enemy(0, 9);
    // The level rows stay and the weapon row goes. Build reads that row for its template, so the
    // loop below does the build steps by hand, for two turrets, to show that a second one with the
    // same id adds no further error.
    DataTables::WeaponTable->erase(GunID);
    std::vector<TurretWeaponBase*> bodies;
    for (int x : {1, 3}) {
        ObstacleInfo_TurretBase* slot = Slot(x, 0);
        slot->TurretID = GunID;
        slot->TurretLevel = 1;
        engine::Object* o = engine::Instantiate("WeaponPrefab/Turret/Turret_MachineGun", slot->gameObject());
        bodies.push_back(o->GetComponent<TurretWeaponBase>());
        bodies.back()->SetInfoWhenBuild(slot);
    }
    Run(3.0);
    for (TurretWeaponBase* body : bodies) EXPECT_EQ(Trigger(body)->weaponData, nullptr);
    EXPECT_TRUE(BulletTestAccess::GivenLog().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("10301"), std::string::npos) << errors[0];
}

// The list is static, so a count of 2 also needs earlier tests to have left it empty. Remove takes
// the turret out at once, while its object still exists, and the object's own teardown a frame
// later must not take out the other turret.
TEST_F(TurretWeaponTest, TheControllerListHoldsEachTurretOnceUntilItGoes) {
    GunRows({{}});
    ObstacleInfo_TurretBase* a = Slot(1, 0);
    TurretWeaponBase* body = Build(a, GunID);
    Trigger(body)->Init(body);  // a second set-up does not add it twice
    Build(Slot(3, 0), GunID);
    EXPECT_EQ(TurretWeaponController::turretWeaponControllers.size(), 2u);
    Remove(a);
    EXPECT_EQ(TurretWeaponController::turretWeaponControllers.size(), 1u);
    Run(kFrame);  // the object goes at the end of the frame; its teardown finds nothing more
    EXPECT_EQ(TurretWeaponController::turretWeaponControllers.size(), 1u);
}

// --- Turning ---

struct TurnCase {
    const char* name;
    float startYaw;
    float after8Frames;  // 360 degrees a second: 45 degrees in 8 frames of 1/64 s
};

class TurretTurnBack : public TurretWeaponTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurretTurnBack, WithoutATargetThePartTurnsBackToTheLaneTheShorterWay) {
    const TurnCase& c = GetParam();
    TurretWeaponBase* body = ReadyGun(2, 0);
    engine::Transform* part = body->WeaponObj->transform();
    part->setEulerAngles({0, c.startYaw, 0});
    Run(8 * kFrame);
    EXPECT_NEAR(part->eulerAngles().y, c.after8Frames, 0.01f);
    // At 360 degrees a second this covers the rest of the way in each case, 135 degrees at most.
    Run(1.0);
    const float yaw = part->eulerAngles().y;
    // Yaw wraps at 360, so a value just under it also counts as 0: for 359.995 the smaller of
    // 359.995 and 0.005 is taken.
    EXPECT_NEAR(std::min(yaw, 360 - yaw), 0, 0.01f);
}

// From 300 the way up to 360 is 60 degrees against 300 down, so it turns up to 345. From 180 both
// ways are equal, and the turn goes down to 135.
INSTANTIATE_TEST_SUITE_P(Table, TurretTurnBack,
                         ::testing::Values(TurnCase{"RightQuarterDown", 90, 45}, TurnCase{"LeftUp", 300, 345},
                                           TurnCase{"ThreeQuartersUp", 270, 315},
                                           TurnCase{"HalfTurnGoesDown", 180, 135}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretWeaponTest, ThePartTurnsOntoItsTarget) {
    TurretWeaponBase* body = ReadyGun(2, 0);
    Enemy(6, 5);  // straight to the side: yaw 90
    Run(1.0);
    EXPECT_NEAR(body->WeaponObj->transform()->eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(body->TargetDirObj->transform()->eulerAngles().y, 90, 0.01f);
}

// --- Skill values ---

class TurretSkillTest : public TurretFixture {};

TEST_F(TurretSkillTest, LearnedLevelsAddTheirTruncatedValuesForTheAskedAttribute) {
    const int A = int(WeaponAtt::SpecValue5), B = int(WeaponAtt::SpecValue2);
    // Each entry is one level from 1 up, and its three values pair with the three attributes
    // passed to Skill.
    const std::vector<std::array<float, 3>> five = {
        {1, 1, 1}, {2.9f, 7, 0}, {3, 1.9f, 4}, {4, 4, 4}, {5, 5, 5}};
    Skill(GunID * 1000 + 1, 0, A, B, 0, five);  // level 2: SpecValue5 2.9 -> 2
    Skill(GunID * 1000 + 2, 1, A, 0, 0, five);  // not a value skill: never counts
    Skill(GunID * 1000 + 3, 0, 0, 0, 0, five);  // level 0: not read
    Skill(GunID * 1000 + 4, 0, B, A, 0, five);  // level 3: SpecValue5 1.9 -> 1
    Record(GunID, {2, 4, 0, 3});
    // Each skill's value is truncated before the sum: 2 + 1 = 3, where truncating 2.9 + 1.9 = 4.8
    // afterwards would give 4. The second skill would add 4 if its kind counted.
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(GunID, WeaponAtt::SpecValue5), 3);
    EXPECT_EQ(TurretWeaponBase::GetSkillAddArea(GunID), 3);
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(GunID, WeaponAtt::SpecValue2), 7 + 3);
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(GunID, WeaponAtt::SpecValue4), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TurretSkillTest, AMissingRecordOrSkillRowCountsZeroAndIsSaidOnce) {
    // Turret 10601 has no profile record, and asking twice logs once. The missing skill row below
    // then adds one message of its own, again for two asks.
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(10601, WeaponAtt::SpecValue5), 0);
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(10601, WeaponAtt::SpecValue5), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("10601"), std::string::npos);
    Record(GunID, {1, 0, 0, 0});  // skill 10301001 has no row
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(GunID, WeaponAtt::SpecValue5), 0);
    EXPECT_EQ(TurretWeaponBase::GetValueBySkill(GunID, WeaponAtt::SpecValue1), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("10301001"), std::string::npos);
}

struct PercentCase {
    int id;
    int specValue1, specValue2;  // learned values of SpecValue1 and SpecValue2
    // Percentages after skills. Turret 10301 reclaims (50 + 10) x 80 % = 48; 10601 skips the raise
    // and gets 50 x 80 % = 40, or 42.5 cut to 42 at 85 %; 10701 keeps 100 and 50.
    int build, reclaim;
};

class TurretPercents : public TurretFixture, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(TurretPercents, BuildAndReclaimPercentsFollowTheTwoCheaperTurrets) {
    const PercentCase& c = GetParam();
    Skill(c.id * 1000 + 1, 0, int(WeaponAtt::SpecValue1), int(WeaponAtt::SpecValue2), 0,
          {{0, 0, 0}, {float(c.specValue1), float(c.specValue2), 0}, {}, {}, {}});
    // Level 2 reads the second entry of the skill, the one with the case's values; the other three
    // skills are at level 0 and add nothing.
    Record(c.id, {2, 0, 0, 0});
    EXPECT_EQ(TurretWeaponBase::GetBuildPercent(c.id), c.build);
    EXPECT_EQ(TurretWeaponBase::GetReclaimPercent(c.id), c.reclaim);
}

// Reclaim base 50: 10301 raises it by its SpecValue2, then both cheap turrets take (100 - SpecValue1) %.
INSTANTIATE_TEST_SUITE_P(Table, TurretPercents,
                         ::testing::Values(PercentCase{10301, 20, 10, 80, 48},
                                           PercentCase{10601, 20, 10, 80, 40},
                                           PercentCase{10601, 15, 0, 85, 42},
                                           PercentCase{10701, 20, 10, 100, 50}));

}  // namespace
