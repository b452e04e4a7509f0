#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// With a spinning object, a ring that empties and fills once per turn: the image's fill amount
// follows |z / 360 - 0.5| of the object's own z rotation.
class FLFillAmount : public engine::Behaviour {
    ENGINE_REFLECTABLE(FLFillAmount);

public:
    engine::Handle<engine::Image> targetImage;

    static float FillFor(float zDegrees);

protected:
    void Start() override;
    void Update() override;
};
