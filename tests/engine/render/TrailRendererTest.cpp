#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::TrailRenderer;

// Moves its object one unit along +x every frame, in Update (before the trail samples).
class Mover : public engine::Behaviour {
public:
    bool moving = true;

protected:
    void Update() override {
        if (moving) transform()->Translate({1, 0, 0});
    }
};

// Frames of 0.1 s; the camera looks along +z at a shot flying along x at z = 10.
class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world->CreateObject("Camera")->AddComponent<engine::Camera>();
        engine::Object* shot = world->CreateObject("Shot");
        shot->transform()->setPosition({0, 0, 10});
        mover = shot->AddComponent<Mover>();
        trail = shot->AddComponent<TrailRenderer>();
        trail->time = 0.45f;
        trail->minVertexDistance = 0.1f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.1);
    }
    std::vector<engine::RibbonDraw> Ribbons() const {
        return engine::SceneRenderer::BuildFrame(*world, 1080, 1920).ribbons;
    }

    std::unique_ptr<engine::World> world;
    Mover* mover = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsThePointsOfTheLastTimeSeconds) {
    Frames(10);  // points at x = 1..10, made at t = 0.1..1.0; those older than 0.45 s are gone
    ASSERT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(6, 0, 10));
    EXPECT_EQ(trail->GetPosition(4), glm::vec3(10, 0, 10));
}

TEST_F(TrailRendererTest, ARestingObjectAddsNoPointsAndItsTrailRunsOut) {
    Frames(3);
    mover->moving = false;
    Frames(2);
    EXPECT_EQ(trail->positionCount(), 3);  // closer than minVertexDistance: no new point
    Frames(3);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, ClearStartsAgainFromWhereTheObjectIs) {
    Frames(4);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Ribbons().empty());
    trail->transform()->setPosition({-50, 0, 10});  // taken from the pool somewhere else
    Frames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), glm::vec3(-49, 0, 10));
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingWhileOldPointsAge) {
    Frames(2);
    trail->emitting = false;
    Frames(2);
    EXPECT_EQ(trail->positionCount(), 2);
    Frames(3);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, RibbonNarrowsFromHeadToTailByAge) {
    trail->time = 1;
    trail->startWidth = 1;
    trail->endWidth = 0;
    Frames(5);  // points x = 1..5 made at t = 0.1..0.5; the head point is made now, at t = 0.5
    const auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    const auto& v = ribbons[0].vertices;
    ASSERT_EQ(v.size(), 10u);  // the head is the newest point itself
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1.f, 1e-5f);  // x = 5, age 0
    EXPECT_NEAR(v[0].position.x, 5.f, 1e-5f);
    EXPECT_NEAR(glm::distance(v[8].position, v[9].position), 0.6f, 1e-4f);  // x = 1, age 0.4 of 1 s
    EXPECT_NEAR(v[8].position.x, 1.f, 1e-5f);
}

TEST_F(TrailRendererTest, ForwardOverrideTurnsTheRibbonAwayFromTheCamera) {
    trail->time = 1;
    Frames(3);
    const auto facingCamera = Ribbons();
    ASSERT_EQ(facingCamera.size(), 1u);
    const glm::vec3 acrossCamera =
        facingCamera[0].vertices[1].position - facingCamera[0].vertices[0].position;
    EXPECT_NEAR(std::abs(acrossCamera.y), 1.f, 1e-5f);  // widened across the view: along y

    trail->SetForwardOverride({0, 2, 0});  // the ribbon's face looks up
    const auto overridden = Ribbons();
    ASSERT_EQ(overridden.size(), 1u);
    const glm::vec3 across = overridden[0].vertices[1].position - overridden[0].vertices[0].position;
    EXPECT_NEAR(std::abs(across.z), 1.f, 1e-5f);  // lying flat: widened along z
    EXPECT_NEAR(across.y, 0.f, 1e-5f);
    EXPECT_EQ(trail->forwardOverride(), glm::vec3(0, 1, 0));

    trail->ClearForwardOverride();
    EXPECT_NEAR(std::abs((Ribbons()[0].vertices[1].position - Ribbons()[0].vertices[0].position).y), 1.f,
                1e-5f);
}

}  // namespace
