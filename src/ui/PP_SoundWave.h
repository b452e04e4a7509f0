#pragma once
#include "ui/PostProcessBase.h"

// The shock wave: the picture bends around a centre point, strongest in the first 40 % of the
// timeline, and darkens from half time on. It runs one timeline from being switched on and switches
// itself off at its end (the darkening stops at full strength, 1).
class PP_SoundWave : public PostProcessBase {
public:
    static constexpr const char* ShaderName = "Own/ShockWave";

    float centerX = 0.5f, centerY = 0.5f;  // screen units 0..1
    float XRand = 0.001f, YRand = 0.001f;  // this frame's jitter of the centre
    float Strongth = 0.001f;
    float StrongthAdd = 0.3f;  // growth of the strength per second
    float Black = 0.001f;      // darkening, 0..1
    float Time1 = 0;           // seconds since switched on
    float TotalTime = 10;      // length of the timeline

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                       engine::ImageEffectContext& ctx) override;
    ENGINE_REFLECTABLE(PP_SoundWave);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetStartProperties();
    float startStrongth_ = 0;  // the strength the first run started from, for every later run
    bool ranBefore_ = false;
};
