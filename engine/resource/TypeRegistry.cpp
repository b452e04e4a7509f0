#include "engine/resource/TypeRegistry.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {
namespace {

std::map<std::string, ComponentTypeInfo, std::less<>>& registry() {
    static std::map<std::string, ComponentTypeInfo, std::less<>> r;
    return r;
}

bool Expect(bool ok, FieldContext& ctx, std::string_view name, const char* what) {
    if (!ok) ctx.Fail("field '" + std::string(name) + "' must be " + what);
    return ok;
}

template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, FieldContext& ctx, std::string_view name) {
    if (!j.is_array() || j.size() != N)
        return Expect(false, ctx, name, "a list of numbers of the right length");
    for (int i = 0; i < N; ++i) {
        if (!j[size_t(i)].is_number()) return Expect(false, ctx, name, "a list of numbers");
        out[i] = j[size_t(i)].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<const Template> TemplateRef::Load() const {
    return path.empty() ? nullptr : Resources::LoadTemplate(path);
}

bool TypeRegistry::AddInfo(ComponentTypeInfo info) {
    auto& r = registry();
    if (r.count(info.name)) {
        Log::Error("Component type registered twice: " + info.name);
        return false;
    }
    std::string name = info.name;
    r.emplace(std::move(name), std::move(info));
    return true;
}

const ComponentTypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [n, _] : registry()) out.push_back(n);
    return out;
}

namespace fields {

bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx, std::string_view name) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int64_t>() != 0;
    else
        return Expect(false, ctx, name, "true or false");
    return true;
}

bool Read(const nlohmann::json& j, int& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number_integer(), ctx, name, "a whole number")) return false;
    out = j.get<int>();
    return true;
}

bool Read(const nlohmann::json& j, int64_t& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number_integer(), ctx, name, "a whole number")) return false;
    out = j.get<int64_t>();
    return true;
}

bool Read(const nlohmann::json& j, float& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number(), ctx, name, "a number")) return false;
    out = j.get<float>();
    return true;
}

bool Read(const nlohmann::json& j, double& out, FieldContext& ctx, std::string_view name) {
    if (!Expect(j.is_number(), ctx, name, "a number")) return false;
    out = j.get<double>();
    return true;
}

bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string_view name) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!Expect(j.is_string(), ctx, name, "text")) return false;
    out = j.get<std::string>();
    return true;
}

bool Read(const nlohmann::json& j, glm::vec2& out, FieldContext& ctx, std::string_view name) {
    return ReadFloats<2>(j, &out.x, ctx, name);
}
bool Read(const nlohmann::json& j, glm::vec3& out, FieldContext& ctx, std::string_view name) {
    return ReadFloats<3>(j, &out.x, ctx, name);
}
bool Read(const nlohmann::json& j, glm::vec4& out, FieldContext& ctx, std::string_view name) {
    if (j.is_array() && j.size() == 3) {  // colours may leave out alpha
        out.w = 1.f;
        return ReadFloats<3>(j, &out.x, ctx, name);
    }
    return ReadFloats<4>(j, &out.x, ctx, name);
}

bool Read(const nlohmann::json& j, glm::quat& out, FieldContext& ctx, std::string_view name) {
    glm::vec3 e;
    if (!ReadFloats<3>(j, &e.x, ctx, name)) return false;
    out = Transform::QuatFromEuler(e);
    return true;
}

bool Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string_view name) {
    if (j.is_null() || (j.is_string() && (j.get<std::string>().empty() || j.get<std::string>() == "null"))) {
        out.path.clear();
        return true;
    }
    if (!Expect(j.is_string(), ctx, name, "a template path")) return false;
    out.path = j.get<std::string>();
    return true;
}

bool Read(const nlohmann::json& j, nlohmann::json& out, FieldContext&, std::string_view) {
    out = j;
    return true;
}

Object* ResolvePath(FieldContext& ctx, const std::string& path) {
    if (!ctx.root) return nullptr;
    if (path == ".") return ctx.root;
    return ctx.root->FindChild(path);
}

}  // namespace fields
}  // namespace engine
