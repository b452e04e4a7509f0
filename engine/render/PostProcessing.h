#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

// A set of post-processing settings that cameras can share and swap. Of its settings the renderer
// reads the anti-aliasing switch.
struct PostProcessingProfile {
    std::string name;
    bool antialiasing = true;
};

// A camera's post-processing: while enabled with a profile whose anti-aliasing is on, and the
// camera allows it (Camera::allowMSAA), the camera's scene is drawn with
// QualitySettings::antiAliasing() samples per pixel.
class PostProcessing : public Behaviour {
public:
    std::shared_ptr<PostProcessingProfile> profile;

    // Samples per pixel this camera's post-processing asks for: 1 for none.
    static int SamplesFor(const class Camera& camera);
};

}  // namespace engine
