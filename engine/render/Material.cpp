/*
 * Stores a material's properties and reads them from JSON. Colours and floats are found by integer
 * ids from one table shared by all materials, textures and their tiling by name in maps. The name
 * overloads for colours and floats resolve the id first, then scan the material's own short list.
 * Read sorts each JSON entry by its value type and passes it to the matching setter.
 */
#include "engine/render/Material.h"

#include <unordered_map>

#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

// Together with std::equal_to<> this lets the map be searched with a string_view, without building
// a string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Every property name met so far; an id is its place in `list`. Only grows: ids stay valid.
struct PropertyNames {
    std::vector<std::string> list;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
};
PropertyNames& Names() {
    static PropertyNames names;  // made on first use: ids are asked for during static set-up
    return names;
}

// A block holds a handful of properties: a scan beats any map.
template <class P>
P* Find(std::vector<P>& list, int id) {
    for (P& p : list)
        if (p.id == id) return &p;
    return nullptr;
}
template <class P>
const P* Find(const std::vector<P>& list, int id) {
    for (const P& p : list)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    if (auto it = names.ids.find(name); it != names.ids.end()) return it->second;
    // The id is taken before the name is appended, so the first name gets 0 and `list[id]` is that
    // name. Both containers must grow together.
    const int id = int(names.list.size());
    names.list.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    static const std::string none;
    const PropertyNames& names = Names();
    // The reference points into `list`, so it holds only until a new name is added.
    return id >= 0 && size_t(id) < names.list.size() ? names.list[size_t(id)] : none;
}

glm::vec4 Material::GetColor(int id) const {
    const ColorProperty* p = Find(colors_, id);
    // An unset colour reads as opaque white, while an unset float reads as 0; use HasProperty to
    // tell unset from set.
    return p ? p->value : glm::vec4(1.f);
}

void Material::SetColor(int id, const glm::vec4& c) {
    if (ColorProperty* p = Find(colors_, id))
        p->value = c;
    else
        colors_.push_back({id, c});
}

float Material::GetFloat(int id) const {
    const FloatProperty* p = Find(floats_, id);
    return p ? p->value : 0.f;
}

void Material::SetFloat(int id, float v) {
    if (FloatProperty* p = Find(floats_, id))
        p->value = v;
    else
        floats_.push_back({id, v});
}

bool Material::HasProperty(int id) const {
    return Find(colors_, id) || Find(floats_, id);
}

std::string Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? std::string() : it->second;
}

void Material::SetTexture(std::string_view name, std::string path) {
    // A name is held either as a path or as a render texture, so setting one kind removes the
    // other.
    if (auto it = renderTextures_.find(name); it != renderTextures_.end()) renderTextures_.erase(it);
    textures_[std::string(name)] = std::move(path);
}

void Material::SetTexture(std::string_view name, const std::shared_ptr<RenderTexture>& texture) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
    renderTextures_[std::string(name)] = texture;
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view name) const {
    auto it = renderTextures_.find(name);
    // The lock gives the caller shared ownership for as long as it keeps the result, or null once
    // the texture is gone.
    return it == renderTextures_.end() ? nullptr : it->second.lock();
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    auto it = textureST_.find(name);
    return it == textureST_.end() ? glm::vec2(1.f) : glm::vec2(it->second.x, it->second.y);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& s) {
    // A new entry starts at scale 1 and offset 0, and an existing one is kept, so scale and offset
    // can be set in either order without disturbing each other.
    auto it = textureST_.try_emplace(std::string(name), 1.f, 1.f, 0.f, 0.f).first;
    it->second.x = s.x;
    it->second.y = s.y;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    auto it = textureST_.find(name);
    return it == textureST_.end() ? glm::vec2(0.f) : glm::vec2(it->second.z, it->second.w);
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& o) {
    auto it = textureST_.try_emplace(std::string(name), 1.f, 1.f, 0.f, 0.f).first;
    it->second.z = o.x;
    it->second.w = o.y;
}

bool Material::HasProperty(std::string_view name) const {
    // Asking by name gives the name an id even if no material has it. A texture's tiling alone
    // does not count as a property.
    return HasProperty(PropertyToID(name)) || textures_.count(name) || renderTextures_.count(name);
}

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    // Strictly longer, so a key that is just the suffix does not match and no empty texture name
    // can come out of it.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool Read(const nlohmann::json& j, Material& out, FieldContext& ctx, std::string_view name) {
    if (!j.is_object()) {
        ctx.Fail("field '" + std::string(name) + "' must be a material object");
        return false;
    }
    // Values go straight into `out`: properties the JSON leaves out keep what they had, and those
    // read before a failure stay set.
    for (const auto& [key, value] : j.items()) {
        if (key == "shader") {
            if (!value.is_string()) return ctx.Fail("a material's shader must be a name"), false;
            out.shader = value.get<std::string>();
        } else if (value.is_array() && EndsWith(key, "_ST")) {
            glm::vec4 st;
            if (!fields::Read(value, st, ctx, key)) return false;
            // Drops the three characters of the suffix: "_MainTex_ST" sets the tiling of
            // "_MainTex".
            const std::string texture = key.substr(0, key.size() - 3);
            out.SetTextureScale(texture, {st.x, st.y});
            out.SetTextureOffset(texture, {st.z, st.w});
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
