/*
 * Registers the bomb's sphere checker under its own component type.
 */
#include "projectiles/Area_Checker_Sphere_Bomb.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Area_Checker_Sphere_Bomb, FIELD(lifeFrames), FIELD(NumLimit));
