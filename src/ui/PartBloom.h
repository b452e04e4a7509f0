#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/resource/Reflect.h"

// The glow around bright parts of the picture: a bright pass at half size, blur levels from a
// quarter size down, summed, then mixed over the picture. Its camera draws without multi-sampling.
class PartBloom : public engine::ImageEffect {
public:
    static constexpr const char* DefaultShader = "Own/PartBloom";

    float samplerScale = 1;
    float samplerRadius = 0;
    glm::vec4 colorThreshold{0.5f, 0.5f, 0.5f, 1};
    float bloomStrongth = 1;
    glm::vec4 bloomColor{1, 1, 1, 1};
    float bloomFactor = 0.5f;
    float bloomGlobal = 0;
    std::optional<engine::Material> BloomMat;  // none: the frame is left unwritten
    std::string BloomShader = DefaultShader;
    int blurNum = 2;
    bool UseBloom = true;
    engine::Handle<engine::Camera> mainCamera;
    int _colorThreshold = 0, _samplerScale = 0, _BlurTexTemp = 0, _BlurTex = 0, _bloomColor = 0,
        _bloomFactor = 0, _bloomGlobal = 0, _bloomStrongth = 0;

    // Caches the ids of the eight shader properties.
    void InitPropertyToId();

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                       engine::ImageEffectContext& ctx) override;
    ENGINE_REFLECTABLE(PartBloom);

protected:
    void Awake() override;
};
