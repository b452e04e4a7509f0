/*
 * Turns the JSON form of a clip into an AnimationClip and writes single transform axes by field
 * name. Read checks the shape from the outside in, handing list entries to ReadEvent and
 * ReadBinding, and stops at the first malformed part. Validate runs last, when length, events and
 * curves are all known, and collects as many errors as it finds. The Transform field names live in
 * one table here, which both the validation and the writing use; other component names are looked
 * up in TypeRegistry.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

// Refusing unknown keys turns a misspelt optional key into an error; otherwise it would silently
// leave the default in place. An empty object passes, so required keys are tested by the callers.
bool CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, FieldContext& ctx,
               const std::string& where) {
    if (!j.is_object()) {
        ctx.Fail(where + " must be an object");
        return false;
    }
    for (const auto& [key, _] : j.items()) {
        bool known = false;
        for (const char* k : allowed) known = known || key == k;
        if (!known) {
            ctx.Fail(where + " has no key '" + key + "'");
            return false;
        }
    }
    return true;
}

// The integer test must come before is_number, which is true for integers as well: 1 becomes an
// int argument, 1.0 a double.
bool ReadArg(const nlohmann::json& j, MessageArg& out, FieldContext& ctx, const std::string& where) {
    if (j.is_string()) {
        out = MessageArg(j.get<std::string>());
    } else if (j.is_number_integer()) {
        out = MessageArg(j.get<int>());
    } else if (j.is_number()) {
        out = MessageArg(j.get<double>());
    } else {
        ctx.Fail(where + ": 'arg' must be a number or text");
        return false;
    }
    return true;
}

// Checks form only. Whether the time lies inside the clip is left to Validate, since an event is
// read without knowledge of the clip's length.
bool ReadEvent(const nlohmann::json& j, AnimationEvent& out, FieldContext& ctx, const std::string& where) {
    if (!CheckKeys(j, {"time", "call", "arg"}, ctx, where)) return false;
    if (!j.contains("time") || !j["time"].is_number() || !j.contains("call") || !j["call"].is_string() ||
        j["call"].get<std::string>().empty()) {
        ctx.Fail(where + " needs a \"time\" and a \"call\"");
        return false;
    }
    out.time = j["time"].get<float>();
    out.call = j["call"].get<std::string>();
    // A missing 'arg' is fine and leaves the default MessageArg.
    return !j.contains("arg") || ReadArg(j["arg"], out.arg, ctx, where);
}

// The names are taken as plain text here and matched against the registry in Validate. A missing
// 'path' stays empty, which means the animator's own object.
bool ReadBinding(const nlohmann::json& j, CurveBinding& out, FieldContext& ctx, const std::string& where) {
    if (!CheckKeys(j, {"path", "component", "field", "curve"}, ctx, where)) return false;
    for (const char* key : {"component", "field"})
        if (!j.contains(key) || !j[key].is_string()) {
            ctx.Fail(where + " needs a \"component\" and a \"field\"");
            return false;
        }
    out.component = j["component"].get<std::string>();
    out.field = j["field"].get<std::string>();
    if (j.contains("path")) {
        if (!j["path"].is_string()) return ctx.Fail(where + ": 'path' must be text"), false;
        out.path = j["path"].get<std::string>();
    }
    if (!j.contains("curve")) return ctx.Fail(where + " needs a \"curve\""), false;
    return Read(j["curve"], out.curve, ctx, where);
}

// One row ties a field name to the vector it belongs to and the index inside it: "localScale.y" is
// part 2, axis 1.
struct TransformAxis {
    const char* name;
    int part;  // 0 position, 1 euler, 2 scale
    int axis;
};
constexpr TransformAxis kTransformFields[] = {
    {"localPosition.x", 0, 0},    {"localPosition.y", 0, 1},    {"localPosition.z", 0, 2},
    {"localEulerAngles.x", 1, 0}, {"localEulerAngles.y", 1, 1}, {"localEulerAngles.z", 1, 2},
    {"localScale.x", 2, 0},       {"localScale.y", 2, 1},       {"localScale.z", 2, 2}};

}  // namespace

bool IsTransformField(std::string_view field) {
    return std::any_of(std::begin(kTransformFields), std::end(kTransformFields),
                       [field](const TransformAxis& a) { return field == a.name; });
}

// Reads the whole vector, replaces one axis and writes it back, so the other two survive:
// "localPosition.y" = 3 turns (1, 2, 5) into (1, 3, 5). An unknown name changes nothing.
bool SetTransformField(Transform& t, std::string_view field, float value) {
    for (const TransformAxis& a : kTransformFields) {
        if (field != a.name) continue;
        glm::vec3 v = a.part == 0 ? t.localPosition() : a.part == 1 ? t.localEulerAngles() : t.localScale();
        v[a.axis] = value;
        if (a.part == 0)
            t.setLocalPosition(v);
        else if (a.part == 1)
            t.setLocalEulerAngles(v);
        else
            t.setLocalScale(v);
        return true;
    }
    return false;
}

bool AnimationClip::Validate(FieldContext& ctx, std::string_view where) const {
    const std::string at(where);
    bool ok = true;
    if (!std::isfinite(length) || length < 0) {
        ctx.Fail(at + ": the clip length must be zero or more seconds");
        ok = false;
    }
    // The range test is negated so that a NaN time fails too. Both ends belong to the clip: with
    // length 1, an event at 1 passes and one at 1.01 does not.
    for (const AnimationEvent& e : events)
        if (!(e.time >= 0 && e.time <= length)) {
            ctx.Fail(at + ": event '" + e.call + "' lies outside the clip");
            ok = false;
        }
    for (const CurveBinding& b : curves) {
        // Transform curves are applied through SetTransformField, so their names are checked
        // against its table and the registry is not asked.
        if (b.component == "Transform") {
            if (!IsTransformField(b.field)) {
                ctx.Fail(at +
                         ": a Transform curve drives localPosition, localEulerAngles or localScale "
                         ".x/.y/.z, not '" +
                         b.field + "'");
                ok = false;
            }
            continue;
        }
        const ComponentTypeInfo* type = TypeRegistry::Find(b.component);
        if (!type) {
            ctx.Fail(at + ": curve names unknown component type '" + b.component + "'");
            ok = false;
        } else if (!type->FindField(b.field)) {
            ctx.Fail(at + ": component " + b.component + " has no field '" + b.field + "'");
            ok = false;
        }
    }
    return ok;
}

// A wrong top-level key leaves `out` untouched; a later failure leaves it partly filled, so
// callers must use it only after true.
bool Read(const nlohmann::json& j, AnimationClip& out, FieldContext& ctx, std::string_view name) {
    const std::string where = "clip of " + std::string(name);
    if (!CheckKeys(j, {"length", "loop", "events", "curves"}, ctx, where)) return false;
    out = AnimationClip{};
    if (j.contains("length")) {
        if (!j["length"].is_number()) return ctx.Fail(where + ": 'length' must be a number"), false;
        out.length = j["length"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return ctx.Fail(where + ": 'loop' must be true or false"), false;
        out.loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return ctx.Fail(where + ": 'events' must be a list"), false;
        for (const auto& e : j["events"]) {
            AnimationEvent event;
            if (!ReadEvent(e, event, ctx, where + " event")) return false;
            out.events.push_back(std::move(event));
        }
        // Stable, so events with equal times keep their template order, which is also the order in
        // which they fire.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return ctx.Fail(where + ": 'curves' must be a list"), false;
        for (const auto& c : j["curves"]) {
            CurveBinding binding;
            if (!ReadBinding(c, binding, ctx, where + " curve")) return false;
            out.curves.push_back(std::move(binding));
        }
    }
    return out.Validate(ctx, where);
}

}  // namespace engine
