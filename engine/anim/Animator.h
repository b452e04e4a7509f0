#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/resource/FieldInfo.h"
#include "engine/resource/MessageArg.h"
#include "engine/resource/Reflect.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::string next;  // entered when a clip that does not loop reaches its end
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
};

struct AnimatorCondition {
    enum class Kind { Trigger, Bool, IntEquals, FloatGreater, FloatLess };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;
    int intValue = 0;
    float floatValue = 0;
};

struct AnimatorTransition {
    std::string from;  // "" or "Any": from every state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Whether a transition from every state may restart the state it leads to. Triggers are
    // consumed, so they may; a flag that stays set would restart the state every frame.
    bool toSelf = false;
};

// Named parameters and a small state machine of clips. Advances after the frame's routines, on
// scaled or unscaled time, while its object is active and it is enabled. Switching it off pauses
// it; deactivating its object puts it back to its default state and parameter values (unless
// keepStateOnDisable is set), so a shown-again widget plays from its start.
//
// Template form:
//   { "type": "Animator", "speed": 1, "unscaledTime": false, "defaultState": "Idle",
//     "parameters": { "Walking": false, "Step": 0, "Speed_f": 0.0, "Attack": "trigger" },
//     "states": { "Idle": { "clip": { "length": 1, "loop": true } },
//                 "Attack": { "clip": { <see AnimationClip> }, "next": "Idle", "speed": 1,
//                             "behaviours": [ "TypeName", { "type": "TypeName", <field>: <value> } ] } },
//     "transitions": [ { "from": "Any", "to": "Attack", "trigger": "Attack" },
//                      { "to": "Die", "bool": "DieFlag", "equals": true },
//                      { "from": "Idle", "to": "Walk", "int": "MoveType", "equals": 1 },
//                      { "to": "Run", "float": "Speed_f", "greater": 0.5 },
//                      { "to": "Idle", "conditions": [ { "float": "Speed_f", "less": 0.1 }, ... ] } ] }
// "clips": { "Name": <clip> } is a short form for states that hold nothing but a clip.
class Animator : public Behaviour {
public:
    float speed = 1;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;
    std::string defaultState;

    // Parameters. Setting one that was never declared declares it with that kind; reading one
    // that does not exist answers false or 0. A set of the wrong kind is refused (logged once).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also a trigger's pending state
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters `state` from its start at once (leaving the current one). Unknown names are logged.
    void Play(std::string_view state);
    const std::string& GetCurrentState() const;
    bool IsInState(std::string_view state) const { return GetCurrentState() == state; }
    float stateTime() const;       // seconds into the current clip (within one loop)
    float normalizedTime() const;  // loops counted: 2.5 is halfway through the third run

    // Delivers an event as a clip would: to the animator's object, else its nearest parent that
    // answers. False (logged once per name) when nobody does.
    bool FireEvent(std::string_view call, const MessageArg& arg = {});

    // Building in code.
    AnimatorState& AddState(std::string name, AnimationClip clip = {});
    AnimatorState* FindState(std::string_view name);
    void AddTransition(AnimatorTransition transition);
    // A registered state behaviour by its type name, with its default field values; null (and
    // logged) for an unknown state or type.
    StateBehaviour* AttachStateBehaviour(std::string_view state, std::string_view typeName);
    template <class T, class... Args>
    T* AddStateBehaviour(std::string_view state, Args&&... args) {
        AnimatorState* s = FindState(state);
        if (!s) return nullptr;
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        s->behaviours.push_back(std::move(b));
        return raw;
    }

    // One step of `seconds` of animator time (before speed); the frame's animator phase calls it.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECTABLE(Animator);

    enum class ParamKind { Trigger, Bool, Int, Float };
    struct Parameter {
        ParamKind kind = ParamKind::Bool;
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0;
    };
    struct BoundCurve {
        const CurveBinding* binding = nullptr;
        Handle<Component> component;  // none for a Transform binding
        Handle<Transform> transform;
        const FieldInfo* field = nullptr;
    };

    // Template readers.
    static bool ReadStates(Component& c, const nlohmann::json& j, FieldContext& ctx);
    static bool ReadClips(Component& c, const nlohmann::json& j, FieldContext& ctx);
    static bool ReadTransitions(Component& c, const nlohmann::json& j, FieldContext& ctx);
    static bool ReadParameters(Component& c, const nlohmann::json& j, FieldContext& ctx);
    void QueueValidation(FieldContext& ctx);
    bool Validate(FieldContext& ctx) const;

    Parameter* Param(std::string_view name, ParamKind kind);
    const Parameter* FindParam(std::string_view name) const;
    void Declare(const std::string& name, ParamKind kind);
    void ResetToDefaults();
    // A transition's states and its conditions' parameters, looked up once: states and parameters
    // are map nodes that are never removed, so the pointers hold until one is added.
    struct ResolvedTransition {
        AnimatorState* from = nullptr;  // null for "Any" or a state there is not
        AnimatorState* to = nullptr;
        bool any = false;
        bool trigger = false;
        std::vector<Parameter*> parameters;  // by condition; null for an undeclared one
    };
    void ResolveTransitions();
    bool ConditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const;
    bool TryTransitions();
    void EnterState(AnimatorState* state);
    AnimatorState* DefaultState();
    void AdvanceState(double seconds);
    bool FireClipEvents(const AnimatorState& state, double after, double upTo);
    void BindCurves();
    void DriveCurves(double clipTime);
    void WarnOnce(const std::string& message) const;

    std::map<std::string, AnimatorState, std::less<>> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::map<std::string, Parameter, std::less<>> defaults_;  // as declared, for resets
    AnimatorState* current_ = nullptr;
    double time_ = 0;           // seconds into the current run of the clip
    double firedUpTo_ = -1;     // events at or before this clip time have fired
    int64_t loopsDone_ = 0;     // whole runs of a looping clip
    uint64_t stateSerial_ = 0;  // changes whenever a state is entered
    int enterDepth_ = 0;
    bool needsReset_ = true;
    bool validationQueued_ = false;
    std::vector<ResolvedTransition> resolved_;
    const Animator* resolvedBy_ = nullptr;  // a copied animator looks up its own nodes
    bool resolvedStale_ = true;             // a state, parameter or transition came since
    std::vector<BoundCurve> bound_;
    FieldContext curveContext_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
