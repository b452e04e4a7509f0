/*
 * Runs tweens as shared state records held in a list by a per-world service, while the Tween
 * handles hold only weak references. The static makers add a record, the chained setters fill it
 * in, and each Animate call steps the live records and then drops the dead ones. Cancelling only
 * marks a record as finished, so it can happen inside a callback while the list is being walked.
 * Once a record is dropped, its handles read as not running and their setters do nothing.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// OutBounce is four parabolas of the same steepness, each shifted so that it meets the next. The
// last one lands on the end value: at t = 1 the shifted t is 0.125 / 2.75, about 0.04545, which
// squared and times 7.5625 gives 0.015625, and adding 0.984375 makes 1.
float EaseValue(Ease ease, float t) {
    constexpr float kHalfPi = 1.57079632679f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kHalfPi);
        case Ease::InQuad:
            return t * t;
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

struct TweenState {
    enum class Kind { Value, Scale } kind = Kind::Value;
    Handle<Object> owner;
    // Tells a tween made without an owner, which runs on, from one whose owner has since been
    // destroyed, which must end; the handle is empty in both cases.
    bool hasOwner = false;
    Handle<Transform> target;
    float from = 0, to = 1;
    glm::vec3 scaleFrom{1.f}, scaleTo{1.f};
    float seconds = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    bool yoyo = false;
    bool unscaled = false;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    double elapsed = 0;
    int64_t madeInFrame = 0;
    bool finished = false;

    bool Alive() const {
        if (finished) return false;
        if (hasOwner && !owner) return false;
        return kind != Kind::Scale || bool(target);
    }
};

// Advances the world's tweens in the order they were made.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World&) {}

    std::shared_ptr<TweenState> Make() {
        auto s = std::make_shared<TweenState>();
        // Animate skips a record made in the current frame, which leaves the caller time to finish
        // chaining setters before the first step.
        s->madeInFrame = Time::frameCount();
        list_.push_back(s);
        return s;
    }

    int CancelAll(const Object* object) {
        int n = 0;
        for (auto& s : list_) {
            // Finished records can stay in the list until the next sweep, so they are skipped to
            // keep the count to tweens this call really ended.
            if (s->finished) continue;
            const bool owned = s->hasOwner && s->owner.Get() == object;
            const bool targeted = s->target && s->target->gameObject() == object;
            if (owned || targeted) {
                s->finished = true;
                ++n;
            }
        }
        return n;
    }

    void Animate(World&) override {
        const size_t n = list_.size();  // tweens made by callbacks start next frame
        // Walks by index because a callback may make a tween, and the push_back can reallocate the
        // list. Nothing is removed during the walk, so the first n entries stay in place.
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<TweenState> s = list_[i];  // held: a callback may cancel it
            if (!s->Alive() || s->madeInFrame == Time::frameCount()) continue;
            Step(*s, s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
        // Sweeps once after all callbacks have run. This also drops tweens whose owner or scale
        // target was destroyed, without calling them.
        std::erase_if(list_, [](const std::shared_ptr<TweenState>& s) { return !s->Alive(); });
    }

private:
    static void Apply(TweenState& s, float ratio) {
        const float eased = EaseValue(s.ease, ratio);
        if (s.kind == TweenState::Kind::Scale) {
            if (Transform* t = s.target.Get())
                t->setLocalScale(s.scaleFrom + (s.scaleTo - s.scaleFrom) * eased);
            if (s.onUpdate) s.onUpdate(eased);
        } else if (s.onUpdate) {
            s.onUpdate(s.from + (s.to - s.from) * eased);
        }
    }

    // One run lasts `seconds`, or twice that with yoyo. With seconds 0.5, yoyo and 2 loops, a run
    // is 1 s and the tween ends at 2 s. At 0.75 s the ratio is 1.5, which folds back to 0.5 on the
    // return leg.
    static void Step(TweenState& s, float dt) {
        s.elapsed += std::max(0.f, dt);
        const double run = double(s.seconds) * (s.yoyo ? 2 : 1);
        const bool forever = s.loops < 0;
        // A zero or negative duration completes on its first step, even when set to repeat for
        // ever. That also keeps a zero divisor away from the fmod and the division below.
        if (run <= 0 || (!forever && s.elapsed >= run * s.loops)) {
            // The last step usually overshoots the end, so the exact end ratio is applied: 0 for
            // yoyo, which finishes where it began, otherwise 1.
            Apply(s, s.yoyo ? 0.f : 1.f);
            if (s.finished) return;  // cancelled by its own update
            // Marked before the callback, so a handle tested inside onComplete already reads as
            // not running.
            s.finished = true;
            if (s.onComplete) s.onComplete();
            return;
        }
        double within = std::fmod(s.elapsed, run);
        float ratio = float(within / s.seconds);
        if (s.yoyo && ratio > 1) ratio = 2 - ratio;
        Apply(s, std::clamp(ratio, 0.f, 1.f));
    }

    std::vector<std::shared_ptr<TweenState>> list_;
};

namespace {

// An anchor object decides the world; without one the current world is used. Null means there is
// no world to run in, and the makers then return an empty Tween.
std::shared_ptr<TweenState> MakeState(Object* anchor) {
    World* world = anchor ? anchor->world() : World::Current();
    if (!world) {
        Log::Error("A tween needs a world");
        return nullptr;
    }
    return world->Service<TweenSystem>().Make();
}

}  // namespace

Tween Tween::Value(Object* owner, float from, float to, float seconds) {
    auto s = MakeState(owner);
    if (!s) return {};
    s->kind = TweenState::Kind::Value;
    s->owner = owner;
    s->hasOwner = owner != nullptr;
    s->from = from;
    s->to = to;
    s->seconds = seconds;
    return Tween(s);
}

Tween Tween::Scale(Transform* target, const glm::vec3& to, float seconds) {
    if (!target) {
        Log::Warning("A scale tween needs a target");
        return {};
    }
    auto s = MakeState(target->gameObject());
    if (!s) return {};
    s->kind = TweenState::Kind::Scale;
    s->target = target;
    // The starting scale is taken now, not at the first step, so a change to the target's scale in
    // between is overwritten.
    s->scaleFrom = target->localScale();
    s->scaleTo = to;
    s->seconds = seconds;
    return Tween(s);
}

int Tween::CancelAll(const Object* object) {
    // Uses FindService rather than Service, and a world with no tween system simply gives 0.
    if (!object || !object->world()) return 0;
    TweenSystem* system = object->world()->FindService<TweenSystem>();
    return system ? system->CancelAll(object) : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int count) {
    // Any negative count becomes -1, the endless case, and 0 is raised to 1.
    if (auto s = state_.lock()) s->loops = count < 0 ? -1 : std::max(1, count);
    return *this;
}

Tween& Tween::setYoyo(bool yoyo) {
    if (auto s = state_.lock()) s->yoyo = yoyo;
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::setOnUpdate(std::function<void(float)> onUpdate) {
    if (auto s = state_.lock()) s->onUpdate = std::move(onUpdate);
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> onComplete) {
    if (auto s = state_.lock()) s->onComplete = std::move(onComplete);
    return *this;
}

void Tween::Cancel() {
    if (auto s = state_.lock()) s->finished = true;
}

bool Tween::IsRunning() const {
    auto s = state_.lock();
    return s && s->Alive();
}

}  // namespace engine
