#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FieldContext;
class RenderTexture;

// A shader by name with named colour, float and texture properties ("_Color", "_RimStrongth"...).
// A value type: copying a material makes an independent instance, as a run-time material copy does.
// Colours and floats sit in one flat block each, looked up by a property id: code that sets a
// property every frame resolves its name once (PropertyToID) and edits the material in place.
class Material {
public:
    std::string shader = "Own/ToonLitBaseOutLine";

    struct ColorProperty {
        int id;
        glm::vec4 value;
    };
    struct FloatProperty {
        int id;
        float value;
    };

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    // The same name gives the same id for the whole run; ids are small and dense from 0.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    glm::vec4 GetColor(int id) const;
    void SetColor(int id, const glm::vec4& c);
    float GetFloat(int id) const;
    void SetFloat(int id, float v);
    bool HasProperty(int id) const;  // a colour or a float of that id

    glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(std::string_view name, const glm::vec4& c) { SetColor(PropertyToID(name), c); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string path);
    // A render texture as a texture property ("_LockTex", "_BlurTex"); it replaces a path of that
    // name and the other way round. The material does not keep it alive: once the texture is gone
    // the property reads as none.
    void SetTexture(std::string_view name, const std::shared_ptr<RenderTexture>& texture);
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view name) const;
    // Tiling and offset of a texture property; (1, 1) and (0, 0) unless set.
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& s);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& o);
    bool HasProperty(std::string_view name) const;

    glm::vec4 color() const { return GetColor("_Color"); }
    void setColor(const glm::vec4& c) { SetColor("_Color", c); }
    std::string mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::string path) { SetTexture("_MainTex", std::move(path)); }
    glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureScale(const glm::vec2& s) { SetTextureScale("_MainTex", s); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void setMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }

    // Every property, for backends that bind them to shader uniforms by name (PropertyName); colours
    // and floats in the order they were first set.
    const std::vector<ColorProperty>& colors() const { return colors_; }
    const std::vector<FloatProperty>& floats() const { return floats_; }
    const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }
    const std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>>& renderTextures() const {
        return renderTextures_;
    }

private:
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>> renderTextures_;
    std::map<std::string, glm::vec4, std::less<>> textureST_;  // scale xy, offset zw
};

// Template form: { "shader": "...", "_Color": [r, g, b, a], "_RimStrongth": 0.5, "_MainTex": "path",
// "_MainTex_ST": [scaleX, scaleY, offsetX, offsetY] }.
bool Read(const nlohmann::json& j, Material& out, FieldContext& ctx, std::string_view name);

}  // namespace engine
