#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProcessReset.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "profile/PlayerDataSave.h"
#include "ui/MapLight.h"
#include "ui/MapPrefabInfo.h"

namespace uitest {
namespace {

// The shipped light object wired to a battle camera's post-processing as the main scene wires it,
// its first frame run, and a loaded player profile.
class MapPrefabInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        auto tmpl = engine::Resources::LoadTemplate("MapPrefab/Other/MapLight");
        ASSERT_TRUE(tmpl);
        engine::Object* lightObj = engine::Instantiate(*world, *tmpl);
        light = lightObj->GetComponent<engine::Light>();
        map = lightObj->GetComponent<MapLight>();
        dimmer = lightObj->GetComponent<engine::Animator>();
        ASSERT_TRUE(light && map && dimmer);
        ASSERT_EQ(map->profiles.size(), 2u);
        engine::Object* cam = world->CreateObject("BattleCamera");
        cam->AddComponent<engine::Camera>();
        post = cam->AddComponent<engine::PostProcessing>();
        post->profile = map->profiles[0];
        map->DirLight = light;
        map->postProcessingBehaviour = post;
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        mapRoot = world->CreateObject("MapRoot");
        world->Step(1.0 / 60);
        ASSERT_EQ(MapLight::Active, map);
    }
    void TearDown() override {
        world.reset();
        engine::Resources::SetRoots(savedRoots);
        testsupport::ResetProcessState();
    }
    // A map object as a template carries it, activated under the map root.
    engine::Object* Map(glm::vec4 color, float GI, float LI, float LS, int profile) {
        engine::Object* o = world->CreateObject("Map", mapRoot);
        o->SetActive(false);
        auto* info = o->AddComponent<MapPrefabInfo>();
        info->MainLightColor = color;
        info->GlobalLightIntensity = GI;
        info->MainLightIntensity = LI;
        info->MainLightShadowIntensity = LS;
        info->ProfileIndex = profile;
        o->SetActive(true);
        return o;
    }
    void Frames(double seconds) { world->Advance(seconds, 60); }

    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<engine::World> world;
    engine::Light* light = nullptr;
    MapLight* map = nullptr;
    engine::Animator* dimmer = nullptr;
    engine::PostProcessing* post = nullptr;
    engine::Object* mapRoot = nullptr;
};

TEST_F(MapPrefabInfoTest, EachActivationAppliesTheMapsLightAndProfile) {
    engine::Object* dusk = Map({1, 0.8f, 0.66f, 1}, 0.34f, 0.95f, 0.55f, 1);
    EXPECT_EQ(light->color, glm::vec4(1, 0.8f, 0.66f, 1));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.34f);
    EXPECT_FLOAT_EQ(light->intensity, 0.95f);
    EXPECT_FLOAT_EQ(light->shadowStrength, 0.55f);
    EXPECT_EQ(post->profile, map->profiles[1]);
    EXPECT_TRUE(post->enabled());
    Frames(0.5);  // the light's bright state keeps the map's own values
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.34f);
    EXPECT_FLOAT_EQ(light->intensity, 0.95f);

    // Another map, then the first one shown again: its values come back.
    dusk->SetActive(false);
    Map({0.9f, 0.9f, 1, 1}, 0.5f, 1.2f, 0.4f, 0);
    EXPECT_EQ(post->profile, map->profiles[0]);
    dusk->SetActive(true);
    EXPECT_EQ(light->color, glm::vec4(1, 0.8f, 0.66f, 1));
    EXPECT_FLOAT_EQ(light->intensity, 0.95f);
    EXPECT_EQ(post->profile, map->profiles[1]);
}

TEST_F(MapPrefabInfoTest, AMapWithProfileIndexMinusOneKeepsThePreviousMapsProfile) {
    Map({1, 1, 1, 1}, 0.4f, 1.f, 0.6f, 1);
    ASSERT_EQ(post->profile, map->profiles[1]);
    for (int index : {-1, 2, 7}) {
        Map({0.5f, 0.6f, 0.7f, 1}, 0.3f, 0.9f, 0.8f, index);
        EXPECT_EQ(post->profile, map->profiles[1]) << index;
        EXPECT_EQ(light->color, glm::vec4(0.5f, 0.6f, 0.7f, 1)) << index;
        EXPECT_FLOAT_EQ(light->shadowStrength, 0.8f) << index;
    }
}

// Low-performance mode switched on turns the current profile's anti-aliasing off at once; a map
// changed afterwards applies the same rule to the profile it brings, and switched off the rule
// turns it on again.
TEST_F(MapPrefabInfoTest, LowPerformanceModeHoldsForTheProfilesOfLaterMaps) {
    Map({1, 1, 1, 1}, 0.4f, 1.f, 0.6f, 0);
    PlayerDataSave::Save->EnableLowMode = true;
    MapLight::SetAntialiasing();
    EXPECT_FALSE(map->profiles[0]->antialiasing);
    EXPECT_TRUE(map->profiles[1]->antialiasing);
    Map({1, 1, 1, 1}, 0.4f, 1.f, 0.6f, 1);
    EXPECT_FALSE(map->profiles[1]->antialiasing);
    EXPECT_EQ(engine::PostProcessing::SamplesFor(*post->gameObject()->GetComponent<engine::Camera>()), 1);
    PlayerDataSave::Save->EnableLowMode = false;
    Map({1, 1, 1, 1}, 0.4f, 1.f, 0.6f, 0);
    EXPECT_TRUE(map->profiles[0]->antialiasing);
}

// The aimed air strike dims the map through the light's own animation: the factors and their
// switch are animated, a map set during the dimming gives new bases that the factors scale, and
// the bright state brings the bases back exactly.
TEST_F(MapPrefabInfoTest, TheDimmingScalesTheBasesOfAMapSetDuringIt) {
    Map({1, 1, 1, 1}, 0.4f, 1.f, 0.6f, 0);
    Frames(0.5);
    EXPECT_FALSE(map->ChangeFlag);
    dimmer->SetBool("Dark", true);
    dimmer->SetTrigger("Change");
    Frames(0.5);
    ASSERT_TRUE(dimmer->IsInState("Dark"));
    EXPECT_TRUE(map->ChangeFlag);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.4f * 0.45f);
    EXPECT_FLOAT_EQ(light->intensity, 1.f * 0.35f);

    Map({1, 1, 1, 1}, 0.6f, 1.2f, 0.6f, -1);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.6f);  // until the next frame
    Frames(1.0 / 60);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.6f * 0.45f);
    EXPECT_FLOAT_EQ(light->intensity, 1.2f * 0.35f);

    dimmer->SetBool("Dark", false);
    dimmer->SetTrigger("Change");
    Frames(0.15);  // half-way back
    EXPECT_GT(engine::RenderSettings::ambientIntensity(), 0.6f * 0.45f);
    EXPECT_LT(engine::RenderSettings::ambientIntensity(), 0.6f);
    Frames(0.5);
    ASSERT_TRUE(dimmer->IsInState("Bright"));
    EXPECT_FALSE(map->ChangeFlag);
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.6f);
    EXPECT_FLOAT_EQ(light->intensity, 1.2f);
}

// Every shipped map brings its lighting with a profile the light offers, or keeps the previous one.
TEST_F(MapPrefabInfoTest, EveryShippedMapCarriesItsLighting) {
    int maps = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LD_CONTENT_DIR) + "/MapPrefab/Map")) {
        const std::string path = "MapPrefab/Map/" + entry.path().stem().string();
        engine::Object* o = engine::Instantiate(path, mapRoot);
        ASSERT_NE(o, nullptr) << path;
        const MapPrefabInfo* info = o->GetComponent<MapPrefabInfo>();
        ASSERT_NE(info, nullptr) << path;
        EXPECT_LT(info->ProfileIndex, int(map->profiles.size())) << path;
        EXPECT_GE(info->ProfileIndex, -1) << path;
        EXPECT_GT(info->GlobalLightIntensity, 0) << path;
        EXPECT_GT(info->MainLightIntensity, 0) << path;
        EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), info->GlobalLightIntensity) << path;
        world->DestroyImmediate(o);
        ++maps;
    }
    EXPECT_GE(maps, 9);
}

}  // namespace
}  // namespace uitest
