/*
 * Loads registered scenes at once or in the background and checks when the old objects give way to
 * the new. Scenes are registered by name once for the whole suite, while each test gets its own
 * world, so a test starts without objects from another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::SceneManager::Register("TestLoader", [](engine::World& w) { w.CreateObject("LoaderThing"); });
        engine::SceneManager::Register("TestMain", [](engine::World& w) {
            w.CreateObject("MainThing");
            w.CreateObject("Other");
        });
    }
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
};

TEST_F(SceneTest, AsyncLoadWaitsForActivationAndKeepsMarkedObjects) {
    ASSERT_TRUE(world->scenes().LoadScene("TestLoader"));
    world->Step(0.02);
    ASSERT_NE(world->Find("LoaderThing"), nullptr);
    engine::Object* kept = world->CreateObject("Kept");
    world->DontDestroyOnLoad(kept);

    auto op = world->scenes().LoadSceneAsync("TestMain");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        world->Step(0.02);
        // Progress may stand still but not fall back; last starts at -1 so that the first
        // comparison holds even for 0.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // With activation held back, progress stops at 0.9 and the old scene stays in place. Once it
    // is allowed, a single step swaps the scenes.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(world->Find("LoaderThing"), nullptr);

    op->allowSceneActivation = true;
    world->Step(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(world->Find("LoaderThing"), nullptr);
    EXPECT_NE(world->Find("MainThing"), nullptr);
    // Compares the pointer: the marked object itself survives, not a new one of the same name.
    EXPECT_EQ(world->Find("Kept"), kept);
    EXPECT_EQ(world->scenes().activeSceneName(), "TestMain");
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(world->scenes().LoadScene("Nowhere"));
    EXPECT_EQ(world->scenes().LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
