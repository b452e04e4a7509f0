#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawBatches.h"
#include "engine/render/Shaders.h"

namespace {

using engine::DrawBatch;
using engine::DrawItem;
using engine::DrawPlan;
using engine::FrameView;
using engine::PrimitiveMesh;

DrawItem Item(PrimitiveMesh mesh, std::string shader = "", float z = -5.f, float alpha = 1.f) {
    DrawItem item{mesh, glm::translate(glm::mat4(1.f), {0, 0, z}), {1, 1, 1, alpha}};
    item.shader = std::move(shader);
    return item;
}

// The items of each batch, by their index in the frame.
std::vector<std::vector<uint32_t>> Groups(const DrawPlan& plan) {
    std::vector<std::vector<uint32_t>> groups;
    for (const DrawBatch& b : plan.batches)
        groups.emplace_back(plan.order.begin() + b.first, plan.order.begin() + b.first + b.count);
    return groups;
}

// A 960-pixel-high view at the origin looking down -z, 60 degrees from top to bottom.
FrameView Frame() {
    FrameView frame;
    frame.width = frame.height = 960;
    frame.projection = glm::perspective(glm::radians(60.f), 1.f, 0.3f, 100.f);
    return frame;
}

DrawPlan Plan(const FrameView& frame) {
    DrawPlan plan;
    engine::PlanDrawBatches(frame, plan);
    return plan;
}

using Groupings = std::vector<std::vector<uint32_t>>;

// Opaque meshes gather by mesh, then shader name, texture and outline; each keeps its own colour
// and matrix, since the plan hands out the items themselves.
TEST(DrawBatchesTest, OpaqueMeshesGatherByMeshShaderTextureAndOutline) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Box),                   // 0 default toon, outlined
                   Item(PrimitiveMesh::Sphere),                // 1
                   Item(PrimitiveMesh::Box),                   // 2 joins 0
                   Item(PrimitiveMesh::Box, "Unlit/Color"),    // 3
                   Item(PrimitiveMesh::Box, "No/SuchShader"),  // 4 falls back to the default: joins 0
                   Item(PrimitiveMesh::Box, "Own/ToonLitBaseOutLine"),  // 5 joins 0
                   Item(PrimitiveMesh::Box)};                           // 6 no outline: apart
    frame.items[2].color = {1, 0, 0, 1};
    frame.items[6].outlineWidth = 0;
    const DrawPlan plan = Plan(frame);
    // Box < Sphere; "Own/..." < "Unlit/..."; without an outline before with one.
    EXPECT_EQ(Groups(plan), (Groupings{{6}, {0, 2, 4, 5}, {3}, {1}}));
    ASSERT_EQ(plan.batches.size(), 4u);
    EXPECT_FALSE(plan.batches[0].outlined);
    EXPECT_TRUE(plan.batches[1].outlined);
    EXPECT_EQ(plan.batches[1].surface, &engine::Shaders::ResolveSurface(""));
    EXPECT_FALSE(plan.batches[2].outlined);  // the unlit shader draws no hull
    EXPECT_EQ(plan.batches[3].mesh, PrimitiveMesh::Sphere);
    for (const DrawBatch& b : plan.batches) EXPECT_FALSE(b.transparent);
}

TEST(DrawBatchesTest, TextureSplitsBatchesOnlyWhereTheShaderReadsIt) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Quad, "Unlit/Texture"), Item(PrimitiveMesh::Quad, "Unlit/Texture"),
                   Item(PrimitiveMesh::Quad, "Unlit/Texture"), Item(PrimitiveMesh::Quad, "Unlit/Color"),
                   Item(PrimitiveMesh::Quad, "Unlit/Color")};
    frame.items[0].mainTexture = "Textures/b";
    frame.items[1].mainTexture = "Textures/a";
    frame.items[2].mainTexture = "Textures/b";
    frame.items[3].mainTexture = "Textures/a";  // not read by an untextured shader
    frame.items[4].mainTexture = "Textures/b";
    frame.items[1].mainTextureST = {2, 2, 0.5f, 0};  // tiling travels per instance
    EXPECT_EQ(Groups(Plan(frame)), (Groupings{{3, 4}, {1}, {0, 2}}));
}

// Blended meshes come after every opaque one, farthest first (eye space looks down -z), and only
// neighbours in that order share a batch.
TEST(DrawBatchesTest, TransparentMeshesKeepBackToFrontOrder) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Box, "", -10, 0.5f),             // 0
                   Item(PrimitiveMesh::Sphere, "", -8, 0.5f),           // 1
                   Item(PrimitiveMesh::Box, "", -6, 0.5f),              // 2
                   Item(PrimitiveMesh::Box, "", -12, 0.5f),             // 3
                   Item(PrimitiveMesh::Box, "", -20),                   // 4 opaque
                   Item(PrimitiveMesh::Box, "Unlit/Additive", -7),      // 5 blends at full alpha
                   Item(PrimitiveMesh::Box, "Own/ToonLitAlpha", -11)};  // 6
    const DrawPlan plan = Plan(frame);
    EXPECT_EQ(Groups(plan), (Groupings{{4}, {3}, {6}, {0}, {1}, {5}, {2}}));
    ASSERT_EQ(plan.batches.size(), 7u);
    EXPECT_FALSE(plan.batches[0].transparent);
    for (size_t i = 1; i < plan.batches.size(); ++i) {
        EXPECT_TRUE(plan.batches[i].transparent) << i;
        EXPECT_FALSE(plan.batches[i].outlined) << i;  // a blended body draws no hull
    }

    // The same kind at neighbouring depths goes in one batch.
    frame.items[6].shader = "";
    frame.items[6].color.a = 0.5f;
    EXPECT_EQ(Groups(Plan(frame)), (Groupings{{4}, {3, 6, 0}, {1}, {5}, {2}}));
}

TEST(DrawBatchesTest, DepthFollowsTheView) {
    FrameView frame = Frame();
    // Looking down +z instead: the item at z = 12 is the far one.
    frame.view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    frame.items = {Item(PrimitiveMesh::Box, "", 4, 0.5f), Item(PrimitiveMesh::Box, "", 12, 0.5f),
                   Item(PrimitiveMesh::Sphere, "", 8, 0.5f)};
    EXPECT_EQ(Groups(Plan(frame)), (Groupings{{1}, {2}, {0}}));
}

TEST(DrawBatchesTest, PlanIsEmptyForAnEmptyFrameAndReusable) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Box), Item(PrimitiveMesh::Box)};
    DrawPlan plan;
    engine::PlanDrawBatches(frame, plan);
    EXPECT_EQ(Groups(plan), (Groupings{{0, 1}}));
    engine::PlanDrawBatches(Frame(), plan);
    EXPECT_TRUE(plan.order.empty());
    EXPECT_TRUE(plan.batches.empty());
}

TEST(DrawBatchesTest, MeshesOutsideTheViewAreLeftOut) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Box, "", 5),          // behind the eye
                   Item(PrimitiveMesh::Box, "", -5),         // ahead
                   Item(PrimitiveMesh::Box, "", -101),       // past the far plane
                   Item(PrimitiveMesh::Sphere, "", -10),     // ahead
                   Item(PrimitiveMesh::Box, "", -10, 0.5f),  // ahead, blended
                   Item(PrimitiveMesh::Box, "", -0.5f)};     // around the near plane
    frame.items[1].model[3].x = 100;                         // far to the right: gone
    frame.items[3].model[3].x = 6.0f;  // the view reaches x = 5.77 at 10 ahead: its edge still shows
    EXPECT_EQ(Groups(Plan(frame)), (Groupings{{5}, {3}, {4}}));
}

// 0.5 across at distance d spans 0.5 x (1 / tan 30) x 960 / d = 831 / d pixels: full detail up
// to d = 8.66, coarse up to 20.8, low beyond. Only round shapes have a coarser build.
TEST(DrawBatchesTest, RoundMeshesSmallOnScreenTakeACoarserBuild) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Sphere, "", -8.5f), Item(PrimitiveMesh::Sphere, "", -8.8f),
                   Item(PrimitiveMesh::Sphere, "", -20.5f), Item(PrimitiveMesh::Sphere, "", -21.f),
                   Item(PrimitiveMesh::Box, "", -40.f)};
    frame.items[4].model[3].y = 1;
    const DrawPlan plan = Plan(frame);
    EXPECT_EQ(Groups(plan), (Groupings{{4}, {0}, {1, 2}, {3}}));
    ASSERT_EQ(plan.batches.size(), 4u);
    EXPECT_EQ(plan.batches[0].detail, engine::MeshDetail::Full);
    EXPECT_EQ(plan.batches[1].detail, engine::MeshDetail::Full);
    EXPECT_EQ(plan.batches[2].detail, engine::MeshDetail::Coarse);
    EXPECT_EQ(plan.batches[3].detail, engine::MeshDetail::Low);

    // A sphere scaled to 3 across stays at full detail at 21.
    frame.items[3].model = glm::scale(frame.items[3].model, glm::vec3(3));
    EXPECT_EQ(Groups(Plan(frame)), (Groupings{{4}, {0, 3}, {1, 2}}));
}

TEST(DrawBatchesTest, MirroredMeshesGoApart) {
    FrameView frame = Frame();
    frame.items = {Item(PrimitiveMesh::Box), Item(PrimitiveMesh::Box), Item(PrimitiveMesh::Box)};
    frame.items[1].model = glm::scale(frame.items[1].model, {-1, 1, 1});
    frame.items[2].model = glm::scale(frame.items[2].model, {-1, -1, 1});  // two mirrors: a turn
    const DrawPlan plan = Plan(frame);
    EXPECT_EQ(Groups(plan), (Groupings{{0, 2}, {1}}));
    EXPECT_TRUE(plan.batches[1].mirrored);
}

}  // namespace
