/*
 * Start launches one endless coroutine that alternates a wait and a jump; with 0.1 s and 45
 * degrees a full turn takes eight jumps, about 0.8 s.
 */
#include "ui/FLRotateSkip.h"

#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(FLRotateSkip, FIELD(skipTime), FIELD(skipAngle));

void FLRotateSkip::Start() {
    StartCoroutine(Skip());
}

engine::Routine FLRotateSkip::Skip() {
    for (;;) {
        co_await engine::WaitForSeconds{skipTime};
        transform()->Rotate({0, 0, -skipAngle});
    }
}
