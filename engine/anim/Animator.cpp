/*
 * Runs a state machine whose states play clips. AnimatorSystem calls Advance once a frame; it
 * tries the transitions first, then AdvanceState moves the clip time, fires the events passed and
 * drives the curves. EnterState is the one place that switches to a new state, and stateSerial_
 * lets running code notice that a callback has switched again. Callbacks and event receivers may
 * disable or destroy the animator, so the stepping code checks a handle after calling them. Name
 * lookups are cached in resolved_ and bound_, which must be rebuilt when states, parameters or
 * clips change.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

constexpr int kMaxHopsPerStep = 8;       // zero-length states chained by "next" stop here for a frame
constexpr int64_t kMaxRunsPerStep = 64;  // a huge step through a short loop fires its last runs only
constexpr int kMaxEnterDepth = 8;        // state callbacks that keep switching states

// Decides whether a transition from Any may re-enter the state that is already playing.
bool HasTrigger(const AnimatorTransition& t) {
    return std::any_of(t.conditions.begin(), t.conditions.end(),
                       [](const AnimatorCondition& c) { return c.kind == AnimatorCondition::Kind::Trigger; });
}

// A transition without "from" counts as leaving from any state, so a state called "Any" cannot be
// named as a source.
bool IsAny(const std::string& from) {
    return from.empty() || from == "Any";
}

}  // namespace

// Advances every enabled animator of active objects once per frame, in the order they were enabled.
class AnimatorSystem final : public WorldSystem {
public:
    explicit AnimatorSystem(World&) {}

    void Add(Animator* a) { list_.emplace_back(a); }
    // Empties the slot without erasing it: Remove can be called by a callback in the middle of
    // Animate, where erasing would shift the indices. An animator switched off and on again gets a
    // new slot at the end.
    void Remove(Animator* a) {
        for (auto& h : list_)
            if (h.Get() == a) h.Reset();
    }
    void Animate(World&) override {
        const size_t n = list_.size();  // animators enabled during the phase start next frame
        for (size_t i = 0; i < n; ++i) {
            // Looked up by index in each round, since an Add during the loop can reallocate the
            // list.
            Animator* a = list_[i].Get();
            if (!a || !a->isActiveAndEnabled()) continue;
            a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
        // Emptied slots are dropped here, once no index into the list is in use.
        std::erase_if(list_, [](const Handle<Animator>& h) { return !h; });
    }

private:
    std::vector<Handle<Animator>> list_;
};

// ---- parameters

const Animator::Parameter* Animator::FindParam(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

// Gives the parameter to write to, creating it on first use with the caller's kind. Triggers and
// bools stand in for each other, so SetBool works on a trigger, but an int and a float do not mix:
// that warns and returns null, and the setter then does nothing.
Animator::Parameter* Animator::Param(std::string_view name, ParamKind kind) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Parameter p;
        p.kind = kind;
        // A transition may have cached null for this name, and would go on failing without a fresh
        // lookup.
        resolvedStale_ = true;
        return &parameters_.emplace(std::string(name), p).first->second;
    }
    const auto isFlag = [](ParamKind k) { return k == ParamKind::Trigger || k == ParamKind::Bool; };
    if (it->second.kind == kind || (isFlag(kind) && isFlag(it->second.kind))) return &it->second;
    WarnOnce("Animator on " + gameObject()->name() + ": parameter '" + std::string(name) +
             "' is of another kind; the value is ignored");
    return nullptr;
}

// The first declaration wins. Unlike Param it also records a default, which ResetToDefaults later
// restores.
void Animator::Declare(const std::string& name, ParamKind kind) {
    if (parameters_.count(name)) return;
    Parameter p;
    p.kind = kind;
    resolvedStale_ = true;
    parameters_.emplace(name, p);
    defaults_.emplace(name, p);
}

// The flag stays up until a transition that tests it is taken, ResetTrigger is called or the
// parameters are reset. It can therefore be set long before a fitting state is reached.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Param(name, ParamKind::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Param(name, ParamKind::Trigger)) p->boolValue = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Param(name, ParamKind::Bool)) p->boolValue = value;
}

// Getters do not create parameters: an unknown name or another kind reads as false, and as 0 in
// the number getters.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && (p->kind == ParamKind::Bool || p->kind == ParamKind::Trigger) && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Param(name, ParamKind::Int)) p->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && p->kind == ParamKind::Int ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Param(name, ParamKind::Float)) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParam(name);
    return p && p->kind == ParamKind::Float ? p->floatValue : 0.f;
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParam(name) != nullptr;
}

// Values are overwritten in place and no entry is removed, so the parameter pointers held in
// resolved_ stay good. Parameters created by a setter have no default and go back to zero.
void Animator::ResetToDefaults() {
    for (auto& [name, p] : parameters_) {
        auto d = defaults_.find(name);
        if (d != defaults_.end()) {
            p = d->second;
        } else {
            p.boolValue = false;
            p.intValue = 0;
            p.floatValue = 0;
        }
    }
}

// ---- states

AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
    // A known name returns the existing state: its clip is replaced, while its next, speed and
    // behaviours stay.
    AnimatorState& s = states_[name];
    resolvedStale_ = true;
    s.name = std::move(name);
    s.clip = std::move(clip);
    if (&s == current_) BindCurves();  // the old clip's curves are gone
    return s;
}

AnimatorState* Animator::FindState(std::string_view name) {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

// The state owns the new behaviour; the returned pointer is for the caller's use only.
// OnStateEnter is not called here, even when the state is already playing.
StateBehaviour* Animator::AttachStateBehaviour(std::string_view state, std::string_view typeName) {
    AnimatorState* s = FindState(state);
    FieldContext ctx;
    ctx.file = "Animator on " + gameObject()->name();
    std::unique_ptr<StateBehaviour> made =
        s ? TypeRegistry::CreateStateBehaviour(nlohmann::json(std::string(typeName)), ctx) : nullptr;
    // An unknown state leaves ctx.errors empty, because the registry was not asked. That is how
    // the two warnings are told apart.
    if (!made) {
        WarnOnce(ctx.errors.empty() ? ctx.file + " has no state '" + std::string(state) + "'"
                                    : ctx.errors.front());
        return nullptr;
    }
    s->behaviours.push_back(std::move(made));
    return s->behaviours.back().get();
}

// Declares the tested parameters, so that they exist with a zero value before game code sets them.
// A parameter already present under another kind is kept, and Validate reports the mismatch for
// templates.
void Animator::AddTransition(AnimatorTransition transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                Declare(c.parameter, ParamKind::Trigger);
                break;
            case AnimatorCondition::Kind::Bool:
                Declare(c.parameter, ParamKind::Bool);
                break;
            case AnimatorCondition::Kind::IntEquals:
                Declare(c.parameter, ParamKind::Int);
                break;
            default:
                Declare(c.parameter, ParamKind::Float);
                break;
        }
    }
    transitions_.push_back(std::move(transition));
    resolvedStale_ = true;
}

const std::string& Animator::GetCurrentState() const {
    // Static because the function returns a reference, which must stay valid when no state is
    // playing.
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

float Animator::stateTime() const {
    return float(time_);
}

// Counts finished runs as whole numbers: a looping clip of length 2 with two runs done and time_
// at 0.5 gives 2.25. A clip of zero length counts as finished, and no state gives 0.
float Animator::normalizedTime() const {
    if (!current_) return 0;
    const double length = current_->clip.length;
    if (length <= 0) return 1;
    return float(double(loopsDone_) + time_ / length);
}

// Skips conditions and enters at once. Playing the current state again restarts it from 0, with
// its exit and enter callbacks.
void Animator::Play(std::string_view state) {
    AnimatorState* s = FindState(state);
    if (!s) {
        WarnOnce("Animator on " + gameObject()->name() + " has no state '" + std::string(state) + "'");
        return;
    }
    EnterState(s);
}

// Leaves the current state and starts `state` from 0. Callbacks may call Play and so come back in
// here; the depth limit ends chains that would recurse without end.
void Animator::EnterState(AnimatorState* state) {
    if (enterDepth_ >= kMaxEnterDepth) {
        WarnOnce("Animator on " + gameObject()->name() + ": state callbacks keep switching states");
        return;
    }
    ++enterDepth_;
    // A nested entry raises stateSerial_ above this number. The outer call then stops its own
    // callbacks and lets the newer switch stand.
    const uint64_t serial = ++stateSerial_;
    if (AnimatorState* previous = current_) {
        for (size_t i = 0; i < previous->behaviours.size() && stateSerial_ == serial; ++i)
            previous->behaviours[i]->OnStateExit(*this, previous->name);
    }
    // Exit callbacks ran while current_ was still the old state. If one of them switched, the
    // nested call has already set everything and this entry is dropped.
    if (stateSerial_ == serial) {
        current_ = state;
        time_ = 0;
        firedUpTo_ = -1;  // events at time 0 fire on the first step
        loopsDone_ = 0;
        // Bound before the enter callbacks run, because a callback may switch on to another state,
        // whose bindings must not be overwritten afterwards.
        BindCurves();
        for (size_t i = 0; i < state->behaviours.size() && stateSerial_ == serial; ++i)
            state->behaviours[i]->OnStateEnter(*this, state->name);
    }
    --enterDepth_;
}

// ---- the frame step

void Animator::OnEnable() {
    world()->Service<AnimatorSystem>().Add(this);
    // Without a pending reset the animator goes on in the same state at the same time.
    if (!needsReset_) return;
    needsReset_ = false;
    // Parameters are reset first, so enter callbacks see the defaults. Clearing current_ next
    // means the state left behind gets no OnStateExit.
    ResetToDefaults();
    current_ = nullptr;
    if (AnimatorState* s = DefaultState()) EnterState(s);
}

// Falls back to a lone state only when no name is given. A wrong name, or several states without a
// name, gives null.
AnimatorState* Animator::DefaultState() {
    if (AnimatorState* s = FindState(defaultState)) return s;
    return defaultState.empty() && states_.size() == 1 ? &states_.begin()->second : nullptr;
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = world()->FindService<AnimatorSystem>()) system->Remove(this);
    // Switching the animator off pauses it; deactivating its object starts it afresh next time.
    if (!gameObject()->activeInHierarchy() && !keepStateOnDisable) needsReset_ = true;
}

// Looks up the names once, so that a frame compares pointers. Entry i belongs to transitions_[i],
// and its parameters line up with that transition's conditions. Unknown names become null and are
// dealt with when the transitions are tried.
void Animator::ResolveTransitions() {
    resolved_.clear();
    resolved_.reserve(transitions_.size());
    for (const AnimatorTransition& t : transitions_) {
        ResolvedTransition r;
        r.any = IsAny(t.from);
        r.from = r.any ? nullptr : FindState(t.from);
        r.to = FindState(t.to);
        r.trigger = HasTrigger(t);
        for (const AnimatorCondition& c : t.conditions) {
            auto it = parameters_.find(c.parameter);
            r.parameters.push_back(it == parameters_.end() ? nullptr : &it->second);
        }
        resolved_.push_back(std::move(r));
    }
    // The pointers lead into this animator's own maps. Should the cache end up in another
    // Animator, the resolvedBy_ test in TryTransitions fails and it is built anew.
    resolvedBy_ = this;
    resolvedStale_ = false;
}

// The conditions are joined by "and". A transition without conditions does not hold, nor does one
// whose parameter is missing.
bool Animator::ConditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const {
    if (t.conditions.empty()) return false;
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        const Parameter* p = r.parameters[i];
        if (!p) return false;
        // Lets greater and less work on int parameters too: an int of 3 passes "greater" 2.5.
        const float number = p->kind == ParamKind::Int ? float(p->intValue) : p->floatValue;
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                if (!p->boolValue) return false;
                break;
            case AnimatorCondition::Kind::Bool:
                if (p->boolValue != c.boolValue) return false;
                break;
            case AnimatorCondition::Kind::IntEquals:
                if (p->kind != ParamKind::Int || p->intValue != c.intValue) return false;
                break;
            case AnimatorCondition::Kind::FloatGreater:
                if (!(number > c.floatValue)) return false;
                break;
            case AnimatorCondition::Kind::FloatLess:
                if (!(number < c.floatValue)) return false;
                break;
        }
    }
    return true;
}

// Takes at most one transition per call, the first that holds, so the order of the list is the
// priority.
bool Animator::TryTransitions() {
    if (resolvedStale_ || resolvedBy_ != this || resolved_.size() != transitions_.size())
        ResolveTransitions();
    // Transitions from every state come first, then the current state's own, each in order.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions_.size(); ++i) {
            const AnimatorTransition& t = transitions_[i];
            const ResolvedTransition& r = resolved_[i];
            if (r.any != (pass == 0)) continue;
            if (!r.any && r.from != current_) continue;
            // A lasting condition such as a bool would restart the current state on each frame. A
            // trigger is used up when taken, so it may restart the state even without toSelf.
            if (r.any && r.to == current_ && !t.toSelf && !r.trigger) continue;
            if (!ConditionsHold(t, r)) continue;
            AnimatorState* to = r.to;
            // Tested before the triggers are cleared, so an unknown target does not use them up.
            if (!to) continue;
            // Done before EnterState, so that a callback can raise the same trigger again without
            // losing it. Only the triggers of the transition taken are cleared. The pointers are
            // not null, since ConditionsHold returned true.
            for (size_t c = 0; c < t.conditions.size(); ++c)
                if (t.conditions[c].kind == AnimatorCondition::Kind::Trigger)
                    r.parameters[c]->boolValue = false;
            EnterState(to);  // `t` and `r` may be gone after this: callbacks can add transitions
            return true;
        }
    }
    return false;
}

// The default state is entered here when none is playing yet, as happens if states are added after
// enabling. Transitions come before time, so a newly entered state already receives this frame's
// seconds.
void Animator::Advance(float seconds) {
    if (!current_) {
        AnimatorState* s = DefaultState();
        if (!s) return;
        EnterState(s);
    }
    Handle<Animator> self(this);
    if (!current_) return;
    TryTransitions();
    // `self` is tested first, because the other two read members of an animator that a callback
    // may have destroyed.
    if (!self || !isActiveAndEnabled() || !current_) return;
    AdvanceState(std::max(0.0, double(seconds)));
}

// Fires the events later than `after` and not later than `upTo`, so consecutive steps do not fire
// one twice. False means that a receiver destroyed or disabled the animator or switched its state;
// the caller must then stop without touching members.
bool Animator::FireClipEvents(const AnimatorState& state, double after, double upTo) {
    const AnimationClip& clip = state.clip;
    if (clip.events.empty() || upTo <= after) return true;
    Handle<Animator> self(this);
    const uint64_t serial = stateSerial_;
    const auto fire = [&](size_t i) {
        const AnimationEvent event = clip.events[i];  // a receiver may edit the clip
        FireEvent(event.call, event.arg);
        return self && isActiveAndEnabled() && stateSerial_ == serial;
    };
    const double length = clip.length;
    if (!clip.loop || length <= 0) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const double t = clip.events[i].time;
            if (t > after && t <= upTo && !fire(i)) return false;
        }
        return true;
    }
    // Event times repeat once per run. With length 1, an event at 0.25 and a step from 0.9 to 2.3,
    // runs 0 to 2 give 0.25, 1.25 and 2.25, and the last two fire. The starting mark of -1 would
    // give run -1, so it is raised to 0.
    int64_t first = after < 0 ? 0 : int64_t(std::floor(after / length));
    const int64_t last = int64_t(std::floor(upTo / length));
    first = std::max(first, last - kMaxRunsPerStep);
    for (int64_t run = first; run <= last; ++run)
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const double t = double(run) * length + clip.events[i].time;
            if (t > after && t <= upTo && !fire(i)) return false;
        }
    return true;
}

// Spends the seconds on the current state. A looping clip uses them up; a finished clip with a
// "next" passes the rest on, so chained states lose no time at the seam.
void Animator::AdvanceState(double seconds) {
    Handle<Animator> self(this);
    double remaining = seconds;
    for (int hop = 0; hop < kMaxHopsPerStep && current_; ++hop) {
        AnimatorState* state = current_;
        // A negative speed is treated as 0, so clips do not run backwards.
        const double rate = std::max(0.0, double(speed) * double(state->speed));
        const double step = remaining * rate;
        const double length = state->clip.length;
        if (state->clip.loop && length > 0) {
            // `to` may lie beyond the clip's end, and the events are fired before it is wrapped.
            // With length 2, time_ 1.5 and step 3 it is 4.5: two runs are added and time_ becomes
            // 0.5.
            double to = time_ + step;
            if (!FireClipEvents(*state, firedUpTo_, to)) return;
            if (to >= length) {
                const double runs = std::floor(to / length);
                loopsDone_ += int64_t(runs);
                to -= runs * length;
            }
            time_ = firedUpTo_ = to;
            DriveCurves(time_);
            return;
        }
        const double to = time_ + step;
        // A clip that does not loop holds at its end. From then on `stop` equals firedUpTo_, so
        // FireClipEvents sees an empty span and does not repeat the last events.
        const double stop = std::min(to, std::max(0.0, length));
        if (!FireClipEvents(*state, firedUpTo_, stop)) return;
        time_ = stop;
        firedUpTo_ = std::max(firedUpTo_, stop);
        DriveCurves(time_);
        // Without a "next" the state stays current, and its curves go on writing their end values
        // in later frames.
        if (to < length || state->next.empty()) return;
        AnimatorState* next = FindState(state->next);
        if (!next) return;
        // Turns leftover clip time back into seconds, since the next state has its own speed. With
        // length 1, time_ 0.9, rate 2 and 0.2 s to spend, `to` is 1.3 and 0.3 / 2 = 0.15 s remain.
        remaining = rate > 0 ? (to - length) / rate : 0;
        EnterState(next);
        if (!self || !isActiveAndEnabled()) return;
    }
}

// ---- curves

void Animator::BindCurves() {
    // Resolves targets once per state entry. A curve whose target is missing is left out with a
    // warning and the others still run; a child added later is found at the next entry.
    bound_.clear();
    if (!current_) return;
    for (const CurveBinding& b : current_->clip.curves) {
        Object* target = b.path.empty() ? gameObject() : gameObject()->FindChild(b.path);
        if (!target) {
            WarnOnce("Animator on " + gameObject()->name() + ": no child '" + b.path + "' for a curve");
            continue;
        }
        BoundCurve bc;
        // Points into the clip's own curve list, so the binding must be rebuilt when that clip is
        // replaced, as AddState does.
        bc.binding = &b;
        if (b.component == "Transform") {
            bc.transform = target->transform();
        } else {
            const ComponentTypeInfo* type = TypeRegistry::Find(b.component);
            Component* c = TypeRegistry::FindComponent(*target, b.component);
            bc.field = type ? type->FindField(b.field) : nullptr;
            if (!c || !bc.field) {
                WarnOnce("Animator on " + gameObject()->name() + ": no " + b.component + "." + b.field +
                         " on '" + target->name() + "' for a curve");
                continue;
            }
            bc.component = c;
        }
        bound_.push_back(bc);
    }
}

// Targets are held by handles, so a curve whose object has been destroyed is passed over. Fields
// outside Transform are written through the registry's JSON setter, the same kind of call that
// reads them from a template.
void Animator::DriveCurves(double clipTime) {
    for (const BoundCurve& bc : bound_) {
        const float value = bc.binding->curve.Evaluate(float(clipTime));
        if (Transform* t = bc.transform.Get()) {
            SetTransformField(*t, bc.binding->field, value);
        } else if (Component* c = bc.component.Get()) {
            if (!bc.field->set(*c, nlohmann::json(value), curveContext_)) {
                for (const std::string& e : curveContext_.errors) WarnOnce("Animator curve: " + e);
                // curveContext_ is reused from call to call, so old errors would otherwise be
                // reported again and pile up.
                curveContext_.errors.clear();
            }
        }
    }
}

// Offers the call to the animator's object and then to its parents, stopping at the first one
// where a receiver answers. True means it was answered.
bool Animator::FireEvent(std::string_view call, const MessageArg& arg) {
    Handle<Object> at(gameObject());
    while (Object* o = at.Get()) {
        Handle<Object> parent(o->parent());  // taken first: a receiver may move the object
        if (DeliverMessage(*o, call, arg) > 0) return true;
        at = parent;
    }
    ReportUnansweredMessage(call);
    return false;
}

// The message text is the key, so a fault that recurs each frame is logged once per animator,
// while a different name or target still gets its own line.
void Animator::WarnOnce(const std::string& message) const {
    if (warned_.insert(message).second) Log::Warning(message);
}

// ---- template form

namespace {

// Appends a condition for each test found in one object, so {"trigger": "Hit", "int": "Stage",
// "equals": 2} adds two that must hold together. Finding none is not an error here;
// ReadTransitions checks the total.
bool ReadCondition(const nlohmann::json& j, std::vector<AnimatorCondition>& out, FieldContext& ctx,
                   const std::string& where) {
    using Kind = AnimatorCondition::Kind;
    const auto name = [&](const char* key, std::string& into) {
        if (!j[key].is_string() || j[key].get<std::string>().empty()) {
            ctx.Fail(where + ": '" + key + "' must name a parameter");
            return false;
        }
        into = j[key].get<std::string>();
        return true;
    };
    // Both kinds read their value from the same "equals" key, so one object could not serve the
    // two.
    if (j.contains("bool") && j.contains("int")) {
        ctx.Fail(where + ": one condition tests a bool or an int, not both");
        return false;
    }
    if (j.contains("trigger")) {
        AnimatorCondition c;
        c.kind = Kind::Trigger;
        if (!name("trigger", c.parameter)) return false;
        out.push_back(c);
    }
    if (j.contains("bool")) {
        AnimatorCondition c;
        c.kind = Kind::Bool;
        if (!name("bool", c.parameter)) return false;
        // Without "equals" the condition keeps the default value of AnimatorCondition::boolValue.
        if (j.contains("equals")) {
            if (!j["equals"].is_boolean()) return ctx.Fail(where + ": a bool equals true or false"), false;
            c.boolValue = j["equals"].get<bool>();
        }
        out.push_back(c);
    }
    if (j.contains("int")) {
        AnimatorCondition c;
        c.kind = Kind::IntEquals;
        if (!name("int", c.parameter)) return false;
        if (!j.contains("equals") || !j["equals"].is_number_integer())
            return ctx.Fail(where + ": an int condition needs a whole number to equal"), false;
        c.intValue = j["equals"].get<int>();
        out.push_back(c);
    }
    if (j.contains("float")) {
        if (!j.contains("greater") && !j.contains("less"))
            return ctx.Fail(where + ": a float condition needs \"greater\" or \"less\""), false;
        // Giving both bounds makes two conditions and so an open range: "greater" 1 with "less" 3
        // holds for 2, but not for 1 or 3.
        for (const char* key : {"greater", "less"}) {
            if (!j.contains(key)) continue;
            AnimatorCondition c;
            c.kind = key[0] == 'g' ? Kind::FloatGreater : Kind::FloatLess;
            if (!name("float", c.parameter)) return false;
            if (!j[key].is_number()) return ctx.Fail(where + ": '" + key + "' must be a number"), false;
            c.floatValue = j[key].get<float>();
            out.push_back(c);
        }
    }
    return true;
}

bool OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, FieldContext& ctx,
              const std::string& where) {
    if (!j.is_object()) return ctx.Fail(where + " must be an object"), false;
    for (const auto& item : j.items()) {
        const std::string& key = item.key();  // a named reference: lambdas may capture it
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }))
            return ctx.Fail(where + " has no key '" + key + "'"), false;
    }
    return true;
}

}  // namespace

// Static, because the registry calls it with a plain Component. The cast relies on its being
// registered for Animator alone.
bool Animator::ReadStates(Component& c, const nlohmann::json& j, FieldContext& ctx) {
    auto& self = static_cast<Animator&>(c);
    if (!j.is_object()) return ctx.Fail("Animator 'states' must map state names to states"), false;
    for (const auto& [name, body] : j.items()) {
        const std::string where = "Animator state '" + name + "'";
        if (!OnlyKeys(body, {"clip", "next", "speed", "behaviours"}, ctx, where)) return false;
        // A state without a clip keeps the default one of length 1 without loop, so at speed 1 its
        // "next" follows after a second.
        AnimationClip clip;
        if (body.contains("clip") && !Read(body["clip"], clip, ctx, name)) return false;
        AnimatorState& s = self.AddState(name, std::move(clip));
        if (body.contains("next")) {
            if (!body["next"].is_string()) return ctx.Fail(where + ": 'next' must name a state"), false;
            s.next = body["next"].get<std::string>();
        }
        if (body.contains("speed")) {
            if (!body["speed"].is_number()) return ctx.Fail(where + ": 'speed' must be a number"), false;
            s.speed = body["speed"].get<float>();
        }
        if (body.contains("behaviours")) {
            if (!body["behaviours"].is_array())
                return ctx.Fail(where + ": 'behaviours' must be a list"), false;
            for (const auto& b : body["behaviours"]) {
                std::unique_ptr<StateBehaviour> made = TypeRegistry::CreateStateBehaviour(b, ctx);
                if (!made) return false;
                s.behaviours.push_back(std::move(made));
            }
        }
    }
    // Checked later, since a state may name one that comes after it and "defaultState" may not
    // have been read yet.
    self.QueueValidation(ctx);
    return true;
}

// The short form for states that need nothing but a clip. A name that already exists is refused,
// where AddState would replace its clip.
bool Animator::ReadClips(Component& c, const nlohmann::json& j, FieldContext& ctx) {
    auto& self = static_cast<Animator&>(c);
    if (!j.is_object()) return ctx.Fail("Animator 'clips' must map state names to clips"), false;
    for (const auto& [name, body] : j.items()) {
        AnimationClip clip;
        if (!Read(body, clip, ctx, name)) return false;
        if (self.FindState(name)) return ctx.Fail("Animator state '" + name + "' is given twice"), false;
        self.AddState(name, std::move(clip));
    }
    self.QueueValidation(ctx);
    return true;
}

bool Animator::ReadTransitions(Component& c, const nlohmann::json& j, FieldContext& ctx) {
    auto& self = static_cast<Animator&>(c);
    if (!j.is_array()) return ctx.Fail("Animator 'transitions' must be a list"), false;
    for (const auto& t : j) {
        const std::string where = "Animator transition";
        if (!OnlyKeys(t,
                      {"from", "to", "trigger", "bool", "int", "float", "equals", "greater", "less",
                       "conditions", "toSelf"},
                      ctx, where))
            return false;
        AnimatorTransition tr;
        if (!t.contains("to") || !t["to"].is_string())
            return ctx.Fail(where + " needs a \"to\" state"), false;
        tr.to = t["to"].get<std::string>();
        if (t.contains("from")) {
            if (!t["from"].is_string()) return ctx.Fail(where + ": 'from' must name a state or Any"), false;
            tr.from = t["from"].get<std::string>();
        }
        if (t.contains("toSelf")) {
            if (!t["toSelf"].is_boolean()) return ctx.Fail(where + ": 'toSelf' must be true or false"), false;
            tr.toSelf = t["toSelf"].get<bool>();
        }
        // Tests written directly on the transition and those in its "conditions" list end up in
        // one list and must hold together.
        if (!ReadCondition(t, tr.conditions, ctx, where + " to " + tr.to)) return false;
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array()) return ctx.Fail(where + ": 'conditions' must be a list"), false;
            for (const auto& cond : t["conditions"]) {
                if (!OnlyKeys(cond, {"trigger", "bool", "int", "float", "equals", "greater", "less"}, ctx,
                              where + " condition"))
                    return false;
                if (!ReadCondition(cond, tr.conditions, ctx, where + " to " + tr.to)) return false;
            }
        }
        // ConditionsHold refuses an empty list, so such a transition could not be taken.
        if (tr.conditions.empty())
            return ctx.Fail(where + " to " + tr.to + " needs a condition (a clip's end uses \"next\")"),
                   false;
        self.AddTransition(std::move(tr));
    }
    self.QueueValidation(ctx);
    return true;
}

// The JSON type sets the kind: 0 makes an int and 0.0 a float, so a float parameter needs its
// decimal point.
bool Animator::ReadParameters(Component& c, const nlohmann::json& j, FieldContext& ctx) {
    auto& self = static_cast<Animator&>(c);
    if (!j.is_object()) return ctx.Fail("Animator 'parameters' must map names to values"), false;
    for (const auto& [name, value] : j.items()) {
        Parameter p;
        if (value.is_boolean()) {
            p.kind = ParamKind::Bool;
            p.boolValue = value.get<bool>();
        } else if (value.is_number_integer()) {
            p.kind = ParamKind::Int;
            p.intValue = value.get<int>();
        } else if (value.is_number()) {
            p.kind = ParamKind::Float;
            p.floatValue = value.get<float>();
        } else if (value == "trigger") {
            p.kind = ParamKind::Trigger;
        } else {
            return ctx.Fail("Animator parameter '" + name + "' must be true/false, a number or \"trigger\""),
                   false;
        }
        // Overwrites what AddTransition may have declared earlier, so "parameters" can stand
        // before or after "transitions" in the template.
        self.parameters_[name] = p;
        self.defaults_[name] = p;
        self.resolvedStale_ = true;
    }
    return true;
}

// Several readers ask for the same check, and the flag keeps it to one run. The queued call refers
// to this animator and to `ctx`, so both must still exist when the deferred list is run.
void Animator::QueueValidation(FieldContext& ctx) {
    if (validationQueued_) return;
    validationQueued_ = true;
    ctx.deferred.push_back([this, &ctx] { Validate(ctx); });
}

// Reports problems without stopping at the first, so one load shows the whole list.
bool Animator::Validate(FieldContext& ctx) const {
    bool ok = true;
    const auto fail = [&](const std::string& message) {
        ctx.Fail("Animator on " + gameObject()->name() + ": " + message);
        ok = false;
    };
    const auto exists = [&](const std::string& s) { return states_.count(s) > 0; };
    if (!defaultState.empty() && !exists(defaultState)) fail("no default state '" + defaultState + "'");
    if (defaultState.empty() && states_.size() > 1) fail("several states need a \"defaultState\"");
    for (const auto& [name, s] : states_)
        if (!s.next.empty() && !exists(s.next))
            fail("state '" + name + "' goes on to unknown '" + s.next + "'");
    for (const AnimatorTransition& t : transitions_) {
        if (!IsAny(t.from) && !exists(t.from)) fail("a transition leaves unknown state '" + t.from + "'");
        if (!exists(t.to)) fail("a transition enters unknown state '" + t.to + "'");
        for (const AnimatorCondition& c : t.conditions) {
            const Parameter* p = FindParam(c.parameter);
            const bool numeric = c.kind == AnimatorCondition::Kind::FloatGreater ||
                                 c.kind == AnimatorCondition::Kind::FloatLess;
            const bool flag =
                c.kind == AnimatorCondition::Kind::Trigger || c.kind == AnimatorCondition::Kind::Bool;
            // A trigger or bool test accepts either flag kind, greater and less accept a float or
            // an int, and equality accepts an int only. A parameter that does not exist fits
            // nothing.
            const bool fits = p && (flag      ? (p->kind == ParamKind::Bool || p->kind == ParamKind::Trigger)
                                    : numeric ? (p->kind == ParamKind::Float || p->kind == ParamKind::Int)
                                              : p->kind == ParamKind::Int);
            if (!fits) fail("parameter '" + c.parameter + "' does not fit the condition testing it");
        }
    }
    return ok;
}

}  // namespace engine

// The four FieldInfo entries hand their JSON to the readers above, while the FIELD entries are
// bound directly to members.
REGISTER_COMPONENT_NAMED(engine::Animator, "Animator", FIELD(speed), FIELD(unscaledTime),
                         FIELD(keepStateOnDisable), FIELD(defaultState),
                         ::engine::FieldInfo{"states", &Self::ReadStates},
                         ::engine::FieldInfo{"clips", &Self::ReadClips},
                         ::engine::FieldInfo{"transitions", &Self::ReadTransitions},
                         ::engine::FieldInfo{"parameters", &Self::ReadParameters});
