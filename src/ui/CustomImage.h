#pragma once
#include <string>

#include "engine/render/Material.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// An image whose material carries a grey-line value ("_GrayLine", 0 grey to 1 full colour) and,
// when set, its own main texture. The card screens grey out cards the player does not own.
class CustomImage : public engine::Image {
    ENGINE_REFLECTABLE(CustomImage);

public:
    inline static const char* const GrayLineProperty = "_GrayLine";

    float m_percent = 0;
    std::string m_texture;  // a texture path, or empty for none
    engine::Material* ModifiedMat = nullptr;

    // Clamped to 0..1; reaches the handed-out material at once.
    void SetMaterialGrayLine(float percent);
    void SetMaterialTexture(const std::string& texture);
    // The material hook: puts the texture and grey-line value on baseMaterial and remembers it.
    engine::Material* GetModifiedMaterial(engine::Material& baseMaterial);

protected:
    void OnEnable() override;
};
