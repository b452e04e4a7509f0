/*
 * Start mirrors the object once; Update then aims it at the main camera's position, and leaves it
 * as it is when there is no main camera.
 */
#include "ui/LookAtCamera.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(LookAtCamera);

void LookAtCamera::Start() {
    // Replaces the whole local scale, not just the sign of x.
    transform()->setLocalScale({-1, 1, 1});
}

void LookAtCamera::Update() {
    if (engine::Camera* cam = engine::Camera::main()) transform()->LookAt(cam->transform()->position());
}
