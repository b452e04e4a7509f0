/*
 * Runs a button's callbacks on a click, provided the behaviour is active and enabled and neither
 * its own flag nor a canvas group above blocks it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFields.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Object* o = gameObject(); o; o = o->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after all groups on this object, so a blocking group beside the one that stops
        // the walk still counts.
        if (stop) break;
    }
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Button, "Button", engine::uifields::Enabled(), FIELD(interactable));
