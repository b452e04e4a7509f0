/*
 * Compares the canvas's reference aspect with the screen's each frame and records which side to
 * match. Update gathers the sizes and Fit does the arithmetic; the results stay in this
 * component's fields, and the canvas is only read.
 */
#include "ui/FixCameraRatio.h"

#include "data/SettingLog.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/Canvas.h"

REGISTER_COMPONENT(FixCameraRatio);

void FixCameraRatio::Fit(float referenceWidth, float referenceHeight, float screenWidth, float screenHeight) {
    standard_width = referenceWidth;
    standard_height = referenceHeight;
    device_width = screenWidth;
    device_height = screenHeight;
    const float reference = standard_width / standard_height;
    const float screen = device_width / device_height;
    // For 1080 by 1920 the reference is 0.5625; a 1080 by 2400 screen gives 0.45, so the width is
    // matched and adjustor becomes 1.25.
    if (screen < reference) {
        adjustor = reference / screen;
        matchWidthOrHeight = 0;
    } else {
        matchWidthOrHeight = 1;
    }
}

void FixCameraRatio::Update() {
    const engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) {
        // Update comes back here every frame, so the flag keeps the error to one log entry per
        // component.
        if (!reported_)
            SettingLog::LogError("FixCameraRatio on '" + gameObject()->name() + "' has no canvas");
        reported_ = true;
        return;
    }
    Fit(canvas->referenceResolution.x, canvas->referenceResolution.y, float(engine::Screen::width()),
        float(engine::Screen::height()));
}
