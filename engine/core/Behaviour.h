#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component the world calls at fixed points of every frame. The order is World::Tick's.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it belongs to this behaviour and ends when the
    // object is deactivated or destroyed. Starting it again does not stop an earlier run.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); see Application::PostPause.
    virtual void OnApplicationPause(bool /*pause*/) {}
    // Physics events, delivered during the fixed step (see PhysicsWorld for the rules).
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    friend class World;
    friend class PhysicsWorld;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // pairs every OnEnable with one OnDisable
    bool destroyed_ = false;
    size_t registryIndex_ = 0;
    size_t walkIndex_[3] = {};  // in World's walk lists, where it takes part
    size_t liveRoutines_ = 0;
};

// The component as a behaviour, or null: a flag, not a cast through the class tree.
inline Behaviour* AsBehaviour(Component* c) {
    return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

}  // namespace engine
