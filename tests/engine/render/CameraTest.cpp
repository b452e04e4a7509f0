/*
 * Checks how a camera maps world points to pixels and back, in perspective and orthographic views,
 * and which camera counts as the main one. The fixture builds a world with one tagged camera at
 * the origin on a 1080 x 1920 screen, and each test moves or reconfigures it. Round trips feed the
 * projected point, with its depth in z, back into the inverse calls, so both directions must
 * agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        camObject = world->CreateObject("cam");
        camObject->setTag("MainCamera");
        camera = camObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 90;  // tan(45) = 1 keeps the sums simple
    }
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    // Plain pointers into objects that the world creates; they are valid while the world lives and
    // the object is not destroyed.
    engine::Object* camObject = nullptr;
    engine::Camera* camera = nullptr;
};

struct ScreenCase {
    const char* name;
    glm::vec3 world;
    glm::vec3 screen;  // pixels from the bottom left, z = distance in front
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// CameraTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class WorldToScreen : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

// Camera at the origin looking along +z, 90 degrees high, 1080 x 1920: at distance d the view is
// 2d high and 2d * 1080/1920 wide.
TEST_P(WorldToScreen, ProjectsWithPlusXOnTheRight) {
    const glm::vec3 s = camera->WorldToScreenPoint(GetParam().world);
    EXPECT_NEAR(s.x, GetParam().screen.x, 0.5f);
    EXPECT_NEAR(s.y, GetParam().screen.y, 0.5f);
    EXPECT_NEAR(s.z, GetParam().screen.z, 1e-3f);
}

// HalfLeftHalfDown at distance 20 sees a view 40 high and 22.5 wide: -2.8125 / 11.25 = -0.25 gives
// x = 540 - 135 = 405, and -5 / 20 = -0.25 gives y = 960 - 240 = 720.
INSTANTIATE_TEST_SUITE_P(
    Points, WorldToScreen,
    ::testing::Values(ScreenCase{"Centre", {0, 0, 10}, {540, 960, 10}},
                      ScreenCase{"TopEdge", {0, 10, 10}, {540, 1920, 10}},
                      ScreenCase{"RightEdge", {10 * 1080.f / 1920.f, 0, 10}, {1080, 960, 10}},
                      ScreenCase{"HalfLeftHalfDown", {-2.8125f, -5, 20}, {405, 720, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenPointsTurnIntoRaysThatHitTheProjectedPoint) {
    camObject->transform()->setPosition({3, 12, -8});
    camObject->transform()->setEulerAngles({35, 20, 0});
    const glm::vec3 target{1.5f, 0.2f, 14};
    const glm::vec3 screen = camera->WorldToScreenPoint(target);
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    const glm::vec3 toTarget = glm::normalize(target - ray.origin);
    // For unit vectors a dot product above 0.99999 means they differ by less than about 0.26
    // degrees.
    EXPECT_GT(glm::dot(ray.direction, toTarget), 0.99999f);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, target), 0, 1e-3f);

    const engine::Ray centre = camera->ScreenPointToRay({540, 960});
    EXPECT_GT(glm::dot(centre.direction, camObject->transform()->forward()), 0.99999f);
}

TEST_F(CameraTest, OrthographicKeepsSizeWithDistance) {
    camera->orthographic = true;
    // The size is half the height of the view, so y = 5 lands on the top edge, pixel 1920, at any
    // distance.
    camera->orthographicSize = 5;
    const glm::vec3 near = camera->WorldToScreenPoint({0, 5, 2});
    const glm::vec3 far = camera->WorldToScreenPoint({0, 5, 200});
    EXPECT_NEAR(near.y, 1920, 0.5f);
    EXPECT_NEAR(far.y, 1920, 0.5f);
    const engine::Ray r = camera->ScreenPointToRay({540, 1920});
    // Orthographic rays run parallel and differ in their origin, which lies 5 up here and not at
    // the camera's own position.
    EXPECT_NEAR(r.origin.y, 5, 1e-3f);
    EXPECT_GT(glm::dot(r.direction, glm::vec3(0, 0, 1)), 0.99999f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedEnabledOne) {
    auto* other = world->CreateObject("other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// Among several candidates the one met first in the scene wins, as a scene-wide search meets them:
// roots in order, parents before children, earlier siblings first.
TEST_F(CameraTest, MainCameraFollowsSceneOrderNotCreationOrder) {
    camObject->setTag("Untagged");
    engine::Object* root = world->CreateObject("root");  // a later root than "cam"
    engine::Object* late = world->CreateObject("late", root);
    engine::Object* early = world->CreateObject("early", root);
    early->transform()->SetAsFirstSibling();
    auto* lateCam = late->AddComponent<engine::Camera>();
    auto* earlyCam = early->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera);  // no tag anywhere: the first root's camera
    late->setTag("MainCamera");
    early->setTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), earlyCam);
    // The destruction takes effect at once, so the next lookup passes over this camera without a
    // Step; earlyCam must not be used after it.
    world->DestroyImmediate(early);
    EXPECT_EQ(engine::Camera::main(), lateCam);
}

}  // namespace

namespace {

TEST_F(CameraTest, OrthographicScreenPointsGoBackToTheWorld) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camObject->transform()->setPosition({1, 2, 3});
    const glm::vec3 target{2, 4, 13};
    // The target lies 1 right, 2 up and 10 ahead of the camera. With half extents of 2.8125 and 5
    // it projects to about (732, 1344, 10).
    const glm::vec3 s = camera->WorldToScreenPoint(target);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(s), target), 0, 1e-3f);
}

}  // namespace
