#include "screens/LoadAsyncScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProcessReset.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A scene load whose progress the test sets.
class ScriptedLoad : public engine::SceneLoadOperation {
public:
    float at = 0;
    bool done = false;
    bool isDone() const override { return done; }
    float progress() const override { return at; }
};

// The loader as the first scene builds it: its screen with the percentage text, the black overlay
// and its camera; the main scene it loads builds nothing.
class LoadAsyncSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        engine::SceneManager::Register("LoaderTestMain", [](engine::World&) {});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Object* root = world->CreateObject("LoadAsyncScene");
        screen = world->CreateObject("UIObj", root);
        text = world->CreateObject("Progress", screen)->AddComponent<engine::Text>();
        black = world->CreateObject("Black", root)->AddComponent<engine::Image>();
        black->color = {0, 0, 0, 0};
        camera = world->CreateObject("LoaderCamera");
        loader = root->AddComponent<LoadAsyncScene>();
        loader->progress = text;
        loader->Black = black;
        loader->UIObj = screen;
        loader->CameraObj = camera;
        loader->nextSceneName = "LoaderTestMain";
        world->Step(0);  // the loader's first frame
        loader->LoadBegin();
        world->Step(0);  // the load starts at the end of this frame
        ASSERT_TRUE(loader->async);
        loader->async = load;
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    std::string Shown() const { return text->text; }
    // One frame with the load at `progress`.
    void LoadAt(float progress) {
        load->at = progress;
        world->Step(0);
    }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<ScriptedLoad> load = std::make_shared<ScriptedLoad>();
    LoadAsyncScene* loader = nullptr;
    engine::Text* text = nullptr;
    engine::Image* black = nullptr;
    engine::Object* screen = nullptr;
    engine::Object* camera = nullptr;
};

// The number is the whole part of progress x 1000, divided by 10 in whole numbers; from 0.9 on it
// is 100 and the fade begins. A progress below the last one shown changes nothing.
TEST_F(LoadAsyncSceneTest, ProgressTextFollowsTheLoad) {
    EXPECT_EQ(Shown(), "加载中 0%");
    LoadAt(0.29f);
    EXPECT_EQ(Shown(), "加载中 29%");  // 0.29 is kept a hair below, but 0.29 x 1000 is 290
    LoadAt(0.456f);
    EXPECT_EQ(Shown(), "加载中 45%");
    EXPECT_FLOAT_EQ(loader->progressValue, 0.456f);
    LoadAt(0.3f);
    EXPECT_EQ(Shown(), "加载中 45%");
    EXPECT_FLOAT_EQ(loader->LastProgress, 0.456f);
    LoadAt(0.899f);
    EXPECT_EQ(Shown(), "加载中 89%");
    EXPECT_EQ(loader->BlackStep, 0);
    LoadAt(0.9f);
    EXPECT_EQ(Shown(), "加载中 100%");
    EXPECT_FLOAT_EQ(loader->progressValue, 1);
    EXPECT_EQ(loader->BlackStep, 1);
}

TEST_F(LoadAsyncSceneTest, AFinishedLoadShowsAHundredAndStartsTheFade) {
    LoadAt(0.6f);
    EXPECT_EQ(Shown(), "加载中 60%");
    load->done = true;
    LoadAt(1);
    EXPECT_EQ(Shown(), "加载中 100%");
    EXPECT_EQ(loader->BlackStep, 1);
}

// Unchanged for 0.5 s, black over the next 0.5 s, black for as long as the main scene may not be
// seen, then clear over 0.5 s; then the loader is gone and nothing reaches it any more.
TEST_F(LoadAsyncSceneTest, FadeWaitsAtBlackForTheMainSceneThenRemovesTheLoader) {
    const engine::Handle<engine::Object> loaderObject(loader->gameObject());
    const engine::Handle<engine::Object> cameraObject(camera);
    LoadAt(0.9f);
    load->done = true;  // activated on the next frame
    world->Step(0.25);
    EXPECT_FLOAT_EQ(black->color.a, 0);
    world->Step(0.5);  // 0.75 s in
    EXPECT_FLOAT_EQ(black->color.a, 0.5f);
    EXPECT_TRUE(screen->activeSelf());
    world->Step(0.5);
    EXPECT_FLOAT_EQ(black->color.a, 1);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(cameraObject);
    world->Advance(5, 10);
    EXPECT_FLOAT_EQ(black->color.a, 1);
    EXPECT_EQ(loader->BlackStep, 1);

    LoadAsyncScene::LoadFinish = true;
    world->Step(0.1f);  // the fade-out starts
    EXPECT_EQ(loader->BlackStep, 2);
    world->Step(0.25);
    EXPECT_FLOAT_EQ(black->color.a, 0.5f);
    ASSERT_TRUE(loaderObject);
    world->Step(0.25);
    world->Step(0);
    EXPECT_FALSE(loaderObject);
    EXPECT_EQ(LoadAsyncScene::Active, nullptr);
}

}  // namespace
