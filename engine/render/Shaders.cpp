/*
 * Keeps the table of shaders by name that materials refer to. The table fills itself with the
 * built-in entries on first use; Register adds to it or replaces entries and raises the
 * generation, by which a backend notices that its compiled programs are out of date. Drawing code
 * goes through ResolveSurface, which always yields a surface look.
 */
#include "engine/render/Shaders.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

Shader Surface(const char* name, SurfaceLook look) {
    Shader s;
    s.name = name;
    s.look = look;
    return s;
}

std::map<std::string, Shader, std::less<>> BuiltIn() {
    using Blend = SurfaceLook::Blend;
    std::map<std::string, Shader, std::less<>> all;
    const auto add = [&all](Shader s) { all.emplace(s.name, std::move(s)); };
    // Switches not named keep SurfaceLook's defaults, so this one is also lit, textured and
    // opaque. The entry must exist: ResolveSurface dereferences the lookup of kDefault unchecked.
    add(Surface("Own/ToonLitBaseOutLine", {.toon = true, .rim = true, .outline = true}));
    add(Surface("Own/ToonLitAlpha", {.toon = true, .rim = true, .blend = Blend::Alpha}));
    add(Surface("Unlit/Color", {.lit = false, .textured = false}));
    add(Surface("Unlit/Texture", {.lit = false}));
    add(Surface("Unlit/Transparent", {.lit = false, .blend = Blend::Alpha}));
    add(Surface("Unlit/Additive", {.lit = false, .blend = Blend::Additive}));
    add(Surface("UI/Default", {.lit = false, .grayLine = true, .blend = Blend::Alpha}));

    Shader copy;
    copy.name = Shaders::kBlitCopy;
    copy.kind = Shader::Kind::Image;
    copy.passes = {"void main() { fragColor = texture(_MainTex, uv); }\n"};
    add(std::move(copy));
    return all;
}

int gGeneration = 0;

std::map<std::string, Shader, std::less<>>& Registry() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static std::map<std::string, Shader, std::less<>> registry = BuiltIn();
    return registry;
}

}  // namespace

const Shader* Shaders::Find(std::string_view name) {
    const auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

const Shader& Shaders::ResolveSurface(std::string_view name) {
    // Can be kept for good because map entries do not move: replacing the default assigns into the
    // same object, and the new look shows through this reference.
    static const Shader& fallback = *Find(kDefault);
    if (name.empty()) return fallback;
    const Shader* s = Find(name);
    if (s && s->kind == Shader::Kind::Surface) return *s;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        Log::Warning("Unknown surface shader \"" + std::string(name) + "\"; drawing with " + kDefault);
    return fallback;
}

bool Shaders::Register(Shader shader) {
    if (shader.name.empty()) {
        Log::Error("A shader needs a name");
        return false;
    }
    if (shader.kind == Shader::Kind::Image && shader.passes.empty()) {
        Log::Error("Image shader \"" + shader.name + "\" has no passes");
        return false;
    }
    // The cached fallback is returned without a look at its kind, so it has to stay a surface
    // shader.
    if (shader.name == kDefault && shader.kind != Shader::Kind::Surface) {
        Log::Error("The default surface shader cannot become an image shader");
        return false;
    }
    auto& registry = Registry();
    const std::string name = shader.name;
    registry.insert_or_assign(name, std::move(shader));
    ++gGeneration;
    return true;
}

int Shaders::generation() {
    return gGeneration;
}

std::vector<std::string> Shaders::Names() {
    std::vector<std::string> names;
    for (const auto& [name, shader] : Registry()) names.push_back(name);
    return names;
}

}  // namespace engine
