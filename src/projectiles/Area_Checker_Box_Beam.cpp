/*
 * Registers the taller beam box with its two tunable fields.
 */
#include "projectiles/Area_Checker_Box_Beam.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Area_Checker_Box_Beam, FIELD(lifeFrames), FIELD(NumLimit));
