#pragma once
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace benchgl {

// The run's one 540 x 960 window and its GL backend, opened on first use; without a display the
// benchmark is skipped and this answers null.
inline engine::GLRenderBackend* Backend(benchmark::State& state) {
    static engine::SdlWindow window;
    static bool open = window.Create("bench", 540, 960, false);
    static std::unique_ptr<engine::GLRenderBackend> backend =
        open ? engine::GLRenderBackend::Create() : nullptr;
    if (!backend) state.SkipWithError("no OpenGL 3.3 window (run under a display, e.g. xvfb-run)");
    return backend.get();
}

}  // namespace benchgl
