#pragma once
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/resource/TypeRegistry.h"

namespace engine::uifields {

// "enabled": false in a template switches the component off before it first runs.
inline FieldInfo Enabled() {
    return {"enabled", [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                bool on = true;
                if (!fields::Read(j, on, ctx, "enabled")) return false;
                static_cast<Behaviour&>(c).setEnabled(on);
                return true;
            }};
}

// An enum written by name ("Filled") or by its number.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& j, E& out, FieldContext& ctx, std::string_view field,
              const std::pair<const char*, E> (&names)[N]) {
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) return out = value, true;
    } else if (j.is_number_integer()) {
        for (const auto& [name, value] : names)
            if (j.get<int>() == int(value)) return out = value, true;
    }
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    ctx.Fail("field '" + std::string(field) + "' must be one of " + known);
    return false;
}

}  // namespace engine::uifields
