#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiAction.h"

namespace engine {

// Runs onClick when clicked while interactable. It needs a graphic on its object (or below it) for
// the pointer to hit; the callbacks are bound in code.
class Button : public Behaviour, public IPointerClickHandler {
public:
    bool interactable = true;
    UiAction onClick;

    // Its own flag and every canvas group above it (up to one that ignores its parents).
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
