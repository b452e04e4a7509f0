/*
 * Checks how the scene's light takes on each map's lighting and how dimming scales it. The fixture
 * builds a small world by hand and runs one frame, in which the light component records the
 * ambient and directional intensities as its bases. The tests then call static functions that act
 * on the component `MapLight::Active` points to, and read the results from the light, the
 * post-processing profile and the ambient setting. Ambient intensity, the active light and the
 * player profile are shared by the whole process, so teardown has to reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "profile/PlayerDataSave.h"
#include "ui/MapLight.h"

namespace uitest {
namespace {

// The main scene's light object with its light and the battle camera's post-processing, two
// profiles to choose from, and a loaded player profile.
class MapLightTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // Set before the first frame, since this value and the light's 1.3 become the bases the
        // tests expect.
        engine::RenderSettings::setAmbientIntensity(0.9f);
        engine::Object* lightObj = world->CreateObject("Directional Light");
        light = lightObj->AddComponent<engine::Light>();
        light->intensity = 1.3f;
        map = lightObj->AddComponent<MapLight>();
        map->DirLight = light;
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->AddComponent<engine::Camera>();
        post = cam->AddComponent<engine::PostProcessing>();
        map->postProcessingBehaviour = post;
        // Two profiles make 0 and 1 the valid indexes, so -1 and 2 lie just outside the list.
        // Starting on profile 0 makes a switch to 1 visible.
        for (const char* name : {"Street", "Night"}) {
            map->profiles.push_back(std::make_shared<engine::PostProcessingProfile>());
            map->profiles.back()->name = name;
        }
        post->profile = map->profiles[0];
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        // Runs last, once the light, camera and profiles are wired, because the bases are read
        // during this frame.
        world->Step(1.0 / 60);
    }
    void TearDown() override {
        world.reset();
        PlayerDataSave::ResetStatics();
        // Ambient intensity outlives the world, so without this line the next test would inherit
        // whatever this one set.
        engine::RenderSettings::setAmbientIntensity(0.35f);
    }

    std::unique_ptr<engine::World> world;
    // The world owns these objects; the pointers dangle once TearDown resets it.
    engine::Light* light = nullptr;
    MapLight* map = nullptr;
    engine::PostProcessing* post = nullptr;
};

TEST_F(MapLightTest, TakesItsBasesFromTheSceneOnItsFirstFrame) {
    EXPECT_EQ(MapLight::Active, map);
    EXPECT_FLOAT_EQ(map->GlobalLightBase, 0.9f);
    EXPECT_FLOAT_EQ(map->DirLightIntensityBase, 1.3f);
}

TEST_F(MapLightTest, AntiAliasingIsOffExactlyInLowPerformanceMode) {
    PlayerDataSave::Save->EnableLowMode = true;
    MapLight::SetAntialiasing();
    EXPECT_FALSE(post->profile->antialiasing);
    PlayerDataSave::Save->EnableLowMode = false;
    MapLight::SetAntialiasing();
    EXPECT_TRUE(post->profile->antialiasing);

    // Without a player profile nothing changes.
    PlayerDataSave::Save->EnableLowMode = true;
    // Low mode is on at this point, so a call that still applied the rule would turn anti-aliasing
    // off and fail the check below.
    PlayerDataSave::ResetStatics();
    MapLight::SetAntialiasing();
    EXPECT_TRUE(post->profile->antialiasing);
}

TEST_F(MapLightTest, AMapSetsTheLightAndTakesItsProfileWithTheAntiAliasingRule) {
    PlayerDataSave::Save->EnableLowMode = true;
    // The four numbers differ, so a mix-up between ambient, light intensity, shadow strength and
    // profile index would show.
    MapLight::SetLightColor({1, 0.9098039f, 0.77254903f, 1}, 1.2f, 1.11f, 0.6f, 1);
    EXPECT_EQ(light->color, glm::vec4(1, 0.9098039f, 0.77254903f, 1));
    EXPECT_FLOAT_EQ(light->intensity, 1.11f);
    EXPECT_FLOAT_EQ(light->shadowStrength, 0.6f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.2f);
    EXPECT_FLOAT_EQ(map->GlobalLightBase, 1.2f);
    EXPECT_FLOAT_EQ(map->DirLightIntensityBase, 1.11f);
    EXPECT_EQ(post->profile, map->profiles[1]);
    EXPECT_FALSE(map->profiles[1]->antialiasing);
    EXPECT_TRUE(post->enabled());
}

TEST_F(MapLightTest, AProfileIndexOutsideTheListKeepsTheProfile) {
    PlayerDataSave::Save->EnableLowMode = true;
    for (int index : {-1, 2}) {
        MapLight::SetLightColor({1, 1, 1, 1}, 0.5f, 0.8f, 0.3f, index);
        EXPECT_EQ(post->profile, map->profiles[0]) << index;
        EXPECT_TRUE(map->profiles[0]->antialiasing) << index;  // the rule runs with a new profile only
        EXPECT_FLOAT_EQ(light->intensity, 0.8f) << index;
    }
}

// While dimmed, the factors scale the bases; a map set meanwhile gives new bases to scale.
TEST_F(MapLightTest, DimmingScalesTheCurrentBases) {
    map->GlobalLightFix = 0.5f;
    map->LightFix = 0.25f;
    world->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.9f);  // not while ChangeFlag is off
    map->ChangeFlag = true;
    world->Step(1.0 / 60);
    // 0.9 * 0.5 = 0.45, and the light gives 1.3 * 0.25 = 0.325.
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.45f);
    EXPECT_FLOAT_EQ(light->intensity, 0.325f);
    MapLight::SetLightColor({1, 1, 1, 1}, 2.f, 2.f, 0.6f, -1);
    // The factors are applied per frame, so the new bases need a step: 2 * 0.5 = 1 and 2 * 0.25 =
    // 0.5.
    world->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.f);
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
}

// A light object without its dimming animator says so once, and still lights each map.
TEST_F(MapLightTest, ALightWithoutItsAnimatorSaysSoOnceAndStillLightsTheMaps) {
    std::vector<std::string> said;
    const int id = engine::Log::Subscribe([&said](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("MapLight") != std::string_view::npos)
            said.emplace_back(line);
    });
    engine::Object* bare = world->CreateObject("Bare Light");
    // Kept inactive while it is assembled, so that the component wakes with its light already
    // assigned.
    bare->SetActive(false);
    auto* other = bare->AddComponent<MapLight>();
    other->DirLight = bare->AddComponent<engine::Light>();
    bare->SetActive(true);
    // Half a second spans many frames, so a warning repeated each frame would be counted more than
    // once.
    world->Advance(0.5, 60);
    // Must come before the assertion, which can leave the test early while the callback still
    // refers to the local `said`.
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Bare Light"), std::string::npos) << said[0];
    // The light activated last becomes the active one, so the call below reaches it and not the
    // fixture's light.
    EXPECT_EQ(MapLight::Active, other);
    MapLight::SetLightColor({0.5f, 0.5f, 1, 1}, 0.3f, 0.7f, 0.2f, -1);
    EXPECT_FLOAT_EQ(other->DirLight->intensity, 0.7f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.3f);
}

}  // namespace
}  // namespace uitest
