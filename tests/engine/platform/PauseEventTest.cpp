/*
 * Checks that pause changes posted to Application wait until the world's next Step and then reach
 * the behaviour on an active object in posting order, while one on an inactive object hears
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace {

class PauseListener : public engine::Behaviour {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationPause(bool pause) override { seen.push_back(pause); }
};

TEST(PauseEventTest, BackgroundAndForegroundReachEnabledBehavioursAtTheNextFrame) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* on = world.CreateObject("On")->AddComponent<PauseListener>();
    engine::Object* offObj = world.CreateObject("Off");
    auto* off = offObj->AddComponent<PauseListener>();
    offObj->SetActive(false);

    // Three posts leave two events, so the listener sees the whole sequence true, false and not
    // just the final state.
    engine::Application::PostPause(true);
    engine::Application::PostPause(true);  // a repeat is dropped
    engine::Application::PostPause(false);
    EXPECT_TRUE(on->seen.empty());  // nothing before the frame
    world.Step(0.02);
    EXPECT_EQ(on->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_FALSE(engine::Application::IsPaused());
    world.Step(0.02);
    EXPECT_EQ(on->seen.size(), 2u);  // delivered once
}

}  // namespace
