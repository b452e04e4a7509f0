#pragma once
#include "projectiles/Area_Checker_Sphere.h"

// The explosive bullet's sphere: the bullet takes the list at once.
class Area_Checker_Sphere_Flare : public Area_Checker_Sphere {
protected:
    void HandOver(AreaCheckOwner& owner) override { owner.ExplosiveHit(targets); }
};
