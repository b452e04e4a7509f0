#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Object;
class Transform;

// The easing curves of the common easing tables, over t in [0, 1].
enum class Ease { Linear = 0, InSine = 1, InQuad = 2, OutBounce = 3 };
float EaseValue(Ease ease, float t);

struct TweenState;

// A value or scale animated over a time, advanced after the frame's routines by a per-world
// service. Made by the statics below and set up by chaining:
//   Tween::Scale(icon, glm::vec3(1.2f), 0.5f).setEase(Ease::InSine).setYoyo(true).setLoops(-1);
//   Tween::Value(gameObject(), 0, 1, 0.8f).setEase(Ease::OutBounce).setOnUpdate(f).setOnComplete(g);
// A tween starts advancing in the frame after it is made. It ends quietly (no callbacks) when
// its owner or target object is destroyed.
class Tween {
public:
    Tween() = default;

    // `owner` may be null; otherwise the tween dies with it.
    static Tween Value(Object* owner, float from, float to, float seconds);
    // From the target's current local scale to `to`.
    static Tween Scale(Transform* target, const glm::vec3& to, float seconds);
    // Ends every tween owned by or targeting `object`, without callbacks; returns how many.
    static int CancelAll(const Object* object);

    Tween& setEase(Ease ease);
    // Runs in all (there and back counts as one with yoyo); -1 repeats for ever. Default 1.
    Tween& setLoops(int count);
    // Each run goes there and back along the same eased path, ending where it began.
    Tween& setYoyo(bool yoyo);
    Tween& setUnscaledTime(bool unscaled);
    Tween& setOnUpdate(std::function<void(float)> onUpdate);  // the eased value (a scale tween: 0..1)
    Tween& setOnComplete(std::function<void()> onComplete);   // once, after the last run

    void Cancel();  // no further callbacks
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
