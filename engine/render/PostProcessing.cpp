#include "engine/render/PostProcessing.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

namespace engine {

int PostProcessing::SamplesFor(const Camera& camera) {
    if (!camera.allowMSAA || QualitySettings::antiAliasing() < 2) return 1;
    for (PostProcessing* p : camera.gameObject()->GetComponents<PostProcessing>())
        if (p->isActiveAndEnabled() && p->profile && p->profile->antialiasing)
            return QualitySettings::antiAliasing();
    return 1;
}

}  // namespace engine
