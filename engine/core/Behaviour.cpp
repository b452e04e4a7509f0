/*
 * Hands a behaviour's enabling and its coroutines on to its world. Without a world the enabled
 * flag is still stored, but no routine starts or stops.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = world();
    // A world implies an object, so gameObject() needs no check of its own.
    if (w && gameObject()->InUi()) w->NoteUiChange();
    // A destroyed behaviour keeps the new flag but is no longer enabled or disabled in the world.
    if (!w || destroyed_) return;
    if (enabled)
        w->EnableBehaviour(this);
    else
        w->DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    World* w = world();
    if (!w) return {};
    return w->routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& routine) {
    if (World* w = world()) w->routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    if (World* w = world()) w->routines().StopAll(this);
}

}  // namespace engine
