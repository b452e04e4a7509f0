#pragma once
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct FieldContext;

// A shader by name with named colour, float and texture properties ("_Color", "_RimStrongth"...).
class Material {
public:
    std::string shader = "Own/ToonLitBaseOutLine";

    glm::vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const glm::vec4& c) { colors_[std::string(name)] = c; }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string path) {
        textures_[std::string(name)] = std::move(path);
    }
    bool HasProperty(std::string_view name) const;
    glm::vec4 color() const { return GetColor("_Color"); }
    void setColor(const glm::vec4& c) { SetColor("_Color", c); }

private:
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

// Template form: { "shader": "...", "_Color": [r, g, b, a], "_RimStrongth": 0.5, "_MainTex": "path" }.
bool Read(const nlohmann::json& j, Material& out, FieldContext& ctx, std::string_view name);

}  // namespace engine
