// What the battle camera's full-screen effects add to a GL frame of the crowd of BM_GLDrawFrame/300
// (engine_bench): the same scene through the renderer without effects, with the bloom, and with
// the critical flash in its frozen, white moment (the costliest phase: it reads two pictures).
// _Copy is the floor of any effect: the scene drawn into a texture, one plain full-screen copy
// and the copy to the window.
#include <benchmark/benchmark.h>

#ifdef LD_BENCH_DESKTOP
#include <GL/gl.h>

#include <memory>

#include "bench/engine/GLBenchWindow.h"
#include "bench/engine/RenderCrowd.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "ui/PP_TapCrit.h"
#include "ui/PartBloom.h"

namespace {

enum class Effects { None, Copy, Bloom, Flash };

void GLFrame(benchmark::State& state, Effects effects) {
    engine::GLRenderBackend* backend = benchgl::Backend(state);
    if (!backend) return;
    engine::Screen::SetSize(540, 960);
    engine::World world(std::make_unique<engine::ManualClock>());
    const int n = int(state.range(0));
    engine::Object* camera = benchcrowd::Populate(world, n);
    if (effects == Effects::Bloom || effects == Effects::Copy)
        camera->AddComponent<PartBloom>()->UseBloom = effects == Effects::Bloom;
    if (effects == Effects::Flash) {
        auto* flash = camera->AddComponent<PP_TapCrit>();
        flash->Step = 1;  // frozen from the next render on, held there: no frame advances its timeline
        flash->CreatLockPic = true;
        flash->ResumeTime = 0.02f;
        flash->AlphaTime = 0.05f;
    }
    engine::SceneRenderer renderer(*backend);
    renderer.Render(world);  // first use uploads and builds what it needs
    glFinish();
    for (auto _ : state) {
        renderer.Render(world);
        glFinish();
    }
    state.counters["meshes"] = n;
}

void BM_GLDrawFrame_Scene(benchmark::State& state) {
    GLFrame(state, Effects::None);
}
void BM_GLDrawFrame_Copy(benchmark::State& state) {
    GLFrame(state, Effects::Copy);
}
void BM_GLDrawFrame_Bloom(benchmark::State& state) {
    GLFrame(state, Effects::Bloom);
}
void BM_GLDrawFrame_Flash(benchmark::State& state) {
    GLFrame(state, Effects::Flash);
}
BENCHMARK(BM_GLDrawFrame_Scene)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLDrawFrame_Copy)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLDrawFrame_Bloom)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLDrawFrame_Flash)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
