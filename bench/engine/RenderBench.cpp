#include <benchmark/benchmark.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

#ifdef LD_BENCH_DESKTOP
#include <GL/gl.h>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GLRenderBackend.h"
#endif

namespace {

// A battlefield-sized crowd: N toon meshes with outlines on a grid in front of the camera.
void Populate(engine::World& world, int n) {
    auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->transform()->setPosition({0, 12, -14});
    camera->transform()->LookAt({0, 0, 12});
    for (int i = 0; i < n; ++i) {
        auto* r = world.CreateObject("Enemy")->AddComponent<engine::MeshRenderer>();
        r->mesh = i % 3 == 0 ? "capsule" : (i % 3 == 1 ? "box" : "sphere");
        r->material.setColor({0.3f + 0.002f * float(i % 200), 0.6f, 0.3f, 1});
        r->material.SetFloat("_RimStrongth", 0.1f);
        r->transform()->setPosition({float(i % 15) - 7.f, 0.5f, float(i / 15) * 1.5f});
    }
}

// Turning the world into a draw list, per mesh.
void BM_BuildFrame(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    Populate(world, n);
    for (auto _ : state) benchmark::DoNotOptimize(engine::SceneRenderer::BuildFrame(world, 540, 960));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildFrame)->Arg(300);

#ifdef LD_BENCH_DESKTOP
// One GL frame of N meshes, waited for (software GL under a virtual display in CI). Compare /300
// with /0, the cost of a frame that only clears and shows.
void BM_GLDrawFrame(benchmark::State& state) {
    static engine::SdlWindow window;
    static bool open = window.Create("bench", 540, 960, false);
    static std::unique_ptr<engine::GLRenderBackend> backend =
        open ? engine::GLRenderBackend::Create() : nullptr;
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 window (run under a display, e.g. xvfb-run)");
        return;
    }
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    Populate(world, n);
    const engine::FrameView frame = engine::SceneRenderer::BuildFrame(world, 540, 960);
    backend->DrawFrame(frame);  // first use uploads what it needs
    glFinish();
    for (auto _ : state) {
        backend->DrawFrame(frame);
        glFinish();
    }
    state.counters["meshes"] = n;
}
BENCHMARK(BM_GLDrawFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
