/*
 * Each frame turns the object by rotateSpeed times the frame's seconds: at 300, a 0.02 s frame
 * gives -6 degrees about z.
 */
#include "ui/FLRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(FLRotate, FIELD(rotateSpeed));

void FLRotate::Update() {
    transform()->Rotate({0, 0, -rotateSpeed * engine::Time::deltaTime()});
}
