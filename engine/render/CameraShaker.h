#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A shake preset: how far and how fast it shakes, and how it comes and goes.
struct ShakePreset {
    float magnitude = 1;   // units of position offset (and degrees of rotation) at full strength
    float roughness = 10;  // noise frequency: higher shakes faster
    float fadeInTime = 0.1f;
    float fadeOutTime = 0.5f;
    glm::vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    glm::vec3 rotationInfluence{1, 1, 1};
};

// Shakes its object (a camera) by smooth noise, summed over every running shake. A started shake
// runs until faded out; each has a magnitude multiplier, and one global scale applies to all.
// Root canvases may be moved along. Runs on real time, so shakes also end while the game is paused.
class CameraShaker : public Behaviour {
public:
    using ShakeId = uint64_t;  // 0 is none

    float globalScale = 1;
    bool shakeCanvases = false;  // move the root canvases' anchored position too (in reference units)
    float canvasUnitsPerUnit = 40;

    ShakeId StartShake(const ShakePreset& preset);
    void FadeOut(ShakeId id);  // with the preset's own fade-out time
    void SetMultiplier(ShakeId id, float multiplier);
    bool IsShaking(ShakeId id) const;  // running or fading out
    bool IsFadingOut(ShakeId id) const;
    size_t shakeCount() const { return shakes_.size(); }
    glm::vec3 currentOffset() const { return offset_; }

    // Smooth noise in [-1, 1].
    static float Noise(float x, float y);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Shake {
        ShakeId id;
        ShakePreset preset;
        float multiplier = 1;
        float fade = 0;  // 0..1
        bool fadingOut = false;
        float tick = 0;
        float seed = 0;
    };
    void Apply(const glm::vec3& position, const glm::vec3& euler);

    std::vector<Shake> shakes_;
    ShakeId next_ = 1;
    glm::vec3 offset_{0.f};
    glm::vec3 rotationOffset_{0.f};
    glm::vec2 canvasOffset_{0.f};
};

}  // namespace engine
