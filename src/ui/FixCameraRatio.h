#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"

// The canvas fit for screens of other shapes than the reference: on a screen narrower than the
// reference aspect the canvas matches the width (0) and adjustor keeps how much narrower it is;
// otherwise it matches the height (1).
class FixCameraRatio : public engine::Behaviour {
    ENGINE_REFLECTABLE(FixCameraRatio);

public:
    float standard_width = 1080;
    float standard_height = 1920;
    float device_width = 0;
    float device_height = 0;
    float adjustor = 0;
    float matchWidthOrHeight = 1;  // what the canvas on this object matches: 0 width, 1 height

    // One fit for a screen of this many pixels against the reference size.
    void Fit(float referenceWidth, float referenceHeight, float screenWidth, float screenHeight);

protected:
    void Update() override;

private:
    bool reported_ = false;
};
