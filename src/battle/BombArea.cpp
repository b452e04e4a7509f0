/*
 * Registers BombArea as a component without any template fields.
 */
#include "battle/BombArea.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(BombArea);
