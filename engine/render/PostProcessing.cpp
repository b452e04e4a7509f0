/*
 * Decides a camera's sample count and reads profiles from JSON.
 */
#include "engine/render/PostProcessing.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

int PostProcessing::SamplesFor(const Camera& camera) {
    // A quality setting below 2 means no multisampling, whatever the profiles say.
    if (!camera.allowMSAA || QualitySettings::antiAliasing() < 2) return 1;
    // One enabled component with a suitable profile is enough; at a setting of 4 the camera then
    // gets 4 samples.
    for (PostProcessing* p : camera.gameObject()->GetComponents<PostProcessing>())
        if (p->isActiveAndEnabled() && p->profile && p->profile->antialiasing)
            return QualitySettings::antiAliasing();
    return 1;
}

bool Read(const nlohmann::json& j, std::shared_ptr<PostProcessingProfile>& out, FieldContext& ctx,
          std::string_view name) {
    if (!j.is_object()) {
        ctx.Fail("field '" + std::string(name) + "' must list profiles as objects");
        return false;
    }
    // Filled aside and handed over only at the end, so a failed read leaves `out` alone. Settings
    // not listed keep their defaults, which means anti-aliasing on.
    auto profile = std::make_shared<PostProcessingProfile>();
    for (const auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!fields::Read(value, profile->name, ctx, "name")) return false;
        } else if (key == "antialiasing") {
            if (!fields::Read(value, profile->antialiasing, ctx, "antialiasing")) return false;
        } else {
            ctx.Fail("a post-processing profile has no setting '" + key + "'");
            return false;
        }
    }
    out = std::move(profile);
    return true;
}

}  // namespace engine
