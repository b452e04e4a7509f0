// The lightning visuals: the emitter's beam (open, width cycles, delayed fade, frozen end) and one
// chain hop (growth, impact, hold, fade, back to the pool).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/Resources.h"
#include "projectiles/Lightning.h"
#include "projectiles/Lightning_Chain.h"
#include "ui/BattleCameraShake.h"
#include "ui/HideOnTime.h"

namespace {

// Frames of 1/64 s, so that every time below is exact in binary.
constexpr double kFrame = 1.0 / 64;

class LightningLineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::setMaximumDeltaTime(1); }

    // A beam as its template builds it: the line on "Beam", particles at both ends. Built inactive
    // so that its activation finds the parts.
    Lightning* MakeBeam() {
        engine::Object* root = world.CreateObject("Muzzle_Lightning");
        root->SetActive(false);
        engine::Object* b = world.CreateObject("Beam", root);
        lineOf = b->AddComponent<engine::LineRenderer>();
        engine::Object* s = world.CreateObject("BeamStart", root);
        startParticles = s->AddComponent<engine::ParticleEmitter>();
        engine::Object* e = world.CreateObject("BeamEnd", root);
        endParticles = e->AddComponent<engine::ParticleEmitter>();
        auto* l = root->AddComponent<Lightning>();
        l->beam = b;
        l->beamStart = s;
        l->beamEnd = e;
        root->SetActive(true);
        muzzle = world.CreateObject("MuzzlePoint");
        l->StartObj = muzzle;
        return l;
    }
    // The weapon's press: widths 4 and 8, a sustain cycle of 0.45 s, the beam restarted on `end`.
    void Press(Lightning* l, engine::Object* end) {
        l->ResetLightning();
        l->beamWidthDeafult = 4;
        l->beamWidthMax = 8;
        l->sustainTimeMax = 0.45f;
        l->ResetLightning();
        l->Step = 0;
        l->isActive = true;
        l->EndObj = end;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    EnemyController* Enemy(glm::vec3 aim) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        auto* e = o->AddComponent<EnemyController>();
        e->AimPoint = world.CreateObject("Aim", o);
        e->AimPoint->transform()->setPosition(aim);
        return e;
    }

    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::LineRenderer* lineOf = nullptr;
    engine::ParticleEmitter* startParticles = nullptr;
    engine::ParticleEmitter* endParticles = nullptr;
    engine::Object* muzzle = nullptr;
};

// With a 0.45 s cycle and 0.15 s to open and to close, the width rises from 4 to 8 over the first
// 0.15 s of each cycle, holds to 0.30 s and falls back over the last 0.15 s. The first frame after
// the press opens the beam; the cycle runs from the next one (k frames into it, e = k / 64 s).
TEST_F(LightningLineFixture, TheWidthCyclesFromFourToEight) {
    Lightning* l = MakeBeam();
    engine::Object* end = world.CreateObject("End");
    end->transform()->setPosition({0, 0, 10});
    Press(l, end);
    Frames(1);
    EXPECT_EQ(l->Step, 1);
    struct Point {
        int k;
        float width;
    };
    const Point points[] = {
        {4, 4 + 4 * (0.0625f / 0.15f)},    // opening
        {9, 4 + 4 * (0.140625f / 0.15f)},  //
        {10, 8},                           // held from 0.15 s
        {19, 8},                           // to 0.30 s
        {20, 4 + 4 * (0.1375f / 0.15f)},   // closing: 0.1375 s left of the cycle
        {28, 4 + 4 * (0.0125f / 0.15f)},   //
        {29, 4},                           // a new cycle
        {33, 4 + 4 * (0.0625f / 0.15f)},   // opening again
    };
    int done = 0;
    for (const Point& p : points) {
        Frames(p.k - done);
        done = p.k;
        EXPECT_EQ(l->Step, 1) << p.k;
        EXPECT_NEAR(l->beamWidth, p.width, 1e-4) << p.k;
        EXPECT_NEAR(lineOf->widthMultiplier, p.width, 1e-4) << p.k;
    }
}

// The weapon stops (isActive off, Step 0): the beam holds 0.05 s, then fades once over 0.3 s,
// widening towards 8 while its colour fades, and ends off. Holding the stop condition frame after
// frame must not restart the fade.
TEST_F(LightningLineFixture, AStoppedBeamFadesOnce0_05SecondsLater) {
    Lightning* l = MakeBeam();
    engine::Object* end = world.CreateObject("End");
    end->transform()->setPosition({0, 0, 10});
    Press(l, end);
    Frames(5);
    l->isActive = false;
    l->Step = 0;
    double t = 0;
    double fadeStart = -1, offAt = -1;
    float lastHide = 1e9f;
    bool restarted = false;
    while (t < 1 && offAt < 0) {
        Frames(1);
        t += kFrame;
        if (l->Step == 2) {
            if (fadeStart < 0) fadeStart = t;
            restarted = restarted || l->HideTime > lastHide;
            lastHide = l->HideTime;
            if (l->HideTime < l->HideTimeMax - 1e-6f) {  // fading frames
                const float a = l->HideTime / l->HideTimeMax;
                EXPECT_NEAR(lineOf->startColor.a, a, 1e-5);
                EXPECT_NEAR(l->beamWidth, 8 - 4 * a, 1e-4);
            }
        } else if (fadeStart < 0) {
            EXPECT_EQ(l->Step, 0) << t;
        }
        if (l->Step == 3) offAt = t;
    }
    EXPECT_GE(fadeStart, 0.05 - 1e-9);
    EXPECT_LE(fadeStart, 0.05 + 3 * kFrame);
    EXPECT_FALSE(restarted);
    ASSERT_GT(offAt, 0);
    EXPECT_GE(offAt - fadeStart, 0.3 - kFrame);
    EXPECT_LE(offAt - fadeStart, 0.3 + 2 * kFrame);
    Frames(1);
    EXPECT_FALSE(l->isActive);
    EXPECT_EQ(l->Step, 3);
    EXPECT_EQ(lineOf->widthMultiplier, l->beamWidth);
}

// A restart with nothing to end on fades at once, the end particles clear.
TEST_F(LightningLineFixture, WithoutAnEndObjectTheFadeStartsAtOnce) {
    Lightning* l = MakeBeam();
    Press(l, nullptr);
    Frames(1);
    EXPECT_EQ(l->Step, 2);
    EXPECT_NEAR(l->HideTime, l->HideTimeMax, 1e-6);
    EXPECT_EQ(endParticles->startColor.a, 0);
    EXPECT_EQ(startParticles->startColor, l->color);
}

// The end point: an enemy's aim point, or the stored hit point on an obstacle, moved by
// (0, 0.9, -1.2). The texture repeats every 3 units of the line's length and scrolls 4 units a
// second. When the end object is dropped the end stays where it was.
TEST_F(LightningLineFixture, EndsAtTheAimPointOrTheStoredPointAndFreezesWhenDropped) {
    Lightning* l = MakeBeam();
    muzzle->transform()->setPosition({0, 1, 0});
    EnemyController* e = Enemy({0, 3.1f, 5.2f});  // end (0, 4, 4): 5 units from the muzzle
    Press(l, e->gameObject());
    Frames(3);
    EXPECT_NEAR(glm::distance(l->EndVector3, glm::vec3(0, 4, 4)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(lineOf->GetPosition(1), glm::vec3(0, 4, 4)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(lineOf->GetPosition(0), glm::vec3(0, 1, 0)), 0, 1e-6);
    EXPECT_NEAR(lineOf->textureScale().x, 5.0f / 3, 1e-5);
    EXPECT_NEAR(lineOf->textureOffset().x, -3 * 4 * kFrame, 1e-6);

    engine::Object* part = world.CreateObject("Part");
    part->setTag("Obstacle");
    part->transform()->setPosition({9, 9, 9});
    l->EndObj = part;
    l->hitPos = {1, 2, 7};
    Frames(1);
    EXPECT_NEAR(glm::distance(l->EndVector3, glm::vec3(1, 2.9f, 5.8f)), 0, 1e-5);

    l->EndObj = e->gameObject();
    Frames(1);
    e->AimPoint->transform()->setPosition({5, 5, 5});  // the body falls
    l->EndObj = nullptr;                               // the weapon dropped its dead target
    Frames(2);
    EXPECT_TRUE(l->isFading);
    EXPECT_NEAR(glm::distance(l->EndVector3, glm::vec3(0, 4, 4)), 0, 1e-5);
}

class LightningHopFixture : public LightningLineFixture {
protected:
    void SetUp() override {
        LightningLineFixture::SetUp();
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Resources::ClearCache();
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* camera = world.CreateObject("Camera");
        shaker = camera->AddComponent<engine::CameraShaker>();
        camera->AddComponent<BattleCameraShake>();
        Frames(1);  // the camera takes the shake role in its Start
    }
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
    }
    engine::CameraShaker* shaker = nullptr;
    std::vector<std::filesystem::path> savedRoots;
};

// A 20-unit hop grows 100 units a second, 1.5625 a frame: it reaches its end in the 13th frame
// (0.2 s), shows the impact there, shakes the camera once, holds 0.25 s, fades 0.3 s and is back in
// the pool 0.55 s after the impact.
TEST_F(LightningHopFixture, ATwentyUnitHopReachesIn0_2SecondsAndReturnsAfter0_55) {
    engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/Lightning_Chain", true);
    ASSERT_NE(o, nullptr);
    auto* hop = o->GetComponent<Lightning_Chain>();
    ASSERT_NE(hop, nullptr);
    hop->ResetChainLightning();
    hop->StartPos = {0, 1, 0};
    hop->HitPos = {0, 1, 20};
    engine::Object* head = hop->beamHead.Get();
    ASSERT_NE(head, nullptr);
    engine::LineRenderer* line = hop->line.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(head->activeSelf());

    Frames(6);
    EXPECT_TRUE(head->activeSelf());  // shown at the end of its first frame
    EXPECT_EQ(hop->Step, 0);
    EXPECT_NEAR(line->GetPosition(1).z, 6 * 1.5625f, 1e-4);
    EXPECT_NEAR(head->transform()->position().z, 6 * 1.5625f, 1e-4);
    Frames(6);
    EXPECT_EQ(hop->Step, 0);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    Frames(1);
    EXPECT_EQ(hop->Step, 1);
    EXPECT_NEAR(glm::distance(line->GetPosition(1), glm::vec3(0, 1, 20)), 0, 1e-4);
    EXPECT_EQ(shaker->shakeCount(), 1u);
    bool impactShown = false;
    for (HideOnTime* impact : world.FindObjectsOfType<HideOnTime>())
        impactShown =
            impactShown || glm::distance(impact->transform()->position(), glm::vec3(0, 1, 19.9f)) < 1e-4f;
    EXPECT_TRUE(impactShown);
    for (auto* p : head->GetComponentsInChildren<engine::ParticleEmitter>(true)) EXPECT_FALSE(p->emitting);

    Frames(1);
    EXPECT_EQ(shaker->shakeCount(), 1u);  // once
    Frames(35 - 2);                       // 0.55 s less a frame after the impact
    EXPECT_TRUE(o->activeSelf());
    EXPECT_GE(hop->Step, 2);
    Frames(4);
    EXPECT_FALSE(o->activeSelf());
}

// Where a hop runs: from its start object (an enemy's aim point when the start is tagged "Enemy",
// else the object itself; its last point once the object is gone) to its target's aim point, or to
// the given end for an obstacle part or a target that is gone. Attached, it ends 0.1 short of it.
TEST_F(LightningHopFixture, AHopRunsBetweenItsObjectsOrItsStoredPoints) {
    struct Case {
        const char* what;
        char start;   // 'e' enemy, 'p' plain object, '-' none
        char target;  // 'e' enemy, 'o' obstacle part, '-' none
        glm::vec3 from, to;
    };
    // The starting enemy's aim point is at (2, 1, 3), the target's at (1, 2, 12), the plain object
    // at (-1, 1, 2), the obstacle part at (5, 5, 5); the hop was given (0, 1, 0) to (0, 1, 15).
    const Case cases[] = {
        {"enemy to enemy", 'e', 'e', {2, 1, 3}, {1, 2, 11.9f}},
        {"plain start to an obstacle", 'p', 'o', {-1, 1, 2}, {0, 1, 14.9f}},
        {"no objects", '-', '-', {0, 1, 0}, {0, 1, 14.9f}},
    };
    for (const Case& c : cases) {
        engine::Object* o = ObjectPool::LoadFromResources("WeaponPrefab/Projectile/Lightning_Chain", true);
        ASSERT_NE(o, nullptr);
        auto* hop = o->GetComponent<Lightning_Chain>();
        hop->ResetChainLightning();
        hop->StartPos = {0, 1, 0};
        hop->HitPos = {0, 1, 15};
        EnemyController* first = Enemy({2, 1, 3});
        EnemyController* e = Enemy({1, 2, 12});
        engine::Object* plain = world.CreateObject("Plain");
        plain->transform()->setPosition({-1, 1, 2});
        engine::Object* part = world.CreateObject("Part");
        part->setTag("Obstacle");
        part->transform()->setPosition({5, 5, 5});
        hop->StartObj = c.start == 'e' ? first->gameObject() : c.start == 'p' ? plain : nullptr;
        hop->TargetObj = c.target == 'e' ? e->gameObject() : c.target == 'o' ? part : nullptr;
        Frames(20);  // at most 15 units: attached after 10 frames
        ASSERT_EQ(hop->Step, 1) << c.what;
        engine::LineRenderer* line = hop->line.Get();
        EXPECT_NEAR(glm::distance(line->GetPosition(0), c.from), 0, 1e-4) << c.what;
        EXPECT_NEAR(glm::distance(line->GetPosition(1), c.to), 0, 1e-4) << c.what;
        if (c.start == 'p') {
            world.DestroyImmediate(plain);  // the start went away: the hop keeps its last start
            plain = nullptr;
            Frames(1);
            EXPECT_NEAR(glm::distance(line->GetPosition(0), c.from), 0, 1e-4) << c.what;
        }
        for (engine::Object* x : {first->gameObject(), e->gameObject(), plain, part})
            if (x) world.DestroyImmediate(x);
        ObjectPool::PutIntoPool(o);
    }
}

}  // namespace
