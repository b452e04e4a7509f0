// The engine's process-wide statics, back to their start-up values (see ProcessReset.h), one call
// per owner. Time and the current world belong to the World, which resets them when it is made and
// when it goes; the handle table, the registries and the front end's settings are start-up state
// that no test undoes (docs/ARCHITECTURE.md, "Process-wide state").
#include <iterator>

#include "ProcessReset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/resource/BackgroundWriter.h"
#include "engine/resource/Files.h"

namespace {

const testsupport::NamedReset kEngineResets[] = {
    {"Log", [] { engine::Log::ResetStatics(); }},
    {"Random", [] { engine::Random::ResetStatics(); }},
    {"InputFeed", [] { engine::InputFeed::ResetStatics(); }},
    // Before the files: a write still running would meet a data folder or hooks being changed.
    {"BackgroundWriter", [] { engine::BackgroundWriter::ResetStatics(); }},
    {"Files", [] { engine::Files::ResetStatics(); }},
    {"Application", [] { engine::Application::ResetStatics(); }},
    {"Physics", [] { engine::Physics::ResetStatics(); }},
    {"Screen", [] { engine::Screen::ResetStatics(); }},
    {"RenderSettings", [] { engine::RenderSettings::ResetStatics(); }},
    {"QualitySettings", [] { engine::QualitySettings::ResetStatics(); }},
};

[[maybe_unused]] const bool registered =
    testsupport::RegisterResets(testsupport::Layer::Engine, kEngineResets, int(std::size(kEngineResets)));

}  // namespace
