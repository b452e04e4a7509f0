/*
 * Start checks the named shader and disables the effect when it is unusable. Subclasses draw
 * through material(), and OnDisable drops what that made.
 */
#include "ui/PostProcessBase.h"

#include "data/SettingLog.h"
#include "engine/render/Shaders.h"

engine::Material& PostProcessBase::material() {
    if (!m_Material) m_Material.emplace(shader);
    // The scene may name another shader after the material was made.
    if (m_Material->shader != shader) m_Material->shader = shader;
    // The reference holds only until DestroyMaterial, so fetch it anew for each use.
    return *m_Material;
}

bool PostProcessBase::ShaderUsable(const std::string& name) {
    const engine::Shader* s = engine::Shaders::Find(name);
    return s && s->kind == engine::Shader::Kind::Image && !s->passes.empty();
}

void PostProcessBase::ReportOnce(const std::string& key, const std::string& line) {
    // The set is shared by all effects: two with the same missing shader log one line, naming the
    // first object.
    if (said_.insert(key).second) SettingLog::LogError(line);
}

void PostProcessBase::Start() {
    if (supportsImageEffects() && ShaderUsable(shader)) return;
    ReportOnce("shader:" + shader, "image effect on '" + gameObject()->name() + "' has no usable shader '" +
                                       shader + "'; it is switched off");
    setEnabled(false);
}

void PostProcessBase::OnDisable() {
    DestroyMaterial();
}
