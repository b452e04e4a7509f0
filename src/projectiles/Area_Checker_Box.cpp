/*
 * Sizes the checker's box collider from areaLength and areaWidth, which the shot must set before
 * InitChecker.
 */
#include "projectiles/Area_Checker_Box.h"

#include "engine/physics/BoxCollider.h"
#include "engine/resource/TypeRegistry.h"

void Area_Checker_Box::InitChecker(OwnerType _ownerType) {
    Area_Checker::InitChecker(_ownerType);
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        box->size = glm::vec3(areaWidth, BoxHeight(), areaLength);
        // The half offsets put the box's near end and floor at the checker: length 40 gives a
        // centre at z 20 and a span from 0 to 40.
        box->center = glm::vec3(0, BoxHeight() / 2, areaLength * 0.5f);
        box->setEnabled(true);
    }
}

void Area_Checker_Box::HideChecker() {
    Area_Checker::HideChecker();
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        box->size = glm::vec3(0.0f);
        box->center = glm::vec3(0.0f);
        box->setEnabled(false);
    }
}

REGISTER_COMPONENT(Area_Checker_Box, FIELD(lifeFrames), FIELD(NumLimit));
