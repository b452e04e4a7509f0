/*
 * Keeps a process-wide table of state behaviour types by name and builds configured instances from
 * JSON. AddInfo fills the table, Find looks a type up, and Create combines both with the type's
 * own factory and field setters. A failure in Create is reported through the context and yields
 * null, so a half-configured behaviour never reaches the caller.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Built on first call, so types registered from static initialisers of other files find the map
// ready whatever the initialisation order. The transparent comparator lets Find search by
// string_view without building a string.
std::map<std::string, StateBehaviourTypeInfo, std::less<>>& registry() {
    static std::map<std::string, StateBehaviourTypeInfo, std::less<>> r;
    return r;
}

}  // namespace

bool StateBehaviourRegistry::AddInfo(StateBehaviourTypeInfo info) {
    auto& r = registry();
    if (r.count(info.name)) {
        Log::Error("State behaviour type registered twice: " + info.name);
        return false;
    }
    // The key is copied out first, since `info` itself is moved into the map by the same call.
    std::string name = info.name;
    r.emplace(std::move(name), std::move(info));
    return true;
}

const StateBehaviourTypeInfo* StateBehaviourRegistry::Find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(const nlohmann::json& j, FieldContext& ctx) {
    const nlohmann::json* type = j.is_string()                         ? &j
                                 : j.is_object() && j.contains("type") ? &j["type"]
                                                                       : nullptr;
    if (!type || !type->is_string()) {
        ctx.Fail("a state behaviour is a type name or an object with a \"type\"");
        return nullptr;
    }
    const std::string name = type->get<std::string>();
    const StateBehaviourTypeInfo* info = Find(name);
    if (!info) {
        ctx.Fail("unknown state behaviour type '" + name + "'");
        return nullptr;
    }
    std::unique_ptr<StateBehaviour> b = info->create();
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const StateFieldInfo* field = info->FindField(key);
            if (!field) {
                ctx.Fail("state behaviour " + name + " has no field '" + key + "'");
                return nullptr;
            }
            if (!field->set(*b, value, ctx)) return nullptr;
        }
    return b;
}

}  // namespace engine
