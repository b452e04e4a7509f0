#pragma once

namespace engine {
class MeshRenderer;
}

// The short fade of a shot whose model stayed stuck in what it hit: colour alpha from 1 to 0 and
// rim light from 0.001 to 0.5 over the fade, on every material of the shot's own renderer.
class StuckFade {
public:
    // One fixed step of the fade while time is left: the shadow goes off, `fadeTime` runs down by
    // the frame time, and the look follows. True when this step ended the fade.
    static bool Step(engine::MeshRenderer* r, float& fadeTime, float fadeTimeMax);
    // A reused shot starts opaque, with its weakest rim light and its shadow on.
    static void Restore(engine::MeshRenderer* r);
    static void SetLook(engine::MeshRenderer* r, float alpha, float rim);
};
