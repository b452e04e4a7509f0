#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/PostProcessBase.h"

// The critical flash: the live picture for a moment, then that moment frozen and fading back into
// the live picture, white at its start; then the effect switches itself off. The strong variant
// runs shorter and switches the colour grade on while the frozen picture shows.
class PP_TapCrit : public PostProcessBase {
public:
    static constexpr const char* ShaderName = "Own/TapCrit";

    float WhiteTimeMax = 0.1f;    // live picture before it freezes
    float ResumeTimeMax = 0.05f;  // the white flash
    float AlphaTimeMax = 0.2f;    // the frozen picture's fade
    float _WhiteTimeMax = 0.1f, _ResumeTimeMax = 0.05f, _AlphaTimeMax = 0.2f;  // this run's lengths
    float WhiteSet = 0;
    float WhiteTime = 0, ResumeTime = 0, AlphaTime = 0;
    int Step = 0;  // 0 waiting, 1 frozen picture shown
    std::shared_ptr<engine::RenderTexture> LockPic;
    bool CreatLockPic = false;
    bool GodTapState = false;
    engine::Handle<ColorCorrectionLookup_Own> ColorCorrection;

    PP_TapCrit() { shader = ShaderName; }

    // Starts the flash again; Type 2 is the strong variant.
    void Init(int Type);
    // Ends the strong variant: the colour grade closes.
    void GodTapOver();

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                       engine::ImageEffectContext& ctx) override;
    ENGINE_REFLECTABLE(PP_TapCrit);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ClearRun();
};
