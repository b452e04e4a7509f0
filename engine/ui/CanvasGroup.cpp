/*
 * Registers the canvas group and its fields under the name "CanvasGroup".
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiFields.h"

REGISTER_COMPONENT_NAMED(engine::CanvasGroup, "CanvasGroup", engine::uifields::Enabled(), FIELD(alpha),
                         FIELD(interactable), FIELD(blocksRaycasts), FIELD(ignoreParentGroups));
