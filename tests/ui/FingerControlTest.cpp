/*
 * Feeds touches at screen pixels and checks where the finger marker lands and what FingerControl's
 * touch queries and casts report. Input is queued on InputFeed and takes effect in the next world
 * step, so each event is followed by a frame before anything is checked. A touch is cast from the
 * camera onto the ground box, and a hit moves the marker to the matching point on the screen
 * layer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "ProcessReset.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hero/InputControl.h"
#include "ui/FingerControl.h"

namespace {

// A camera looking straight down at a ground box on layer 21 whose centre lies under the middle
// of the screen; a pixel off the middle is a pixel off the middle on the screen layer too, in
// reference units (1080 x 1920, or twice the pixels on a half-size screen).
class FingerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        // The process-wide state is reset before as well as after each test, so a test does not
        // depend on what ran earlier.
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The box is 1 high with its centre at -0.5, which puts its top at height 0.
        ground = Box("Ground", InputControl::GroundLayer, {0, -0.5f, 20}, {4, 1, 4});
        engine::Object* eye = world->CreateObject("Camera");
        eye->setTag("MainCamera");
        auto* cam = eye->AddComponent<engine::Camera>();
        // Without perspective, equal pixel steps are equal steps on the ground: 192 pixels a unit
        // make the 1920-pixel screen 10 units high.
        cam->orthographic = true;
        eye->transform()->setPosition({0, 30, 20});
        // Turning 90 degrees about x points the view from +z to straight down, with the box's
        // centre at z 20 right below.
        eye->transform()->setRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0, 0)));
        engine::Object* layer = world->CreateObject("Screens");
        layer->AddComponent<engine::Canvas>();
        engine::Object* markerObj = world->CreateObject("Finger", layer);
        marker = markerObj->AddComponent<engine::RectTransform>();
        finger = markerObj->AddComponent<FingerControl>();
        world->Step(kFrame);
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    engine::Object* Box(const char* name, int layer, glm::vec3 at, glm::vec3 size) {
        engine::Object* o = world->CreateObject(name);
        o->setLayer(layer);
        o->transform()->setPosition(at);
        o->transform()->setLocalScale(size);
        o->AddComponent<engine::BoxCollider>();
        return o;
    }
    // The size is read on each call, so the middle stays right after a test changes the screen.
    static glm::vec2 Centre() { return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}; }
    void ExpectMarkerAt(glm::vec2 at) {
        EXPECT_NEAR(marker->anchoredPosition().x, at.x, 0.05f);
        EXPECT_NEAR(marker->anchoredPosition().y, at.y, 0.05f);
    }

    std::unique_ptr<engine::World> world;
    engine::Object* ground = nullptr;
    engine::RectTransform* marker = nullptr;
    FingerControl* finger = nullptr;
};

TEST_F(FingerTest, JumpsToEachNewTouchOnTheGroundAndStaysThere) {
    EXPECT_EQ(FingerControl::Active, finger);
    // 100 pixels are about 0.52 units, well inside the box's 2 units.
    engine::InputFeed::PointerDown(0, Centre() + glm::vec2(100, -60));
    world->Step(kFrame);
    ExpectMarkerAt({100, -60});
    engine::InputFeed::PointerMove(0, Centre() + glm::vec2(-150, 40));  // a held touch does not drag it
    world->Step(kFrame);
    engine::InputFeed::PointerUp(0, Centre() + glm::vec2(-150, 40));
    world->Step(kFrame);
    world->Step(kFrame);
    ExpectMarkerAt({100, -60});
    engine::InputFeed::PointerDown(0, Centre() + glm::vec2(-30, 80));
    world->Step(kFrame);
    ExpectMarkerAt({-30, 80});
    engine::InputFeed::PointerUp(0, Centre() + glm::vec2(-30, 80));
    world->Step(kFrame);
    // Off the ground box (2 units from the middle, 192 pixels a unit): nothing is hit.
    engine::InputFeed::PointerDown(0, Centre() + glm::vec2(0, 600));
    world->Step(kFrame);
    // 600 pixels are about 3.1 units, past the box's edge; a miss leaves the marker at its last
    // place.
    ExpectMarkerAt({-30, 80});
}

TEST_F(FingerTest, OnAHalfSizeScreenTheLayerPointIsInReferenceUnits) {
    engine::Screen::SetSize(540, 960);
    // The 50 pixels are doubled to 100 reference units, because 540 x 960 is half of 1080 x 1920.
    engine::InputFeed::PointerDown(0, Centre() + glm::vec2(50, 25));
    world->Step(kFrame);
    ExpectMarkerAt({100, 50});
}

TEST_F(FingerTest, AHeldTouchIsOneThatMovedOrStoodStill) {
    engine::InputFeed::PointerDown(0, Centre());
    world->Step(kFrame);
    EXPECT_TRUE(FingerControl::TouchBegin());
    // In the frame a touch begins FingerControl does not yet count it as held, while InputControl
    // does. The two must not be swapped for each other.
    EXPECT_FALSE(FingerControl::TouchIng(0));
    EXPECT_TRUE(InputControl::TouchIng(0));
    // Without a held touch the position is the zero vector. A real hit here has z 20, so z tells
    // the two apart.
    EXPECT_EQ(finger->GetTouchIngPos(InputControl::GroundLayer, true), glm::vec3(0.f));
    EXPECT_NEAR(finger->GetTouchPos(InputControl::GroundLayer, true).z, 20, 1e-3);
    // No event is fed for this frame: a touch that stands still counts as held.
    world->Step(kFrame);
    EXPECT_TRUE(FingerControl::TouchIng(0));
    EXPECT_NEAR(finger->GetTouchIngPos(InputControl::GroundLayer, true).z, 20, 1e-3);
    engine::InputFeed::PointerUp(0, Centre());
    world->Step(kFrame);
    EXPECT_TRUE(FingerControl::TouchEnd());
    EXPECT_FALSE(FingerControl::TouchIng());
}

TEST_F(FingerTest, ObjectCastsSeeTheirLayerAndEnemyParts) {
    // The part spans heights 0.5 to 1.5 under the middle of the screen, so the downward ray meets
    // it before the ground. A FingerControl cast for the turret layer returns it, although it is
    // on another layer.
    engine::Object* part = Box("EnemyPart", InputControl::EnemyPartLayer, {0, 1, 20}, {1, 1, 1});
    world->CreateObject("Input")->AddComponent<InputControl>();
    engine::InputFeed::PointerDown(0, Centre());
    world->Step(kFrame);
    EXPECT_EQ(finger->GetTouchObj(InputControl::TurretBaseLayer), part);
    EXPECT_EQ(InputControl::Active->GetTouchObj(2), nullptr);  // the battle's turret cast sees no parts
    engine::InputFeed::PointerUp(0, Centre());
    world->Step(kFrame);
    // Removed at once, so its collider is out of the way before the turret base takes the same
    // spot.
    world->DestroyImmediate(part);
    engine::Object* turret = Box("TurretBase", InputControl::TurretBaseLayer, {0, 1, 20}, {1, 1, 1});
    engine::InputFeed::PointerDown(0, Centre());
    world->Step(kFrame);
    EXPECT_EQ(finger->GetTouchObj(InputControl::TurretBaseLayer), turret);
    // The turret base lies above the ground on the same ray, so getting the ground shows that the
    // cast skips layers it was not asked for.
    EXPECT_EQ(finger->GetTouchObj(InputControl::GroundLayer), ground);
}

}  // namespace
