#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace {

using engine::Handle;
using engine::Object;
using engine::World;

// Programmer mistakes stop a debug build at once, naming what went wrong.
class EngineAssertDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "release builds compile the assertions away";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(EngineAssertDeathTest, DeadHandleDereferencedStops) {
    EXPECT_DEATH(
        {
            World world(std::make_unique<engine::ManualClock>());
            Object* target = world.CreateObject("Target");
            const Handle<Object> handle(target);
            world.DestroyImmediate(target);
            (void)handle->name();
        },
        "a dead Handle dereferenced");
}

TEST_F(EngineAssertDeathTest, DeadHandleReadThroughStarStops) {
    EXPECT_DEATH(
        {
            World world(std::make_unique<engine::ManualClock>());
            Object* target = world.CreateObject("Target");
            const Handle<Object> handle(target);
            world.Destroy(target);
            world.Step(0.1);  // destruction lands at the end of the frame
            (void)(*handle).name();
        },
        "a dead Handle dereferenced");
}

TEST_F(EngineAssertDeathTest, StepOnTheRealClockStops) {
    EXPECT_DEATH(
        {
            World world;
            world.Step(0.1);
        },
        "World::Step needs a manual clock");
}

// A live handle reads through without stopping, and a dead one still reads as none through Get.
TEST(EngineAssertTest, LiveHandleReadsThroughAndDeadOneReadsAsNone) {
    World world(std::make_unique<engine::ManualClock>());
    Object* target = world.CreateObject("Target");
    const Handle<Object> handle(target);
    EXPECT_EQ(handle->name(), "Target");
    world.DestroyImmediate(target);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);
}

}  // namespace
