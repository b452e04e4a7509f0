/*
 * Turns an effect's blit calls into requests for the render backend. The material overload first
 * checks that the shader and pass can run and otherwise falls back to the plain copy; the overload
 * taking a shader name wraps it in a material and goes through that same check. Each request also
 * carries the scene depth, or null when there is none.
 */
#include "engine/render/ImageEffect.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shaders.h"

namespace engine {

namespace {

// A shader name and pass the backend can run, else null (logged once per name and pass).
bool CanBlitWith(const Material& material, int pass) {
    const Shader* shader = Shaders::Find(material.shader);
    // With two passes, 0 and 1 are accepted while -1 and 2 fall back to a copy.
    if (shader && shader->kind == Shader::Kind::Image && pass >= 0 && pass < int(shader->passes.size()))
        return true;
    // Static, so a chain that fails every frame adds one log line, not one per frame.
    static std::set<std::string> warned;
    const std::string key = material.shader + "#" + std::to_string(pass);
    if (warned.insert(key).second) {
        Log::Warning(shader ? "Image shader \"" + material.shader + "\" has no pass " + std::to_string(pass) +
                                  "; copying instead"
                            : "Unknown image shader \"" + material.shader + "\"; copying instead");
    }
    return false;
}

}  // namespace

void ImageEffectContext::Blit(const RenderTexture& source, RenderTexture& destination) {
    backend_.Blit({&source, &destination, nullptr, 0, depth_.get()});
}

void ImageEffectContext::Blit(const RenderTexture& source, RenderTexture& destination,
                              const Material& material, int pass) {
    if (!CanBlitWith(material, pass)) return Blit(source, destination);
    backend_.Blit({&source, &destination, &material, pass, depth_.get()});
}

void ImageEffectContext::Blit(const RenderTexture& source, RenderTexture& destination,
                              std::string_view shader, int pass) {
    // The temporary material lives until this call returns, so the backend may use its pointer
    // only during the blit.
    Blit(source, destination, Material(std::string(shader)), pass);
}

}  // namespace engine
