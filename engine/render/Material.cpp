#include "engine/render/Material.h"

#include "engine/resource/TypeRegistry.h"

namespace engine {

glm::vec4 Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? glm::vec4(1.f) : it->second;
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

std::string Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? std::string() : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

bool Read(const nlohmann::json& j, Material& out, FieldContext& ctx, std::string_view name) {
    if (!j.is_object()) {
        ctx.Fail("field '" + std::string(name) + "' must be a material object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "shader") {
            if (!value.is_string()) return ctx.Fail("a material's shader must be a name"), false;
            out.shader = value.get<std::string>();
        } else if (value.is_array()) {
            glm::vec4 c;
            if (!fields::Read(value, c, ctx, key)) return false;
            out.SetColor(key, c);
        } else if (value.is_number()) {
            out.SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            out.SetTexture(key, value.get<std::string>());
        } else {
            ctx.Fail("material property '" + key + "' must be a colour, a number or a texture path");
            return false;
        }
    }
    return true;
}

}  // namespace engine
