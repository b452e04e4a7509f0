#pragma once
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/resource/Reflect.h"

// A pass that reads the scene's depth: it asks the main camera for a depth texture and draws the
// picture through `mat` (the map's depth fog by default).
class RenderDepthMap : public engine::ImageEffect {
public:
    static constexpr const char* DefaultShader = "Own/DepthFog";

    engine::Material mat{DefaultShader};

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                       engine::ImageEffectContext& ctx) override;
    ENGINE_REFLECTABLE(RenderDepthMap);

protected:
    void Awake() override;
    void Start() override;
};
