#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Settings for a whole subtree: its alpha multiplies every graphic below; with interactable off the
// buttons below ignore clicks (they still catch the pointer); with blocksRaycasts off the pointer
// passes through the subtree. ignoreParentGroups starts afresh from this group.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
