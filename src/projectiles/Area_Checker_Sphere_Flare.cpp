/*
 * Registers the sphere checker that hands over through ExplosiveHit.
 */
#include "projectiles/Area_Checker_Sphere_Flare.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(Area_Checker_Sphere_Flare, FIELD(lifeFrames), FIELD(NumLimit));
