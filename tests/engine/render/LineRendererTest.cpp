/*
 * Builds a world with one camera and one line for each test and checks the ribbon vertices that
 * the scene renderer derives from the line's points, widths, colours and texture settings. A test
 * sets the line up first and then calls Ribbons(), which builds a new frame, so later changes show
 * up only in the next call. Vertices come in pairs, one pair per point: 2i and 2i+1 are the two
 * edges at point i, and their midpoint is the point itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::LineRenderer;
using engine::RibbonDraw;
using engine::RibbonVertex;

// Compares axis by axis, so a failure names the axis that is off; the tolerance leaves room for
// float rounding.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The camera sits at the origin looking along +z; lines lie in the plane z = 10, so a ribbon
// along x widens along y.
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        camera = world->CreateObject("Camera")->AddComponent<engine::Camera>();
        line = world->CreateObject("Beam")->AddComponent<LineRenderer>();
    }
    std::vector<RibbonDraw> Ribbons() const {
        return engine::SceneRenderer::BuildFrame(*world, 1080, 1920).ribbons;
    }

    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, TwoPointBeamFacesTheCameraWithWidthColoursAndScrolledTexture) {
    line->setPositionCount(2);
    line->SetPosition(0, {0, 0, 10});
    line->SetPosition(1, {6, 0, 10});
    // Start and end width keep their defaults, so the multiplier alone gives the width: 0.5 in
    // all, 0.25 to each side.
    line->widthMultiplier = 0.5f;
    line->startColor = {1, 1, 1, 1};
    line->endColor = {1, 1, 1, 0};
    line->setTextureScale({6.f / 3.f, 1});  // one repeat every 3 units
    line->setTextureOffset({-0.25f, 0});
    line->material.setMainTexture("Fx/Lightning");

    const auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    const std::vector<RibbonVertex>& v = ribbons[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    ExpectNear(v[0].position, {0, -0.25f, 10});
    ExpectNear(v[1].position, {0, 0.25f, 10});
    ExpectNear(v[2].position, {6, -0.25f, 10});
    ExpectNear(v[3].position, {6, 0.25f, 10});
    EXPECT_EQ(v[0].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(v[3].color, glm::vec4(1, 1, 1, 0));
    EXPECT_FLOAT_EQ(v[0].uv.x, -0.25f);
    // The offset is added after scaling: 1 * 2 - 0.25 = 1.75 at the far end, and 0 * 2 - 0.25 at
    // the start.
    EXPECT_FLOAT_EQ(v[2].uv.x, 2.f - 0.25f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.f);
    EXPECT_FLOAT_EQ(v[1].uv.y, 1.f);
    EXPECT_EQ(ribbons[0].shader, "Unlit/Transparent");
    EXPECT_EQ(ribbons[0].texture, "Fx/Lightning");
}

TEST_F(LineRendererTest, WidthAndColourRunAlongTheLengthNotThePointCount) {
    line->positions = {{0, 0, 10}, {1, 0, 10}, {4, 0, 10}};  // the middle point is a quarter of the way
    line->startWidth = 1;
    line->endWidth = 0;
    line->startColor = {0, 0, 0, 1};
    line->endColor = {1, 1, 1, 1};

    const auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    const std::vector<RibbonVertex>& v = ribbons[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    // Width at a quarter of the length is 1 + (0 - 1) * 0.25 = 0.75; going by point index, the
    // middle of three points would give 0.5.
    EXPECT_NEAR(glm::distance(v[2].position, v[3].position), 0.75f, 1e-5f);
    EXPECT_NEAR(v[2].color.r, 0.25f, 1e-6f);
    EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-6f);
    // A zero width still yields a pair of vertices, both at the same place, which is why six are
    // expected above.
    EXPECT_NEAR(glm::distance(v[4].position, v[5].position), 0.f, 1e-6f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    line->useWorldSpace = false;
    line->positions = {{0, 0, 0}, {2, 0, 0}};
    line->transform()->setPosition({1, 5, 10});
    const auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    // The line lies off the view axis, so its edges are not simply along y; averaging a pair
    // cancels the width and leaves the point.
    const glm::vec3 start = (ribbons[0].vertices[0].position + ribbons[0].vertices[1].position) * 0.5f;
    const glm::vec3 end = (ribbons[0].vertices[2].position + ribbons[0].vertices[3].position) * 0.5f;
    ExpectNear(start, {1, 5, 10});
    ExpectNear(end, {3, 5, 10});
}

TEST_F(LineRendererTest, OrthographicCameraFacesEveryPointTheSameWay) {
    camera->orthographic = true;
    camera->transform()->setEulerAngles({90, 0, 0});  // looking straight down
    // The first point is at the camera's own position, where a direction from camera to point
    // would have no length. The orthographic camera uses its one view direction instead.
    line->positions = {{0, 0, 0}, {0, 0, 4}};
    line->widthMultiplier = 2;
    const auto ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    // Seen from above, a line along z widens along x.
    ExpectNear(ribbons[0].vertices[0].position - ribbons[0].vertices[1].position, {2, 0, 0});
}

TEST_F(LineRendererTest, PointsOnTopOfEachOtherDrawNothing) {
    // With no length between the points there is no direction to widen across, and a single point
    // has no segment at all.
    line->positions = {{1, 1, 10}, {1, 1, 10}};
    EXPECT_TRUE(Ribbons().empty());
    line->setPositionCount(1);
    EXPECT_TRUE(Ribbons().empty());
}

TEST_F(LineRendererTest, PositionCountKeepsExistingPointsAndOutOfRangeWritesAreIgnored) {
    line->positions = {{1, 2, 3}, {4, 5, 6}};
    line->setPositionCount(3);
    EXPECT_EQ(line->GetPosition(1), glm::vec3(4, 5, 6));
    EXPECT_EQ(line->GetPosition(2), glm::vec3(0));
    // Neither write may grow the list or wrap round to a valid index; the count stays 3.
    line->SetPosition(7, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 3);
    // Reading out of range gives the zero vector, the same value as a newly added point, so
    // callers must check the count to tell them apart.
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0));
    line->setPositionCount(1);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{1, 2, 3}}));
}

}  // namespace
