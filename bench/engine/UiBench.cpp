#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

engine::Object* Node(engine::Object* parent, glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
    engine::Object* o = parent->world()->CreateObject("Node", parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    o->AddComponent<engine::Image>();
    return o;
}

// 50 panels in a 5 x 10 grid, each with 9 icons: 500 image nodes under one canvas.
engine::Object* BuildTree(engine::World& world) {
    engine::Object* root = world.CreateObject("UIRoot");
    root->AddComponent<engine::Canvas>();
    for (int p = 0; p < 50; ++p) {
        const glm::vec2 at(float(p % 5) * 216 + 108, float(p / 5) * 192 + 96);
        engine::Object* panel = Node(root, at, {200, 180}, {0, 0});
        for (int i = 0; i < 9; ++i)
            Node(panel, {float(i % 3) * 60 - 60, float(i / 3) * 55 - 55}, {50, 50}, {.5f, .5f});
    }
    return root;
}

// Layout of the 500-node tree, then the hit test of one touch: one node moves before each touch,
// so every touch lays the tree out again.
void BM_UiLayoutAndHitTest500(benchmark::State& state) {
    engine::Screen::SetSize(1080, 1920);
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Object* root = BuildTree(world);
    engine::Transform* moved = root->children().front()->transform();
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        moved->setLocalPosition(moved->localPosition());
        benchmark::DoNotOptimize(ui.Raycast({x, 1000}));
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_UiLayoutAndHitTest500);

// The pointer moving over the same tree while nothing in it changes: hit tests over the kept layout.
void BM_UiPointerMoves500(benchmark::State& state) {
    engine::Screen::SetSize(1080, 1920);
    engine::World world(std::make_unique<engine::ManualClock>());
    BuildTree(world);
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui.Raycast({x, 1000}));
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_UiPointerMoves500);

// Building one frame's draw lists (3D and interface) and handing them to the null backend:
// with no interface at all, and with 200 images. Their ratio is the cost of the interface.
void DrawFrame(benchmark::State& state, int images) {
    engine::Screen::SetSize(1080, 1920);
    engine::World world(std::make_unique<engine::ManualClock>());
    if (images > 0) {
        engine::Object* root = world.CreateObject("UIRoot");
        root->AddComponent<engine::Canvas>();
        for (int i = 0; i < images; ++i)
            Node(root, {float(i % 10) * 100 + 50, float(i / 10) * 90 + 45}, {80, 80}, {0, 0});
    }
    engine::NullRenderBackend backend;
    for (auto _ : state) {
        const engine::FrameView frame = engine::SceneRenderer::BuildFrame(world, 1080, 1920);
        backend.DrawFrame(frame);
    }
}

// The interface's share alone: laying out the 200 images and building their draw list.
void BM_UiRenderList200Images(benchmark::State& state) {
    engine::Screen::SetSize(1080, 1920);
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::Object* root = world.CreateObject("UIRoot");
    root->AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i)
        Node(root, {float(i % 10) * 100 + 50, float(i / 10) * 90 + 45}, {80, 80}, {0, 0});
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildRenderList(1080, 1920).quads.data());
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UiRenderList200Images);

void BM_UiDrawNothing(benchmark::State& state) {
    DrawFrame(state, 0);
}
BENCHMARK(BM_UiDrawNothing);

void BM_UiDraw200Images(benchmark::State& state) {
    DrawFrame(state, 200);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UiDraw200Images);

}  // namespace
