#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {

struct FieldContext;

// A set of post-processing settings that cameras can share and swap. Of its settings the renderer
// reads the anti-aliasing switch.
struct PostProcessingProfile {
    std::string name;
    bool antialiasing = true;
};

// Template form of a profile: { "name": "Street", "antialiasing": true }; each entry makes a new
// profile, so profiles read from one list are never shared with another list.
bool Read(const nlohmann::json& j, std::shared_ptr<PostProcessingProfile>& out, FieldContext& ctx,
          std::string_view name);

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
