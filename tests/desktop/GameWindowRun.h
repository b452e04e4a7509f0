#pragma once
// The whole game as the front end boots it, on the shipped tables and a fresh profile, in a window
// over the GL backend. It steps undrawn (the run costs game steps, not pictures) until a check
// asks for pictures.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "Options.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace desktopcheck {

class GameWindowRun {
public:
    // The profile lives in out_dir/<name>_data, emptied first: one left by an earlier run would
    // start elsewhere.
    GameWindowRun(const char* name, const std::filesystem::path& outDir, uint64_t seed,
                  const char* autoplay) {
        Options options;
        options.seed = seed;
        options.autoplay = autoplay;
        const std::filesystem::path data = outDir / (std::string(name) + "_data");
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        options.dataDir = data.string();
        if (!PrepareGame(options)) return;
        engine::SoundBank::LoadMainSilent();
        if (!window_.Create(name, 360, 640, false)) return;
        backend_ = engine::GLRenderBackend::Create();
        if (!backend_) return;
        world_ = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        renderer_ = std::make_unique<engine::SceneRenderer>(*backend_);
        const glm::ivec2 size = window_.DrawableSize();
        engine::Screen::SetSize(size.x, size.y);
        StartGame(*world_);
    }
    ~GameWindowRun() { Finish(); }
    GameWindowRun(const GameWindowRun&) = delete;
    GameWindowRun& operator=(const GameWindowRun&) = delete;

    bool started() const { return world_ != nullptr; }
    engine::World& world() { return *world_; }

    // 45-fps frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 45) {
            world_->Step(1.0 / 45);
            if (done()) return true;
        }
        return false;
    }
    // `frames` drawn frames, then the picture to `png`; false when it was not written.
    bool Draw(int frames, const std::string& png) {
        if (!drawing_) {
            world_->AddSystem(renderer_.get());
            drawing_ = true;
        }
        for (int i = 0; i < frames && window_.PollEvents(); ++i) {
            world_->Step(1.0 / 45);
            window_.SwapBuffers();
        }
        return backend_->SaveScreenshot(png);
    }
    // Closes the game, the renderer and the window in that order and keeps the profile.
    void Finish() {
        if (finished_) return;
        finished_ = true;
        const bool ran = world_ != nullptr;
        if (drawing_) world_->RemoveSystem(renderer_.get());
        renderer_.reset();
        world_.reset();
        backend_.reset();
        window_.Destroy();
        if (ran) FinishRun(0);
    }

private:
    engine::SdlWindow window_;
    std::unique_ptr<engine::GLRenderBackend> backend_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    bool drawing_ = false;
    bool finished_ = false;
};

}  // namespace desktopcheck
