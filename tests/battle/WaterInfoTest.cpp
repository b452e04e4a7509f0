#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "battle/MapEditor.h"
#include "battle/ObstacleInfo.h"
#include "battle/WaterInfo.h"
#include "data/ObjectPool.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"

namespace {

// The shipped splash templates and maps over a pool, with the sounds recorded.
class WaterInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        mapRoot = world->CreateObject("MapRoot");
    }
    void TearDown() override {
        world.reset();
        engine::Resources::SetRoots(savedRoots);
        testsupport::ResetProcessState();
    }
    // A water object at height y, as a map template carries it.
    engine::Object* Water(float y) {
        engine::Object* o = world->CreateObject("Water", mapRoot);
        o->SetActive(false);
        o->transform()->setPosition({0, y, 20});
        o->AddComponent<WaterInfo>();
        o->SetActive(true);
        return o;
    }
    std::vector<Global::SoundRequest> Sounds(const std::string& name) const {
        std::vector<Global::SoundRequest> out;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == "PlaySFX" && r.name == name) out.push_back(r);
        return out;
    }
    // The shown splash of a template: taken ones stand at the scene root, idle ones under the pool.
    engine::Object* Live(const std::string& path) const {
        const std::string name = path.substr(path.rfind('/') + 1);
        for (const auto& r : world->roots())
            if (r->name() == name && r->activeSelf()) return r.get();
        return nullptr;
    }

    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<engine::World> world;
    engine::Object* mapRoot = nullptr;
};

TEST_F(WaterInfoTest, EachWaterObjectsActivationSetsTheSurfaceAndADryMapKeepsIt) {
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -5);
    engine::Object* wet = Water(-1);
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -1);
    // The wet map goes, a dry one comes: bodies still splash at -1.
    world->Destroy(wet);
    world->Step(1.0 / 60);
    ASSERT_NE(engine::Instantiate("MapPrefab/Map/Street_01", mapRoot), nullptr);
    world->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -1);
    WaterInfo::ShowBigSplash({1, 0.5f, 22});
    engine::Object* pillar = Live("MapPrefab/Other/WaterPillarBlast");
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->transform()->position(), glm::vec3(1, -1, 22));

    // Shown again, a water object sets its height again.
    Water(-0.25f);
    EXPECT_FLOAT_EQ(WaterInfo::WaterY, -0.25f);
}

// Before any water object there is no water: bodies that fall on are counted, but nothing
// splashes and nothing sounds.
TEST_F(WaterInfoTest, BeforeAnyWaterNothingSplashes) {
    ASSERT_FALSE(WaterInfo::HasWater);
    WaterInfo::ShowBigSplash({0, -6, 20});
    WaterInfo::ShowSmallSplash({0, -6, 20});
    EXPECT_EQ(WaterInfo::BigSplashes, 1);
    EXPECT_EQ(Live("MapPrefab/Other/WaterPillarBlast"), nullptr);
    EXPECT_EQ(Live("MapPrefab/Other/WaterPillarBlastSmall"), nullptr);
    EXPECT_TRUE(Sounds("Splash_Big").empty());
    EXPECT_TRUE(Sounds("Splash_Small").empty());
    Water(-1);
    EXPECT_TRUE(WaterInfo::HasWater);
    WaterInfo::ShowSmallSplash({0, -6, 20});
    EXPECT_NE(Live("MapPrefab/Other/WaterPillarBlastSmall"), nullptr);
    EXPECT_EQ(Sounds("Splash_Small").size(), 1u);
}

// Both splashes stand at the surface under the point, upright at unit scale (a reused one too),
// with their sound at the volume for the point's depth.
TEST_F(WaterInfoTest, SplashesStandAtTheSurfaceWithTheirSoundByDepth) {
    struct Case {
        bool big;
        const char* path;
        const char* sound;
        glm::vec3 at;
        float volume;  // 1 - 0.6 (clamp(z, 4, 40) - 4) / 36
    };
    const Case cases[] = {
        {true, "MapPrefab/Other/WaterPillarBlast", "Splash_Big", {2, 3, 22}, 0.7f},
        {false, "MapPrefab/Other/WaterPillarBlastSmall", "Splash_Small", {-3, -2, 2}, 1.f},
        {true, "MapPrefab/Other/WaterPillarBlast", "Splash_Big", {0, 0, 50}, 0.4f},
    };
    Water(-0.5f);
    for (const Case& c : cases) {
        GlobalTestAccess::ClearSoundRequests();
        const int big = WaterInfo::BigSplashes;
        if (engine::Object* old = Live(c.path)) {  // a returned splash comes back turned and scaled
            old->transform()->setEulerAngles({30, 40, 0});
            old->transform()->setLocalScale({2, 2, 2});
            ObjectPool::PutIntoPool(old);
        }
        if (c.big)
            WaterInfo::ShowBigSplash(c.at);
        else
            WaterInfo::ShowSmallSplash(c.at);
        engine::Object* fx = Live(c.path);
        ASSERT_NE(fx, nullptr) << c.path;
        EXPECT_EQ(fx->transform()->position(), glm::vec3(c.at.x, -0.5f, c.at.z)) << c.path;
        EXPECT_EQ(fx->transform()->rotation(), glm::quat(1, 0, 0, 0)) << c.path;
        EXPECT_EQ(fx->transform()->localScale(), glm::vec3(1)) << c.path;
        const auto played = Sounds(c.sound);
        ASSERT_EQ(played.size(), 1u) << c.sound;
        EXPECT_TRUE(played[0].isBattleSfx);
        EXPECT_FALSE(played[0].loop);
        EXPECT_NEAR(played[0].volume, c.volume, 1e-5) << c.sound;
        EXPECT_EQ(WaterInfo::BigSplashes - big, c.big ? 1 : 0);
    }
    // The pillars go back to the pool after their time.
    world->Advance(2, 60);
    EXPECT_EQ(Live("MapPrefab/Other/WaterPillarBlast"), nullptr);
    EXPECT_EQ(Live("MapPrefab/Other/WaterPillarBlastSmall"), nullptr);
}

// A map template's obstacles stand on their root cells every frame while snapping is on.
class MapEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Object* map = world->CreateObject("Map");
        map->transform()->setPosition({0, 0, 100});  // the snap is local to the map
        obsRoot = world->CreateObject("Obstacles", map);
        editor = map->AddComponent<MapEditor>();
        editor->ObsRoot = obsRoot;
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    ObstacleInfo* Footprint(int x, int y, bool place, engine::Object* parent = nullptr) {
        engine::Object* o = world->CreateObject("Obstacle", parent ? parent : obsRoot);
        o->SetActive(false);
        auto* info = o->AddComponent<ObstacleInfo>();
        info->RootVector2 = {x, y};
        info->InitPosFlag = place;
        o->transform()->setLocalPosition({0.5f, 0.5f, 0.5f});
        return info;
    }

    std::unique_ptr<engine::World> world;
    engine::Object* obsRoot = nullptr;
    MapEditor* editor = nullptr;
};

TEST_F(MapEditorTest, SnapsEachPlacingFootprintToItsRootCellEveryFrame) {
    struct Case {
        int x, y;
        glm::vec3 local;  // (2x - 4, 0, 2y + 5)
    };
    const Case cases[] = {{0, 0, {-4, 0, 5}}, {4, 15, {4, 0, 35}}, {2, 7, {0, 0, 19}}, {1, 19, {-2, 0, 43}}};
    std::vector<ObstacleInfo*> placed;
    for (const Case& c : cases) placed.push_back(Footprint(c.x, c.y, true));
    ObstacleInfo* fixed = Footprint(3, 3, false);
    ObstacleInfo* nested = Footprint(2, 2, true, placed[0]->gameObject());  // deeper children too
    world->Step(1.0 / 60);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->transform()->localPosition(), cases[i].local) << i;
    EXPECT_EQ(fixed->transform()->localPosition(), glm::vec3(0.5f));
    EXPECT_EQ(nested->transform()->localPosition(), glm::vec3(0, 0, 9));

    // Dragged off its cell, it is back on the next frame; with snapping off it stays.
    placed[2]->transform()->setLocalPosition({7, 1, 7});
    world->Step(1.0 / 60);
    EXPECT_EQ(placed[2]->transform()->localPosition(), glm::vec3(0, 0, 19));
    editor->SetPos = false;
    placed[2]->transform()->setLocalPosition({7, 1, 7});
    world->Step(1.0 / 60);
    EXPECT_EQ(placed[2]->transform()->localPosition(), glm::vec3(7, 1, 7));
}

}  // namespace
