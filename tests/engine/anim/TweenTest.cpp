/*
 * Drives tweens through a world on a manual clock, one quarter-second frame at a time, and
 * compares what their callbacks and target transforms show with values worked out by hand. The
 * fixture owns the world, an object for tweens to belong to, and the list and counter the
 * callbacks write to. The tests go on stepping past a tween's end, so a late update or a second
 * completion would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/World.h"

namespace {

using engine::Ease;
using engine::Tween;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        owner = world->CreateObject("coin");
    }
    // A quarter is exact in binary, so summed frame times carry no rounding and linear values can
    // be compared exactly.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.25);
    }
    std::unique_ptr<engine::World> world;
    engine::Object* owner = nullptr;
    std::vector<float> values;
    int completed = 0;
};

TEST_F(TweenTest, ValueTweenReportsEasedValuesThenCompletesOnce) {
    Tween::Value(owner, 0, 10, 1)
        .setEase(Ease::InQuad)
        .setOnUpdate([&](float v) { values.push_back(v); })
        .setOnComplete([&] { ++completed; });
    Quarters(6);
    // 10 t^2 at each quarter second; nothing after the end.
    EXPECT_EQ(values, (std::vector<float>{0.625f, 2.5f, 5.625f, 10.f}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoRunsGoThereAndBackForTheirCount) {
    Tween t = Tween::Value(owner, 0, 1, 1)
                  .setLoops(2)
                  .setYoyo(true)
                  .setOnUpdate([&](float v) { values.push_back(v); })
                  .setOnComplete([&] { ++completed; });
    // One loop of a yoyo is the way there and back, 2 s here, so two loops need 16 frames. Frame
    // 15 is still short of that; the next three pass it by two.
    Quarters(15);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsRunning());
    Quarters(3);
    // The turning value 1 is reported once, and the second run starts at 0.25, not with another 0.
    const std::vector<float> run{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0};
    std::vector<float> twice = run;
    twice.insert(twice.end(), run.begin(), run.end());
    EXPECT_EQ(values, twice);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsRunning());
}

TEST_F(TweenTest, ScaleYoyoForeverRetracesTheSinePath) {
    engine::Transform* icon = world->CreateObject("icon")->transform();
    Tween::Scale(icon, glm::vec3(2, 3, 1), 1).setEase(Ease::InSine).setYoyo(true).setLoops(-1);
    Quarters(2);
    // 1 - cos(pi/4) = 0.29289 of the way at half time.
    EXPECT_NEAR(icon->localScale().x, 1.29289f, 1e-4);
    EXPECT_NEAR(icon->localScale().y, 1.58579f, 1e-4);
    EXPECT_FLOAT_EQ(icon->localScale().z, 1);
    // Five frames make 1.25 s: one second out, a quarter back.
    Quarters(3);
    // A quarter second on the way back is three quarters along the path: 1 - cos(3 pi/8) = 0.61732.
    EXPECT_NEAR(icon->localScale().x, 1.61732f, 1e-4);
    Quarters(3);
    EXPECT_NEAR(icon->localScale().x, 1.f, 1e-5);
    Quarters(40);
    EXPECT_NEAR(icon->localScale().x, 1.f, 1e-4) << "still going after ten seconds";
}

struct ClockCase {
    const char* name;
    float timeScale;
    bool unscaled;
    size_t updates;  // in one second of quarter frames
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}
class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, RunsOnTheChosenClock) {
    engine::Time::setTimeScale(GetParam().timeScale);
    Tween::Value(owner, 0, 1, 10).setUnscaledTime(GetParam().unscaled).setOnUpdate([&](float v) {
        // Zeros are left out so that only progress counts, even if a paused tween reports its
        // start value.
        if (v > 0) values.push_back(v);
    });
    Quarters(4);
    EXPECT_EQ(values.size(), GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{"ScaledRunning", 1, false, 4},
                                           ClockCase{"ScaledPaused", 0, false, 0},
                                           ClockCase{"UnscaledWhilePaused", 0, true, 4}));

TEST_F(TweenTest, EndsQuietlyWithItsOwnerOrWhenCancelled) {
    Tween owned =
        Tween::Value(owner, 0, 1, 1).setOnUpdate([&](float v) { values.push_back(v); }).setOnComplete([&] {
            ++completed;
        });
    engine::Object* other = world->CreateObject("other");
    Tween targeted = Tween::Scale(other->transform(), glm::vec3(3), 1).setOnComplete([&] { ++completed; });
    Tween selfCancelling = Tween::Value(nullptr, 0, 1, 1);
    // The callback captures the handle by reference, so the handle must outlive the tween's
    // updates.
    selfCancelling.setOnUpdate([&](float) { selfCancelling.Cancel(); }).setOnComplete([&] { ++completed; });
    // One frame gives the owned tween its single value and takes the scale from 1 a quarter of the
    // way to 3, which is 1.5.
    Quarters(1);
    world->DestroyImmediate(owner);
    EXPECT_EQ(Tween::CancelAll(other), 1);
    // Two more seconds outlast each one-second tween, so a survivor would have completed.
    Quarters(8);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(owned.IsRunning());
    EXPECT_FALSE(targeted.IsRunning());
    EXPECT_FALSE(selfCancelling.IsRunning());
    EXPECT_FLOAT_EQ(other->transform()->localScale().x, 1.5f) << "left where the cancel found it";
}

}  // namespace
