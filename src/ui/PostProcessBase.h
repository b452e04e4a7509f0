#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/resource/Reflect.h"

// The shared part of the shock wave and the critical flash: a shader by name and the material made
// from it on first use. A shader the renderer does not know switches the effect off on its first
// frame; the material goes when the effect is switched off and is made again on next use.
class PostProcessBase : public engine::ImageEffect {
public:
    std::string shader;
    std::optional<engine::Material> m_Material;

    // The kept material, made from `shader` when there is none yet.
    engine::Material& material();
    // True when the renderer has an image shader of this name.
    static bool ShaderUsable(const std::string& name);

    // Logs `line` as an error unless `key` was said already this run.
    static void ReportOnce(const std::string& key, const std::string& line);
    static void ResetStatics() { said_.clear(); }

protected:
    void Start() override;
    void OnDisable() override;
    void DestroyMaterial() { m_Material.reset(); }

private:
    inline static std::set<std::string> said_;
};
