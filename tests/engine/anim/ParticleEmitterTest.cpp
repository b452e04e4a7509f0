/*
 * Drives a ParticleEmitter through fixed time steps and checks its particles from emission to the
 * billboards drawn for them. The fixture turns continuous emission off and removes the spread, so
 * by default particles come only from Emit and fly straight ahead; each test then changes the
 * settings it is about. Covered are motion, lifetime, rate and cap, stopped time, the emission
 * cone, switching a whole object tree, and fading and layer culling in the rendered frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::ParticleEmitter;

class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        effect = world->CreateObject("Flash");
        effect->transform()->setPosition(glm::vec3(1, 2, 3));
        emitter = effect->AddComponent<ParticleEmitter>();
        emitter->emitting = false;
        // Without spread all particles leave exactly along the object's forward axis, which makes
        // positions predictable.
        emitter->spreadAngle = 0;
        emitter->startSpeed = 4;
        emitter->startLifetime = 1;
    }
    // Quarter seconds are exact in binary, so ages add up without rounding and can meet a lifetime
    // exactly.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.25);
    }
    std::unique_ptr<engine::World> world;
    engine::Object* effect = nullptr;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, EmittedParticlesFlyAlongForwardAndFall) {
    effect->transform()->setEulerAngles(glm::vec3(0, 90, 0));  // forward is +x
    emitter->gravityModifier = 1;
    emitter->Emit(3);
    ASSERT_EQ(emitter->particleCount(), 3);
    // Particles start at the object's position in the world, before any step has moved them.
    EXPECT_EQ(emitter->particles()[0].position, glm::vec3(1, 2, 3));
    Quarters(2);
    // Two steps move the particle 4 * 0.5 = 2 along x. Its fall is (2.4525 + 4.905) * 0.25 =
    // 1.839375, more than the 1.22625 of the exact formula, so the expected height is tied to this
    // step length.
    const ParticleEmitter::Particle& p = emitter->particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 4 * 0.5f, 1e-4);
    EXPECT_NEAR(p.position.z, 3, 1e-4);
    // Per step the velocity takes gravity first: -9.81/4 then -9.81/2, each for a quarter second.
    EXPECT_NEAR(p.position.y, 2 - (2.4525f + 4.905f) * 0.25f, 1e-4);
}

// A particle is gone in the step in which its age reaches its lifetime: at 0.25 all four live, at
// 0.5 none does.
TEST_F(ParticleEmitterTest, ParticlesDieAtTheEndOfTheirLifetime) {
    emitter->startLifetime = 0.5f;
    emitter->Emit(4);
    Quarters(1);
    EXPECT_EQ(emitter->particleCount(), 4);
    Quarters(1);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, TheRateEmitsWhileEmissionIsOnAndTheCapHolds) {
    emitter->rateOverTime = 8;
    // Long enough that no particle dies during the test, so the count shows emission alone.
    emitter->startLifetime = 100;
    emitter->emitting = true;
    // Eight frames of 0.125 s at a rate of 8 per second yield one particle per frame.
    world->Advance(1.0, 8);
    EXPECT_EQ(emitter->particleCount(), 8);
    emitter->emitting = false;
    world->Advance(1.0, 8);
    EXPECT_EQ(emitter->particleCount(), 8);
    emitter->maxParticles = 10;
    // The cap applies to Emit as well: 8 + 5 would be 13, and the surplus is dropped.
    emitter->Emit(5);
    EXPECT_EQ(emitter->particleCount(), 10);
}

TEST_F(ParticleEmitterTest, NothingMovesWhileTimeIsStoppedAndDeactivationClears) {
    emitter->Emit(1);
    // With the time scale at 0 the world still takes its steps, but neither position nor age may
    // change: a full second passes and the particle with a lifetime of 1 is still there.
    engine::Time::setTimeScale(0);
    Quarters(4);
    EXPECT_EQ(emitter->particles()[0].position, glm::vec3(1, 2, 3));
    effect->SetActive(false);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, DirectionsSpreadInsideTheCone) {
    // The angle is measured from the axis to the edge of the cone. The object is not rotated, so
    // forward is +z and a unit direction must have z of at least cos 30 degrees, about 0.866.
    emitter->spreadAngle = 30;
    emitter->Emit(50);
    std::set<std::pair<int, int>> distinct;
    for (const auto& p : emitter->particles()) {
        const glm::vec3 d = glm::normalize(p.velocity);
        EXPECT_GE(d.z, std::cos(glm::radians(30.f)) - 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), 4, 1e-4);
        // Directions are rounded to hundredths, so near twins count as one. Requiring more than 40
        // of 50 leaves room for chance matches but fails if the directions hardly vary.
        distinct.insert({int(std::round(d.x * 100)), int(std::round(d.y * 100))});
    }
    EXPECT_GT(distinct.size(), 40u);
}

TEST_F(ParticleEmitterTest, EmissionSwitchesForTheObjectAndAllItsChildren) {
    engine::Object* child = world->CreateObject("Sparks", effect);
    auto* sparks = child->AddComponent<ParticleEmitter>();
    engine::Object* hidden = world->CreateObject("Glow", child);
    auto* glow = hidden->AddComponent<ParticleEmitter>();
    // SetEmission has to reach inactive children too, and at any depth: Glow is a grandchild of
    // the effect.
    hidden->SetActive(false);
    ParticleEmitter::SetEmission(*effect, true);
    EXPECT_TRUE(emitter->emitting && sparks->emitting && glow->emitting);
    ParticleEmitter::SetEmission(*effect, false);
    EXPECT_FALSE(emitter->emitting || sparks->emitting || glow->emitting);
}

TEST_F(ParticleEmitterTest, LiveParticlesBecomeFadingBillboards) {
    engine::Object* eye = world->CreateObject("Eye");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    emitter->startColor = glm::vec4(1, 0.5f, 0, 0.8f);
    emitter->startSize = 0.3f;
    // Without speed the particles stay at their starting point, so the billboard position can be
    // compared exactly.
    emitter->startSpeed = 0;
    emitter->Emit(2);
    Quarters(2);
    // Half of the one-second lifetime is over, so alpha has fallen from 0.8 to 0.4; the other
    // colour channels and the size keep their start values.
    engine::FrameView frame = engine::SceneRenderer::BuildFrame(*world, 90, 160);
    ASSERT_EQ(frame.billboards.size(), 2u);
    EXPECT_EQ(frame.billboards[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(frame.billboards[0].size, 0.3f);
    EXPECT_FLOAT_EQ(frame.billboards[0].color.a, 0.4f) << "half its life gone";
    EXPECT_FLOAT_EQ(frame.billboards[0].color.g, 0.5f);

    effect->setLayer(5);
    // Clears the bit of layer 5 and leaves all others set, so the camera skips just the layer the
    // effect was moved to.
    camera->cullingMask = ~(1 << 5);
    EXPECT_TRUE(engine::SceneRenderer::BuildFrame(*world, 90, 160).billboards.empty());
}

}  // namespace
