#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/engine/RenderCrowd.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

#ifdef LD_BENCH_DESKTOP
#include <GL/gl.h>

#include "bench/engine/GLBenchWindow.h"
#endif

namespace {

// Turning the world into a draw list, per mesh.
void BM_BuildFrame(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    benchcrowd::Populate(world, n);
    for (auto _ : state) benchmark::DoNotOptimize(engine::SceneRenderer::BuildFrame(world, 540, 960));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildFrame)->Arg(300);

#ifdef LD_BENCH_DESKTOP
// One GL frame of N meshes, waited for (software GL under a virtual display in CI). Compare /300
// with /0, the cost of a frame that only clears and shows.
void BM_GLDrawFrame(benchmark::State& state) {
    engine::GLRenderBackend* backend = benchgl::Backend(state);
    if (!backend) return;
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    benchcrowd::Populate(world, n);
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

// The frame of BM_GLDrawFrame with ten lightning visuals over the crowd, each as the game draws a
// bolt: an additive textured line across the lane and its two spark emitters at the ends, the
// sparks emitted for a quarter second first. Compare /300 with BM_GLDrawFrame/300.
void BM_GLDrawFrame_Lightning(benchmark::State& state) {
    engine::GLRenderBackend* backend = benchgl::Backend(state);
    if (!backend) return;
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    benchcrowd::Populate(world, n);
    std::vector<engine::ParticleEmitter*> sparks;
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 from{float(i) - 4.5f, 1.0f, 0.0f};
        const glm::vec3 to{float(i % 5) * 2.0f - 4.0f, 1.0f, 6.0f + float(i)};
        engine::Object* bolt = world.CreateObject("Bolt");
        auto* line = bolt->AddComponent<engine::LineRenderer>();
        line->useWorldSpace = true;
        line->SetPositions({from, to});
        line->startWidth = line->endWidth = 0.3f;
        line->material = engine::Material("Unlit/Additive");
        line->material.setColor({0.926f, 0.926f, 0.926f, 1});
        line->setTextureScale({glm::distance(from, to) / 3.0f, 1});
        for (const glm::vec3& at : {from, to}) {
            engine::Object* end = world.CreateObject("Sparks", bolt);
            end->transform()->setPosition(at);
            auto* p = end->AddComponent<engine::ParticleEmitter>();
            p->rateOverTime = 40;
            p->startLifetime = 0.25f;
            p->startSpeed = 1.5f;
            p->startSize = 0.18f;
            p->startColor = {0.75f, 0.9f, 1, 1};
            p->spreadAngle = 70;
            sparks.push_back(p);
        }
    }
    for (int i = 0; i < 12; ++i)
        for (engine::ParticleEmitter* p : sparks) p->Simulate(1.0f / 45);
    long particles = 0;
    for (engine::ParticleEmitter* p : sparks) particles += p->particleCount();
    const engine::FrameView frame = engine::SceneRenderer::BuildFrame(world, 540, 960);
    backend->DrawFrame(frame);  // first use uploads what it needs
    glFinish();
    for (auto _ : state) {
        backend->DrawFrame(frame);
        glFinish();
    }
    state.counters["meshes"] = n;
    state.counters["bolts"] = 10;
    state.counters["sparks"] = double(particles);
}
BENCHMARK(BM_GLDrawFrame_Lightning)->Arg(300)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
