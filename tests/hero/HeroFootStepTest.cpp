#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "hero/HeroActionManager.h"
#include "hero/HeroFootStep.h"
#include "profile/WebTime.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;  // (frame, sound)

// A hero whose walking speed the test sets; frames of 1/64 s so that every pace is exact.
class FootStepTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64;

    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        WebTime::GetNetTimeOver = true;
        engine::Object* hero = world->CreateObject("Hero");
        manager = hero->AddComponent<HeroActionManager>();
        manager->Init(nullptr);
        steps = hero->AddComponent<HeroFootStep>();
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    // Runs `frames` frames at walking speed `speed`, noting the footsteps heard.
    void Walk(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            manager->nowSpeed = speed;
            ++frame;
            world->Step(kFrame);
            for (const auto& r : GlobalTestAccess::SoundRequests()) {
                EXPECT_EQ(r.operation, "PlaySFX");
                EXPECT_TRUE(r.isBattleSfx);
                EXPECT_FALSE(r.loop);
                EXPECT_EQ(r.volume, 1.f);
                heard.emplace_back(frame, r.name);
            }
            GlobalTestAccess::ClearSoundRequests();
        }
    }

    std::unique_ptr<engine::World> world;
    HeroActionManager* manager = nullptr;
    HeroFootStep* steps = nullptr;
    BattleManager battle;
    Steps heard;
    int frame = 0;
};

struct PaceCase {
    const char* name;
    float speed;
    bool stageChange;
    bool netTime;
    int frames;
    Steps expected;
};

class FootStepPace : public FootStepTest, public ::testing::WithParamInterface<PaceCase> {};

// The interval of 0.2 s shrinks by |speed| x 0.5 per second: at speed 2 by 1/64 a frame, so the
// first step falls on frame 13 (0.2 - 13/64 < 0), then every 13 frames with 0.2 added each time.
// The stage change walks at pace 3 (3/128 a frame): frames 9 and 18. Speed 1: frame 26.
TEST_P(FootStepPace, StepsFollowTheWalkingSpeedAndAlternateTheFeet) {
    const PaceCase& c = GetParam();
    WebTime::GetNetTimeOver = c.netTime;
    battle.NextStageAnimationFlag = c.stageChange;
    BattleManager::Active = &battle;
    Walk(c.speed, c.frames);
    EXPECT_EQ(heard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FootStepPace,
    ::testing::Values(
        PaceCase{"WalkingRight", 2, false, true, 40, {{13, "HeroRun1"}, {26, "HeroRun2"}, {39, "HeroRun1"}}},
        PaceCase{"WalkingLeft", -2, false, true, 40, {{13, "HeroRun1"}, {26, "HeroRun2"}, {39, "HeroRun1"}}},
        PaceCase{"SlowWalk", 1, false, true, 40, {{26, "HeroRun1"}}},
        PaceCase{"StageChangeWhileStanding", 0, true, true, 20, {{9, "HeroRun1"}, {18, "HeroRun2"}}},
        PaceCase{"NoNetworkTime", 2, false, false, 40, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FootStepTest, AfterStandingTheFirstStepPlaysAtOnceWithTheFirstFoot) {
    Walk(2, 13);  // one step: the next foot would be the second
    Walk(0, 1);
    EXPECT_EQ(steps->StepInterval, 0);
    EXPECT_EQ(steps->RunStepIndex, 1);
    Walk(2, 1);
    EXPECT_EQ(heard, (Steps{{13, "HeroRun1"}, {15, "HeroRun1"}}));
}

TEST_F(FootStepTest, WithoutNetworkTimeTheFeetDoNotAdvance) {
    WebTime::GetNetTimeOver = false;
    Walk(2, 13);
    EXPECT_TRUE(heard.empty());
    WebTime::GetNetTimeOver = true;
    Walk(2, 13);
    EXPECT_EQ(heard, (Steps{{26, "HeroRun1"}}));
}

}  // namespace
