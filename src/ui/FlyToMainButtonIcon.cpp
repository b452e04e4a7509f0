/*
 * FlyStart takes the present position and scale as the start of the flight and arms Update, which
 * blends both by elapsed time and finishes the flight itself.
 */
#include "ui/FlyToMainButtonIcon.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "ui/MainUIButtonControl.h"

void FlyToMainButtonIcon::FlyStart(const glm::vec3& P) {
    StartPos = transform()->position();
    EndPos = P;
    StartScale = transform()->localScale();
    FlyTime = 0;
    StartFlag = true;
}

void FlyToMainButtonIcon::Update() {
    if (!StartFlag) return;
    FlyTime += engine::Time::deltaTime();
    // Tested before the blend, so f stays below 1 and a FlyTimeMax of zero never reaches the
    // division.
    if (FlyTime >= FlyTimeMax) {
        StartFlag = false;
        if (MainUIButtonControl::Active) MainUIButtonControl::Active->PlayUnlockAnimation();
        world()->Destroy(gameObject());
        return;
    }
    // At 0.3 s of 0.6 s f is 0.5: halfway along the line, with the scale midway to 1.
    const float f = FlyTime / FlyTimeMax;
    transform()->setPosition(glm::mix(StartPos, EndPos, f));
    transform()->setLocalScale(glm::mix(StartScale, glm::vec3(1.f), f));
}
