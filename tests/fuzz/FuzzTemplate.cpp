// Object templates: any JSON parsed and checked, and what parses built into a world and destroyed.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::Quiet(), true);
    (void)quiet;
    const nlohmann::json json = nlohmann::json::parse(fuzz::Bytes(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    std::string error;
    const auto tmpl = engine::Template::Parse("Fuzz", json, error);
    if (!tmpl) return 0;
    engine::World world(std::make_unique<engine::ManualClock>());
    if (engine::Object* o = engine::Instantiate(world, *tmpl, nullptr)) world.Destroy(o);
    world.Step(0.02);
    return 0;
}
