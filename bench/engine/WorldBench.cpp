#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += engine::Time::deltaTime(); }
    void LateUpdate() override { angle *= 0.999f; }
};

// One frame of a world holding N objects, each with one behaviour; reported per object.
void BM_FramePerBehaviour(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("o")->AddComponent<Spinner>();
    world.Step(1.0 / 45);
    for (auto _ : state) world.Step(1.0 / 45);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FramePerBehaviour)->Arg(1000);

engine::Routine Waiter() {
    for (;;) co_await engine::NextFrame{};
}

// One frame in which N routines each resume once; reported per routine.
void BM_ResumeRoutines(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* host = world.CreateObject("host")->AddComponent<Spinner>();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) host->StartCoroutine(Waiter());
    world.Step(1.0 / 45);
    for (auto _ : state) world.Step(1.0 / 45);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

}  // namespace
