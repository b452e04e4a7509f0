#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "GameApp.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace {

// A screenshot run that still waits for the start-up after this much real time gives up waiting.
constexpr double kStartupWaitLimitSeconds = 600;

}  // namespace

int RunDesktop(const Options& options) {
    // Synthesised meanwhile; the first sound waits for it.
    engine::SoundBank::StartMainLoad();
    engine::SdlWindow window;
    if (!window.Create("Lane Defence")) {
        std::fprintf(stderr, "Could not open a window; run with --headless.\n");
        return 1;
    }
    window.SetVSync(engine::Application::vSyncCount() > 0);
    engine::Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    auto backend = engine::GLRenderBackend::Create();
    if (!backend) {
        std::fprintf(stderr, "The OpenGL 3.3 renderer could not start.\n");
        return 1;
    }
    // Silent (and logged once) when there is no audio device.
    auto audio = engine::SdlMixerAudioBackend::Open();
    engine::AudioBackend::SetCurrent(audio.get());
    int exitCode = 0;
    {
        engine::World world;
        engine::SceneRenderer renderer(*backend);
        world.AddSystem(&renderer);
        StartGame(world);

        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        auto next = start;
        int sleepSetting = 0;
        // Game time, as a headless run counts it: each frame's own time, at most the longest step
        // the world takes, so a slow machine runs as much of the game as a fast one.
        double ran = 0;
        auto fpsFrom = start;
        int fpsFrames = 0;
        while (!StopRequested() && window.PollEvents()) {
            if (engine::Application::sleepTimeout() != sleepSetting) {
                // Never-sleep keeps the screen saver off while the game runs.
                sleepSetting = engine::Application::sleepTimeout();
                if (sleepSetting == engine::SleepTimeout::NeverSleep)
                    SDL_DisableScreenSaver();
                else
                    SDL_EnableScreenSaver();
            }
            // The game sees only its 9:16 picture; the window shows it between black bars.
            const glm::ivec2 drawable = window.DrawableSize();
            const engine::Letterbox::Rect picture = window.Picture();
            engine::Screen::SetSize(picture.width, picture.height);
            backend->SetWindowArea(drawable.x, drawable.y, picture.x, picture.y);
            world.Tick();
            if (!TablesUsable()) {
                exitCode = 1;
                break;
            }
            window.SwapBuffers();
            if (options.fps) {
                ++fpsFrames;
                const auto now = clock::now();
                if (now - fpsFrom >= std::chrono::seconds(1)) {
                    const double span = std::chrono::duration<double>(now - fpsFrom).count();
                    std::printf("fps=%.1f %s\n", fpsFrames / span, BattleStatusLine().c_str());
                    std::fflush(stdout);
                    fpsFrom = now;
                    fpsFrames = 0;
                }
            }

            ran +=
                std::min(double(engine::Time::unscaledDeltaTime()), double(engine::Time::maximumDeltaTime()));
            if (options.seconds && ran + 1e-9 >= *options.seconds) {
                // A screenshot shows the game: a slow start-up, and a flash or shock wave passing
                // over the picture, are waited for, within reason.
                const double waited = std::chrono::duration<double>(clock::now() - start).count();
                if (options.screenshot.empty() || (StartupShown() && !FullScreenEffectRunning())) break;
                if (waited > kStartupWaitLimitSeconds) {
                    std::fprintf(
                        stderr,
                        "The start-up had not finished after %.0f s; the screenshot shows where it was.\n",
                        waited);
                    break;
                }
            }
            const int fps = engine::Application::targetFrameRate();
            if (fps > 0) {
                next += std::chrono::microseconds(1000000 / fps);
                const auto now = clock::now();
                if (next > now)
                    std::this_thread::sleep_until(next);
                else
                    next = now;  // fell behind: do not try to catch up with a burst
            }
        }
        if (!options.screenshot.empty()) {
            if (backend->SaveScreenshot(options.screenshot)) {
                std::printf("Screenshot written to %s\n", options.screenshot.c_str());
            } else {
                std::fprintf(stderr, "Could not write the screenshot %s\n", options.screenshot.c_str());
                exitCode = 1;
            }
        }
        world.RemoveSystem(&renderer);
    }
    engine::AudioBackend::SetCurrent(nullptr);
    audio.reset();
    backend.reset();
    window.Destroy();
    return exitCode;
}
