/*
 * Sets an image's fill from the object's z rotation every frame.
 */
#include "ui/FLFillAmount.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(FLFillAmount);

float FLFillAmount::FillFor(float zDegrees) {
    float z = std::fmod(zDegrees, 360.0f);
    // fmod keeps the sign, so -90 is turned into 270, which gives a fill of 0.25. The result stays
    // within 0 to 0.5.
    if (z < 0) z += 360.0f;
    return std::fabs(z / 360.0f - 0.5f);
}

void FLFillAmount::Start() {
    targetImage = gameObject()->GetComponent<engine::Image>();
}

void FLFillAmount::Update() {
    if (engine::Image* image = targetImage.Get())
        image->fillAmount = FillFor(transform()->localEulerAngles().z);
}
