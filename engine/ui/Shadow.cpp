/*
 * Registers the shadow component by name, with its fields for data.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/UiFields.h"

REGISTER_COMPONENT_NAMED(engine::Shadow, "Shadow", engine::uifields::Enabled(), FIELD(effectColor),
                         FIELD(effectDistance), FIELD(useGraphicAlpha));
