#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProcessReset.h"
#include "TempFolder.h"
#include "battle/ChangeStageAnimation.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager_Alien_Crawler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "ui/ATShieldEffect.h"
#include "ui/MapEffect.h"

namespace uitest {
namespace {

constexpr const char* kRing = "MapPrefab/Other/MapEffect/DefenceRing";  // hides through its animation
constexpr const char* kPlain = "Test/MapEffect_Plain";                  // no animator
constexpr const char* kNoHide = "Test/MapEffect_NoHide";                // an animator without "Hide"

// Map effects taken from the pool: the shipped ring and two of the test's own templates.
class MapEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        own.Write("Test/MapEffect_Plain.json",
                  R"({ "name": "MapEffect_Plain", "components": [ { "type": "MapEffect" } ] })");
        own.Write("Test/MapEffect_NoHide.json", R"({ "name": "MapEffect_NoHide", "components": [
            { "type": "MapEffect" },
            { "type": "Animator", "defaultState": "Idle", "parameters": { "Show": "trigger" },
              "states": { "Idle": { "clip": { "length": 1, "loop": true } } } } ] })");
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({own.path(), LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        warnings = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning && line.find("MapEffect") != std::string_view::npos)
                said.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(warnings);
        world.reset();
        engine::Resources::SetRoots(savedRoots);
        testsupport::ResetProcessState();
    }
    MapEffect* Take(const char* path) {
        engine::Object* o = ObjectPool::LoadFromResources(path, true);
        return o ? o->GetComponent<MapEffect>() : nullptr;
    }
    static long Listed(const MapEffect* e) {
        return std::count(MapEffect::mapEffects.begin(), MapEffect::mapEffects.end(), e);
    }

    TempFolder own{"ld-map-effect"};
    std::vector<std::filesystem::path> savedRoots;
    std::unique_ptr<engine::World> world;
    int warnings = 0;
    std::vector<std::string> said;
};

TEST_F(MapEffectTest, EachActivationIsListedOnceUntilItGoesBackToThePool) {
    MapEffect* a = Take(kPlain);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Listed(a), 1);
    a->PutIntoPool();
    EXPECT_EQ(Listed(a), 0);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Reused, it is listed again, once.
    MapEffect* again = Take(kPlain);
    EXPECT_EQ(again, a);
    EXPECT_EQ(Listed(a), 1);
    EXPECT_EQ(MapEffect::mapEffects.size(), 1u);
}

// Without an animator Hide hands the effect back at once; an inactive one is left alone, so a
// second Hide does nothing.
TEST_F(MapEffectTest, HideWithoutAnAnimatorReturnsAtOnceAndTwiceDoesNothingMore) {
    MapEffect* a = Take(kPlain);
    MapEffect* b = Take(kPlain);
    a->Hide();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Listed(a), 0);
    const uint32_t turns = ObjectPool::Turn(a->gameObject());
    a->Hide();
    EXPECT_EQ(ObjectPool::Turn(a->gameObject()), turns);  // not handed back twice
    EXPECT_EQ(MapEffect::mapEffects, std::vector<MapEffect*>{b});
    EXPECT_TRUE(said.empty());
}

// With its animator the effect plays its hide animation and stays listed until the animation's
// end hands it back.
TEST_F(MapEffectTest, HideWithAnAnimatorPlaysTheHideAnimationWhichReturnsIt) {
    MapEffect* ring = Take(kRing);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->animator);
    world->Advance(0.5, 60);
    ring->Hide();
    world->Step(1.0 / 60);
    EXPECT_TRUE(ring->animator->IsInState("Hide"));
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    EXPECT_EQ(Listed(ring), 1);
    world->Advance(0.4, 60);
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    EXPECT_EQ(Listed(ring), 0);
    // Shown again from the pool, it plays from its start and can leave again.
    EXPECT_EQ(Take(kRing), ring);
    world->Step(1.0 / 60);
    EXPECT_FALSE(ring->animator->IsInState("Hide"));
    EXPECT_EQ(Listed(ring), 1);
}

// An animator without the hide trigger would keep the effect for good: the template is said once,
// and each such effect goes back at once.
TEST_F(MapEffectTest, AnAnimatorWithoutItsHideTriggerIsSaidOnceAndTheEffectReturns) {
    MapEffect* a = Take(kNoHide);
    MapEffect* b = Take(kNoHide);
    ASSERT_TRUE(a && b && a->animator);
    a->Hide();
    b->Hide();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(MapEffect::mapEffects.empty());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(kNoHide), std::string::npos) << said[0];
}

// The stage change returns every listed effect, the newest first, whether or not it has a hide
// animation; an effect destroyed meanwhile has left the list.
TEST_F(MapEffectTest, ClearMapEffectsReturnsEveryListedEffectNewestFirst) {
    MapEffect* first = Take(kPlain);
    MapEffect* ring = Take(kRing);
    MapEffect* gone = Take(kPlain);
    MapEffect* last = Take(kPlain);
    world->DestroyImmediate(gone->gameObject());
    ASSERT_EQ(MapEffect::mapEffects, (std::vector<MapEffect*>{first, ring, last}));
    MapEffect::ClearMapEffects();
    EXPECT_TRUE(MapEffect::mapEffects.empty());
    for (MapEffect* e : {first, ring, last}) EXPECT_FALSE(e->gameObject()->activeSelf());
    // The pool hands out the latest return first: the oldest effect went back last.
    EXPECT_EQ(Take(kPlain), first);
    EXPECT_EQ(Take(kPlain), last);
}

// The stage-change fade returns the map effects at its black moment, not before.
TEST_F(MapEffectTest, TheFadeReturnsTheMapEffectsWhenTheScreenIsFullyBlack) {
    MapEffect* plain = Take(kPlain);
    MapEffect* ring = Take(kRing);
    engine::Object* fade = world->CreateObject("Fade");
    fade->SetActive(false);
    fade->AddComponent<ChangeStageAnimation>();
    fade->SetActive(true);
    world->Advance(ChangeStageAnimation::BlackReadyTime - 0.05, 60);
    EXPECT_EQ(MapEffect::mapEffects.size(), 2u);
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    world->Advance(0.1, 60);
    EXPECT_TRUE(MapEffect::mapEffects.empty());
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_FALSE(ring->gameObject()->activeSelf());
}

// The crawler's phase effect leaves through its map effect's hide animation.
TEST_F(MapEffectTest, TheCrawlersPhaseEffectLeavesThroughItsHideAnimation) {
    engine::Object* body = world->CreateObject("Crawler");
    auto* crawler = body->AddComponent<EnemyAImanager_Alien_Crawler>();
    crawler->EffectPrefabPath = kRing;
    MapEffect* ring = Take(kRing);
    crawler->EffectObj = ring->gameObject();
    crawler->DefenceFlag = true;
    crawler->DefenceStateOver();
    world->Step(1.0 / 60);
    EXPECT_TRUE(ring->animator->IsInState("Hide"));
    EXPECT_FALSE(crawler->EffectObj);
    world->Advance(0.4, 60);
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    EXPECT_TRUE(MapEffect::mapEffects.empty());
}

// The force field's shield stops emitting on its object and its shown children; what is out
// lives its time, hidden children keep their switch.
TEST_F(MapEffectTest, TheShieldStopsEmittingWhatShowsAndLetsItsParticlesLive) {
    engine::Object* shieldObj = world->CreateObject("ShieldEffect");
    auto* shield = shieldObj->AddComponent<ATShieldEffect>();
    auto* own = shieldObj->AddComponent<engine::ParticleEmitter>();
    auto* child = world->CreateObject("Sparks", shieldObj)->AddComponent<engine::ParticleEmitter>();
    engine::Object* hidden = world->CreateObject("Hidden", shieldObj);
    auto* hiddenFx = hidden->AddComponent<engine::ParticleEmitter>();
    hidden->SetActive(false);
    world->Advance(0.3, 60);
    ASSERT_GT(own->particleCount(), 0);
    shield->Hide();
    EXPECT_FALSE(own->emitting);
    EXPECT_FALSE(child->emitting);
    EXPECT_TRUE(hiddenFx->emitting);
    const int out = own->particleCount();
    EXPECT_GT(out, 0);
    world->Step(1.0 / 60);
    EXPECT_GT(own->particleCount(), 0);
    EXPECT_LE(own->particleCount(), out);
    shield->Hide();  // again: nothing more to switch
    EXPECT_FALSE(own->emitting);
}

}  // namespace
}  // namespace uitest
