// The engine's process-wide statics, back to their start-up values (see ProcessReset.h). Time and
// the current world belong to the World, which resets them when it is made and when it goes; the
// handle table, the type registry and the registered scenes are start-up state that no test undoes.
#include <iterator>

#include <glm/glm.hpp>

#include "ProcessReset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/resource/Files.h"

namespace {

const testsupport::NamedReset kEngineResets[] = {
    {"Log",
     [] {
         engine::Log::SetFile({});
         engine::Log::SetEchoToStderr(true);
     }},
    {"Random", [] { engine::Random::InitState(engine::Random::DefaultSeed); }},
    {"InputFeed", [] { engine::InputFeed::Reset(); }},
    {"Files",
     [] {
         engine::Files::SetBeforeRenameHookForTests(nullptr);
         engine::Files::SetWriteFaultHook(nullptr);
         engine::Files::SetDataFolder({});
     }},
    {"Application", [] { engine::Application::ResetQuitForTests(); }},
    {"Physics",
     [] {
         engine::Physics::gravity = glm::vec3(0, -9.81f, 0);
         engine::Physics::queriesHitTriggers = true;
         engine::Physics::autoSyncTransforms = true;
     }},
    {"Screen", [] { engine::Screen::SetSize(1080, 1920); }},
    {"RenderSettings", [] { engine::RenderSettings::setAmbientIntensity(0.35f); }},
    {"QualitySettings", [] { engine::QualitySettings::setAntiAliasing(4); }},
};

[[maybe_unused]] const bool registered =
    testsupport::RegisterResets(testsupport::Layer::Engine, kEngineResets, int(std::size(kEngineResets)));

}  // namespace
