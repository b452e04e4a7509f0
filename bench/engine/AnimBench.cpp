/*
 * Times three per-frame jobs, advancing animators, particles and tweens, and one per-object job,
 * building and destroying an animated template. Each benchmark makes its own world on a manual
 * clock, so simulated time moves only through Step, here by 1/45 s, whatever the real speed of the
 * machine. Set-up stays outside the timed loop, and the per-frame loads are built never to run
 * out, so late iterations do the same kind of work as early ones. Items processed is iterations
 * times N, which turns a frame's time into a rate per animator, particle or tween.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

namespace {

class Body : public engine::Behaviour {
public:
    int hits = 0;
    void AttackHitTarget(float) { ++hits; }
};

}  // namespace

// The clip events name their target by string, so the method is registered under that name. The
// anonymous namespace is closed around this line and reopened after it.
REGISTER_MESSAGES(Body, MESSAGE(AttackHitTarget));

namespace {

// At 1/45 s a step, one 0.5 s loop spans 22.5 frames, so most frames only sample the curve and
// about two in each loop fire an event.
engine::AnimationClip WalkCycle() {
    engine::AnimationClip clip;
    clip.length = 0.5f;
    clip.loop = true;
    clip.events = {{0.1f, "AttackHitTarget", 1.f}, {0.4f, "AttackHitTarget", 0.5f}};
    clip.curves = {{"", "Transform", "localScale.y", engine::AnimationCurve::Linear({{0, 1}, {0.5f, 1.2f}})}};
    return clip;
}

// One frame of N animators, each looping a clip with two events and a curve; per animator.
void BM_AnimatorsPerFrame(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world.CreateObject("enemy");
        o->AddComponent<Body>();
        auto* a = o->AddComponent<engine::Animator>();
        a->AddState("Walk", WalkCycle());
        a->Play("Walk");
    }
    // One untimed frame keeps first-step work out of the measurement.
    world.Step(1.0 / 45);
    for (auto _ : state) world.Step(1.0 / 45);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1000);

// Instantiating an enemy-like template whose animator has a few states and transitions.
void BM_InstantiateAnimatedTemplate(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    std::string error;
    const auto tmpl = engine::Template::Parse("Bench/Zombie", nlohmann::json::parse(R"({ "components": [
      { "type": "Animator", "defaultState": "Walk",
        "states": { "Walk": { "clip": { "length": 1, "loop": true } },
                    "Attack": { "clip": { "length": 1, "events": [ { "time": 0.5, "call": "AttackHitTarget", "arg": 1 },
                                                                   { "time": 1, "call": "AttackOver" } ] },
                                "next": "Walk" },
                    "Die": { "clip": { "length": 2 } } },
        "transitions": [ { "to": "Attack", "trigger": "Attack" }, { "to": "Die", "bool": "DieFlag" },
                         { "from": "Walk", "to": "Walk", "float": "Speed_f", "greater": 2 } ] } ] })"),
                                              error);
    for (auto _ : state) {
        engine::Object* o = engine::Instantiate(world, *tmpl);
        benchmark::DoNotOptimize(o);
        // The world is never stepped here, so destruction left to the end of a frame would let
        // objects pile up across iterations.
        world.DestroyImmediate(o);
    }
}
BENCHMARK(BM_InstantiateAnimatedTemplate);

// One frame of an emitter holding N live particles; per particle.
void BM_ParticlesPerFrame(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* e = world.CreateObject("fx")->AddComponent<engine::ParticleEmitter>();
    const int n = int(state.range(0));
    e->maxParticles = n;
    // With this lifetime no particle expires during the run, and with emitting off the count stays
    // at the one burst.
    e->startLifetime = 1e9f;
    e->gravityModifier = 1;
    e->emitting = false;
    e->Emit(n);
    for (auto _ : state) world.Step(1.0 / 45);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParticlesPerFrame)->Arg(5000);

// One frame of N endless scale tweens; per tween.
void BM_TweensPerFrame(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    // A 0.6 s leg lasts 27 frames; endless yoyo loops keep every tween alive however many
    // iterations run.
    for (int i = 0; i < n; ++i)
        engine::Tween::Scale(world.CreateObject("icon")->transform(), glm::vec3(1.2f), 0.6f)
            .setEase(engine::Ease::InSine)
            .setYoyo(true)
            .setLoops(-1);
    world.Step(1.0 / 45);
    for (auto _ : state) world.Step(1.0 / 45);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensPerFrame)->Arg(1000);

}  // namespace
