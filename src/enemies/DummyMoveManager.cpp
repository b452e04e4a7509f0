/*
 * Registers the stationary mover together with its two swim fields.
 */
#include "enemies/DummyMoveManager.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(DummyMoveManager, FIELD(CanSwim), FIELD(SwimYfix));
