/*
 * Finds the light to shade with and registers the light's fields for loading.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

Light* Light::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    // Searches afresh on each call; null when no light is enabled.
    for (Light* l : w->FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Light, "Light", FIELD(color), FIELD(intensity), FIELD(shadowStrength));
