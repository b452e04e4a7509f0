#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../profile/ProfileTestSupport.h"
#include "BootScenes.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "screens/ModelHooks.h"

namespace uitest {

// The main scene as the game builds it, on the shipped tables and templates, in a manual-clock
// world.
class MainSceneTest : public profiletest::ShippedContentTest {
protected:
    static constexpr double kFrame = 1.0 / 45;

    void TearDown() override {
        world.reset();
        ShippedContentTest::TearDown();
    }
    bool LoadMainScene() {
        InstallModelHooks();
        boot::RegisterScenes();
        return world->scenes().LoadScene(boot::kMainScene);
    }
    // Frames of kFrame until `done` holds or `seconds` have passed; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            world->Step(kFrame);
        }
        return done();
    }

    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
};

}  // namespace uitest
