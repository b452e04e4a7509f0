#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/resource/MessageArg.h"
#include "engine/resource/Reflect.h"

namespace engine {

class Transform;

// A named call at a point of a clip, answered by the animator's object or its nearest parent.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string call;
    MessageArg arg;
};

// A curve over clip seconds driving one float field of a registered component ("Transform" takes
// localPosition.x/y/z, localEulerAngles.x/y/z and localScale.x/y/z). `path` names a child of the
// animator's object ("" is the object itself).
struct CurveBinding {
    std::string path;
    std::string component;
    std::string field;
    AnimationCurve curve;
};

struct AnimationClip {
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<CurveBinding> curves;

    // Checks names against the registry and times against the length; false with ctx errors.
    bool Validate(FieldContext& ctx, std::string_view where) const;
};

// Template form:
//   { "length": 1.0, "loop": false,
//     "events": [ { "time": 0.5, "call": "AttackHitTarget", "arg": 1.0 } ],
//     "curves": [ { "component": "DamageText", "field": "AnimationFix_X", "path": "Body",
//                   "curve": [[0, 0], [1, 2]] } ] }
bool Read(const nlohmann::json& j, AnimationClip& out, FieldContext& ctx, std::string_view name);

// Sets one float of a bound field; false when the target does not take it.
bool SetTransformField(Transform& t, std::string_view field, float value);
bool IsTransformField(std::string_view field);

}  // namespace engine
