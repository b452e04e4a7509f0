#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/resource/Reflect.h"

// A colour grade through a 3D colour table read from a 2D strip (tiles of blue side by side; none:
// the identity table), weighted by `Remain`. Closing fades the weight out over CloseTime / 2 seconds
// and then switches the grade off.
class ColorCorrectionLookup_Own : public engine::ImageEffect {
public:
    static constexpr const char* ShaderName = "Own/ColorLookup";

    std::string LookupTexture;  // resource path of the strip; empty: identity
    float Remain = 1;           // grade strength, 0..2
    float BaseRemain = -1;      // strength when closing starts; below 0: the strength it has then
    bool isClosing = false;
    float CloseTime = 1;

    // Fades the grade out from its strength now.
    void StartClosing();

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination,
                       engine::ImageEffectContext& ctx) override;
    ENGINE_REFLECTABLE(ColorCorrectionLookup_Own);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Material material_{ShaderName};
    // What closing changes, given back once the grade is off so that the next run grades alike.
    float sceneRemain_ = 1, sceneBaseRemain_ = -1, sceneCloseTime_ = 1;
};
