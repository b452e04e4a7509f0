#pragma once
#include "projectiles/Area_Checker_Sphere.h"

// The air-strike and enemy bombs' sphere.
class Area_Checker_Sphere_Bomb : public Area_Checker_Sphere {};
