#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "ProcessReset.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "ui/LookAtCamera.h"
#include "ui/LoopMapMove_Animation.h"
#include "ui/TowerEvent.h"
#include "ui/TrailRandomOffset.h"

namespace uitest {
namespace {

// The battlefield's small scene components on a manual clock.
class MapSceneComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    // An object made inactive, so that its components start once their fields are set.
    engine::Object* Held(const char* name, engine::Object* parent = nullptr) {
        engine::Object* o = world->CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    std::unique_ptr<engine::World> world;
};

// The group starts with its effects off; play shows them all, disable hides them all.
TEST_F(MapSceneComponentsTest, TowerEventSwitchesItsParticleEffectsTogether) {
    engine::Object* tower = Held("Tower");
    auto* group = tower->AddComponent<TowerEvent>();
    engine::Object* a = world->CreateObject("Flare_A", tower);
    engine::Object* b = world->CreateObject("Flare_B", tower);
    b->SetActive(false);
    group->particleEffects = {a->AddComponent<engine::ParticleEmitter>(),
                              b->AddComponent<engine::ParticleEmitter>()};
    tower->SetActive(true);
    world->Step(1.0 / 60);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    group->EffectPlay();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    group->EffectPlay();
    EXPECT_TRUE(a->activeSelf());
    group->EffectDisable();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// The first life draws an offset in [-3, 0] and slides back to x = 0 within 1/6 s; later lives
// show a new offset for one frame only, since the progress is kept.
TEST_F(MapSceneComponentsTest, TrailRandomOffsetSlidesOnceThenShowsLaterOffsetsForOneFrame) {
    engine::Random::InitState(7);
    engine::Object* trail = Held("Trail");
    trail->transform()->setLocalPosition({1.5f, 2, 3});
    auto* offset = trail->AddComponent<TrailRandomOffset>();
    trail->SetActive(true);
    EXPECT_EQ(offset->startPos, glm::vec3(1.5f, 2, 3));
    const glm::vec3 shown = trail->transform()->localPosition();
    EXPECT_LE(shown.x, 0);
    EXPECT_GE(shown.x, -3);
    EXPECT_EQ(shown.y, 2);
    EXPECT_EQ(shown.z, 3);

    // Frames of 1/60 s: x = lerp(1.5, 0, t) with t = 0, 0.1, 0.2, ... before each step's advance.
    const float expected[] = {1.5f, 1.35f, 1.2f, 1.05f};
    for (float x : expected) {
        world->Step(1.0 / 60);
        EXPECT_NEAR(trail->transform()->localPosition().x, x, 1e-4);
    }
    world->Advance(0.2, 60);
    EXPECT_FLOAT_EQ(trail->transform()->localPosition().x, 0);

    for (int life = 2; life <= 3; ++life) {
        trail->SetActive(false);
        trail->SetActive(true);
        const float x = trail->transform()->localPosition().x;
        EXPECT_LE(x, 0) << life;
        EXPECT_GE(x, -3) << life;
        world->Step(1.0 / 60);
        EXPECT_FLOAT_EQ(trail->transform()->localPosition().x, 0) << life;
    }
}

// BaseZ1 0, BaseZ2 20, speed 5: after 4 s the rear tile is moved onto the front one (both at 0),
// on the next frame the front one goes 20 ahead; and so on every 4 s.
TEST_F(MapSceneComponentsTest, LoopMapMoveSwapsTheTilesEveryFourSeconds) {
    engine::Object* root = Held("Backdrop");
    engine::Object* map1 = world->CreateObject("Map1", root);
    engine::Object* map2 = world->CreateObject("Map2", root);
    map1->transform()->setLocalPosition({0, 0, 0});
    map2->transform()->setLocalPosition({0, 0, 20});
    auto* loop = root->AddComponent<LoopMapMove_Animation>();
    loop->Map1 = map1;
    loop->Map2 = map2;
    root->SetActive(true);
    EXPECT_EQ(loop->BaseZ1, 0);
    EXPECT_EQ(loop->BaseZ2, 20);
    EXPECT_EQ(loop->NowMapObj.Get(), map2);
    EXPECT_EQ(loop->MoveSpeed, 5);

    const double dt = 0.25;  // 1.25 units a frame: 16 frames to 4 s
    auto z = [](engine::Object* o) { return o->transform()->localPosition().z; };
    for (int frame = 1; frame <= 15; ++frame) {
        world->Step(dt);
        ASSERT_GT(z(map2), 0) << frame;
    }
    for (int period = 1; period <= 3; ++period) {
        world->Step(dt);  // 4 s after the last swap
        EXPECT_NEAR(z(map2), 0, 1e-4) << period;
        EXPECT_NEAR(z(map1), 0, 1e-4) << period;
        EXPECT_EQ(loop->NowMapObj.Get(), map1) << period;
        world->Step(dt);
        EXPECT_NEAR(z(map1), -1.25f, 1e-4) << period;
        EXPECT_NEAR(z(map2), 18.75f, 1e-4) << period;
        EXPECT_EQ(loop->NowMapObj.Get(), map2) << period;
        EXPECT_EQ(map2->transform()->localPosition(), glm::vec3(0, 0, z(map2)));
        for (int frame = 0; frame < 14; ++frame) {
            world->Step(dt);
            ASSERT_GT(z(map2), 0) << period << " " << frame;
        }
    }
}

// The billboard is mirrored on its first frame and turns its forward axis to the main camera.
TEST_F(MapSceneComponentsTest, LookAtCameraFacesTheMainCameraMirrored) {
    engine::Object* cam = world->CreateObject("MainCamera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({0, 13, -9});
    engine::Object* board = world->CreateObject("Board");
    board->transform()->setPosition({3, 1, 10});
    board->AddComponent<LookAtCamera>();
    world->Step(1.0 / 60);
    EXPECT_EQ(board->transform()->localScale(), glm::vec3(-1, 1, 1));
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0, 13, -9) - glm::vec3(3, 1, 10));
    EXPECT_NEAR(glm::dot(board->transform()->forward(), toCamera), 1, 1e-4);
    cam->transform()->setPosition({-6, 2, 0});
    world->Step(1.0 / 60);
    const glm::vec3 moved = glm::normalize(glm::vec3(-6, 2, 0) - glm::vec3(3, 1, 10));
    EXPECT_NEAR(glm::dot(board->transform()->forward(), moved), 1, 1e-4);
}

// The harbour map's own pieces: its backdrop scrolls, its beacon blinks through its animation's
// events, and its sign turns to the camera.
TEST_F(MapSceneComponentsTest, TheHarbourMapsBackdropBeaconAndSignRun) {
    const std::vector<std::filesystem::path> savedRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
    engine::Object* cam = world->CreateObject("MainCamera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({0, 13, -9});
    engine::Object* map = engine::Instantiate("MapPrefab/Map/Harbour_Boss_01");
    engine::Resources::SetRoots(savedRoots);
    ASSERT_NE(map, nullptr);
    engine::Object* wavesA = map->FindChild("Backdrop/Waves_A");
    engine::Object* wavesB = map->FindChild("Backdrop/Waves_B");
    engine::Object* flare = map->FindChild("Beacon/Lamp/Flare");
    engine::Object* sign = map->FindChild("HarbourSign");
    ASSERT_TRUE(wavesA && wavesB && flare && sign);

    world->Step(0.05);
    EXPECT_FALSE(flare->activeSelf());  // off from the first frame
    world->Advance(0.45, 20);           // 0.5 s in: the blink is on
    EXPECT_TRUE(flare->activeSelf());
    EXPECT_NEAR(wavesA->transform()->localPosition().z, -2.5f, 1e-3);
    EXPECT_NEAR(wavesB->transform()->localPosition().z, 17.5f, 1e-3);
    world->Advance(1.0, 20);  // 1.5 s in: off again
    EXPECT_FALSE(flare->activeSelf());
    EXPECT_EQ(sign->transform()->localScale(), glm::vec3(-1, 1, 1));
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0, 13, -9) - sign->transform()->position());
    EXPECT_NEAR(glm::dot(sign->transform()->forward(), toCamera), 1, 1e-4);
}

}  // namespace
}  // namespace uitest
