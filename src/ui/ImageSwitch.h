#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// A sprite flip-book on the image of its object: SwitchTimeMax scaled seconds per frame. After the
// last frame it starts again (isLoop) or goes back to the object pool still showing that frame.
class ImageSwitch : public engine::Behaviour {
    ENGINE_REFLECTABLE(ImageSwitch);

public:
    std::vector<std::string> sprites;
    int Index = 0;
    engine::Handle<engine::Image> image;
    float SwitchTimeMax = 0.1f;
    float SwitchTime = 0;
    bool isLoop = false;

    void ResetValue();
    void Step(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();
    bool reported_ = false;
};
