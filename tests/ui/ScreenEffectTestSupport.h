/*
 * Runs a world without a window and records what the renderer asks of its backend, so that tests
 * can check image effects as data. EffectWorld wires the recording backend into a scene renderer,
 * adds that to the world as a system and steps frames by hand. Each draw call starts a new record,
 * and the blits and the presented texture then add to it until the next draw. ErrorLines stands
 * apart and collects logged errors for as long as it is in scope.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ProcessReset.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace fxtest {

// A headless backend that keeps, for the last frame, every blit with the sizes and formats of its
// textures and a copy of the material as it was at that blit.
class RecordingBackend final : public engine::RenderBackend {
public:
    struct BlitSeen {
        int64_t source = 0, destination = 0;
        int sourceWidth = 0, sourceHeight = 0, width = 0, height = 0;
        engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
        std::string shader;  // empty: a plain copy
        int pass = 0;
        std::unique_ptr<engine::Material> material;
        bool depth = false;
    };

    void DrawFrame(const engine::FrameView&) override { NewFrame(false); }
    bool SaveScreenshot(const std::string&) override { return false; }
    bool IsHeadless() const override { return true; }
    void DrawFrameTo(const engine::FrameView&, engine::RenderTexture& color,
                     engine::RenderTexture*) override {
        // Must come before the target is noted, since NewFrame sets sceneTarget back to 0.
        NewFrame(true);
        sceneTarget = color.id();
    }
    void Blit(const engine::BlitRequest& r) override {
        BlitSeen b;
        b.source = r.source->id();
        b.destination = r.destination->id();
        b.sourceWidth = r.source->width();
        b.sourceHeight = r.source->height();
        b.width = r.destination->width();
        b.height = r.destination->height();
        b.format = r.destination->format();
        if (r.material) {
            b.shader = r.material->shader;
            b.material = std::make_unique<engine::Material>(*r.material);
        }
        b.pass = r.pass;
        b.depth = r.depth != nullptr;
        // The unique_ptr member makes BlitSeen move-only, so the record is moved in.
        blits.push_back(std::move(b));
    }
    void Present(const engine::RenderTexture& frame) override { presented = frame.id(); }

    bool throughEffects = false;  // the last frame went through image effects
    int64_t sceneTarget = 0, presented = 0;
    std::vector<BlitSeen> blits;

private:
    void NewFrame(bool effects) {
        throughEffects = effects;
        blits.clear();
        sceneTarget = presented = 0;
    }
};

// A world on the manual clock with a main camera drawn through the recording backend at 400 x 200.
struct EffectWorld {
    EffectWorld() {
        testsupport::ResetProcessState();
        engine::Screen::SetSize(400, 200);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        renderer = std::make_unique<engine::SceneRenderer>(backend);
        world->AddSystem(renderer.get());
        cameraObject = world->CreateObject("Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    ~EffectWorld() {
        // The world was given a raw pointer, so the renderer is taken out while both still exist.
        // The process state is reset last, after the world is gone.
        world->RemoveSystem(renderer.get());
        world.reset();
        testsupport::ResetProcessState();
    }
    void Frames(int n, double dt) {
        // A step such as 1.0 / 128 is exact in binary, so 64 of them add up to exactly 0.5 s.
        for (int i = 0; i < n; ++i) world->Step(dt);
    }

    // Declared before the renderer that uses it, and so destroyed after it.
    RecordingBackend backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneRenderer> renderer;
    // Owned by the world: this pointer and camera dangle once a test destroys the object.
    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

// Error lines logged while it lives.
struct ErrorLines {
    ErrorLines() {
        // The callback holds this, so the object must stay where it was built.
        id = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { engine::Log::Unsubscribe(id); }
    int Containing(std::string_view part) const {
        int n = 0;
        // Counts lines, not matches: a line that has the part twice adds 1.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    int id = 0;
    std::vector<std::string> lines;
};

}  // namespace fxtest
