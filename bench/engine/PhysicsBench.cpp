#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr double kStep = 0.02;  // the default fixed step: one per frame

// Slides its kinematic body back and forth along x.
struct Slider : engine::Behaviour {
    float phase = 0;
    glm::vec3 home{0.f};
    void FixedUpdate() override {
        phase += engine::Time::fixedDeltaTime();
        transform()->setPosition(home + glm::vec3(std::sin(phase * 2.f) * 1.5f, 0, 0));
    }
};

// A 40 x 40 ground, 200 sliding kinematic boxes on it in a 20 x 10 grid, and 100 balls dropped
// between them, warmed up for one second so the balls are among the boxes.
struct Arena {
    engine::World world{std::make_unique<engine::ManualClock>()};

    Arena() {
        engine::Object* ground = world.CreateObject("ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        for (int i = 0; i < 200; ++i) {
            engine::Object* o = world.CreateObject("slider");
            const glm::vec3 at(-19.f + float(i % 20) * 2.f, 0.5f, -18.f + float(i / 20) * 4.f);
            o->transform()->setPosition(at);
            o->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* s = o->AddComponent<Slider>();
            s->home = at;
            s->phase = float(i) * 0.1f;
        }
        for (int i = 0; i < 100; ++i) {
            engine::Object* o = world.CreateObject("ball");
            o->transform()->setPosition(
                {-18.f + float(i % 10) * 4.f, 2.f + float(i % 3), -16.f + float(i / 10) * 4.f});
            o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
            o->AddComponent<engine::Rigidbody>();
        }
        world.Advance(1.0, 1.0 / kStep);
    }
};

// One frame with exactly one fixed step: the sliders move, Bullet steps, the balls are written
// back and the events diffed.
void BM_PhysicsFixedStep(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) arena.world.Step(kStep);
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// 1,000 ray casts into that scene: half straight down onto the grid, half slanting across it.
void CastRays(benchmark::State& state, bool syncEach) {
    Arena arena;
    std::vector<glm::vec3> origins, directions;
    for (int i = 0; i < 1000; ++i) {
        const float u = float(i % 40) - 19.5f, v = float(i / 40) * 1.6f - 19.5f;
        origins.push_back(i % 2 ? glm::vec3(u, 20, v) : glm::vec3(-25, 1, v));
        directions.push_back(i % 2 ? glm::vec3(0, -1, 0) : glm::vec3(1, -0.01f * float(i % 7), 0.3f));
    }
    engine::Physics::autoSyncTransforms = syncEach;
    size_t hits = 0;
    for (auto _ : state) {
        if (!syncEach) engine::Physics::SyncTransforms();
        engine::RaycastHit hit;
        for (size_t i = 0; i < origins.size(); ++i)
            hits += engine::Physics::Raycast(origins[i], directions[i], hit, 100);
    }
    engine::Physics::autoSyncTransforms = true;
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}

// Each ray first checks every collider and body against its transform (the default).
void BM_Raycast1000(benchmark::State& state) {
    CastRays(state, true);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

// One sync for the whole batch: the cost of the ray tests themselves.
void BM_Raycast1000OneSync(benchmark::State& state) {
    CastRays(state, false);
}
BENCHMARK(BM_Raycast1000OneSync)->Unit(benchmark::kMicrosecond);

}  // namespace
