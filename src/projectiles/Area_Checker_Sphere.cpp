/*
 * Sets the sphere collider's radius for a blast and shrinks and disables it afterwards.
 */
#include "projectiles/Area_Checker_Sphere.h"

#include "engine/physics/SphereCollider.h"
#include "engine/resource/TypeRegistry.h"

void Area_Checker_Sphere::ResetChecker() {
    if (auto* s = gameObject()->GetComponent<engine::SphereCollider>()) {
        s->radius = areaCheckRadius;
        s->setEnabled(true);
    }
}

void Area_Checker_Sphere::InitChecker(OwnerType _ownerType) {
    Area_Checker::InitChecker(_ownerType);
    // Bomb calls ResetChecker before it assigns areaCheckRadius, so this second call is what gives
    // the collider the new radius.
    ResetChecker();
}

void Area_Checker_Sphere::HideChecker() {
    Area_Checker::HideChecker();
    if (auto* s = gameObject()->GetComponent<engine::SphereCollider>()) {
        s->radius = 0.01f;
        s->setEnabled(false);
    }
}

REGISTER_COMPONENT(Area_Checker_Sphere, FIELD(lifeFrames), FIELD(NumLimit));
