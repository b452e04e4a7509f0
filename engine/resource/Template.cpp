/*
 * Turns template JSON into a tree of nodes and builds live objects from that tree. Template::Parse
 * has ParseNode check structure, keys, component types and field names, while field values are
 * kept as JSON and tried only when Build hands them to the field setters. Instantiate keeps the
 * world's lifecycle suspended during Build, then either activates the finished tree or destroys
 * it. A nested template is loaded through Resources, shared by pointer, and built with a
 * FieldContext of its own.
 */
#include "engine/resource/Template.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {
namespace {

constexpr int kMaxNesting = 16;  // a template that includes itself stops here
constexpr int kMaxDepth = 64;    // levels of children, so data cannot exhaust the stack

bool ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out, std::string& error) {
    // An absent key leaves out as it was, so the node keeps its default or the value taken from a
    // nested template.
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        error = std::string("'") + key + "' must be a list of three numbers";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Overwrites just the placement keys that are present, which lets a caller fill the node
// beforehand. On failure the comma expression sets the message and then returns false.
bool ReadPlacement(const nlohmann::json& j, Template::Node& node, std::string& error) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) return error = "'name' must be text", false;
        node.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return error = "'tag' must be text", false;
        node.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            node.layer = l.get<int>();
        } else if (l.is_string() && LayerMask::NameToLayer(l.get<std::string>()) >= 0) {
            node.layer = LayerMask::NameToLayer(l.get<std::string>());
        } else {
            return error = "'layer' must be 0-31 or a named layer", false;
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return error = "'active' must be true or false", false;
        node.active = j["active"].get<bool>();
    }
    return ReadVec3(j, "position", node.position, error) && ReadVec3(j, "rotation", node.rotation, error) &&
           ReadVec3(j, "scale", node.scale, error);
}

bool ParseNode(const std::string& path, const nlohmann::json& j, Template::Node& node, std::string& error,
               int depth) {
    if (!j.is_object()) return error = "an object entry must be a JSON object", false;
    if (depth >= kMaxDepth)
        return error = "objects nest deeper than " + std::to_string(kMaxDepth) + " levels", false;
    static const char* const kKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                        "rotation", "scale", "components", "children", "template"};
    // Unknown keys are errors, so a misspelt "postion" is reported instead of being ignored.
    for (const auto& [key, _] : j.items()) {
        bool known = false;
        for (const char* k : kKeys) known = known || key == k;
        if (!known) return error = "unknown key '" + key + "'", false;
    }
    if (j.contains("template")) {
        if (!j["template"].is_string()) return error = "'template' must be a path", false;
        const std::string nestedPath = j["template"].get<std::string>();
        // depth counts levels of children and is not handed on to LoadTemplate, which has its own
        // checks for cycles and long chains of templates.
        if (depth >= kMaxNesting) return error = "templates nest too deep at '" + nestedPath + "'", false;
        // Looked up first so that the message can tell a missing file from a broken one;
        // LoadTemplate returns null for both.
        auto text = Resources::Locate(nestedPath, {".json"});
        if (!text) return error = "nested template '" + nestedPath + "' does not exist", false;
        node.nested = Resources::LoadTemplate(nestedPath);
        if (!node.nested) return error = "nested template '" + nestedPath + "' is broken", false;
        if (j.contains("components") || j.contains("children"))
            return error = "a nested template entry takes placement keys only", false;
        // Starts from the nested root's placement, then lets this entry's keys replace it: a
        // nested root with scale 2 keeps it when the entry gives only "position". The new node is
        // complete before it is assigned, so node.nested can still be read while building it.
        node = Template::Node{.name = node.nested->root().name,
                              .tag = node.nested->root().tag,
                              .layer = node.nested->root().layer,
                              .active = node.nested->root().active,
                              .position = node.nested->root().position,
                              .rotation = node.nested->root().rotation,
                              .scale = node.nested->root().scale,
                              .components = {},
                              .children = {},
                              .nested = node.nested,
                              .overrides = {}};
        return ReadPlacement(j, node, error);
    }
    if (!ReadPlacement(j, node, error)) return false;
    if (j.contains("components")) {
        const auto& list = j["components"];
        if (!list.is_array()) return error = "'components' must be a list", false;
        for (const auto& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return error = "every component needs a \"type\"", false;
            const std::string type = c["type"].get<std::string>();
            Template::ComponentEntry entry;
            entry.type = TypeRegistry::Find(type);
            if (!entry.type) return error = "unknown component type '" + type + "'", false;
            entry.values = nlohmann::json::object();
            for (const auto& [key, value] : c.items()) {
                if (key == "type") continue;
                // Build uses the result of FindField without a null check and relies on each
                // stored key having passed here.
                if (!entry.type->FindField(key))
                    return error = "component " + type + " has no field '" + key + "'", false;
                entry.values[key] = value;
            }
            node.components.push_back(std::move(entry));
        }
    }
    if (j.contains("children")) {
        const auto& list = j["children"];
        if (!list.is_array()) return error = "'children' must be a list", false;
        for (const auto& c : list) {
            Template::Node child;
            if (!ParseNode(path, c, child, error, depth + 1)) return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

// Declared ahead because Build and BuildNested call each other.
Object* Build(World& world, const Template::Node& node, Object* parent, FieldContext& ctx, bool& ok,
              const std::string& file);

Object* BuildNested(World& world, const Template::Node& node, Object* parent, bool& ok) {
    // A fresh context makes the nested root its own ctx.root, so its deferred work runs when the
    // nested tree is complete, before the outer tree is.
    FieldContext ctx;
    ctx.file = node.nested->path();
    Object* obj = Build(world, node.nested->root(), parent, ctx, ok, ctx.file);
    // The entry's own placement and names win over the nested template's.
    obj->setName(node.name);
    obj->setTag(node.tag);
    obj->setLayer(node.layer);
    obj->transform()->setLocalPosition(node.position);
    obj->transform()->setLocalEulerAngles(node.rotation);
    obj->transform()->setLocalScale(node.scale);
    // Set in both directions: the nested root may have been built inactive while the entry says
    // "active": true.
    obj->SetActive(node.active);
    return obj;
}

Object* Build(World& world, const Template::Node& node, Object* parent, FieldContext& ctx, bool& ok,
              const std::string& file) {
    if (node.nested) return BuildNested(world, node, parent, ok);
    Object* obj = world.CreateObject(node.name, parent);
    // The first object made with a context becomes its root, so the closing step below runs once,
    // in the outermost call for that context.
    if (!ctx.root) ctx.root = obj;
    obj->setTag(node.tag);
    obj->setLayer(node.layer);
    obj->transform()->setLocalPosition(node.position);
    obj->transform()->setLocalEulerAngles(node.rotation);
    obj->transform()->setLocalScale(node.scale);
    if (!node.active) obj->SetActive(false);
    for (const auto& entry : node.components) {
        Component* c = entry.type->create(*obj);
        for (const auto& [key, value] : entry.values.items())
            if (!entry.type->FindField(key)->set(*c, value, ctx)) ok = false;
    }
    for (const auto& child : node.children) Build(world, child, obj, ctx, ok, file);
    if (ctx.root == obj) {
        // Deferred steps wait until all components and children exist, since they may need objects
        // built later than the field that queued them. Errors are examined afterwards, so those
        // added by these steps count too.
        for (auto& resolve : ctx.deferred) resolve();
        ctx.deferred.clear();
        if (!ctx.errors.empty()) ok = false;
        for (const auto& e : ctx.errors) Log::Error(e);
    }
    return obj;
}

}  // namespace

std::shared_ptr<Template> Template::Parse(const std::string& path, const nlohmann::json& json,
                                          std::string& error, int depth) {
    auto t = std::make_shared<Template>();
    t->path_ = path;
    const size_t slash = path.rfind('/');
    // The last part of the path is the default name, "Zombie_Normal" for
    // "EnemyPrefab/Zombie_Normal"; a "name" key in the JSON replaces it.
    t->root_.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!ParseNode(path, json, t->root_, error, depth)) {
        error = path + ": " + error;
        return nullptr;
    }
    return t;
}

Object* Instantiate(World& world, const Template& tmpl, Object* parent) {
    world.SuspendLifecycle();
    FieldContext ctx;
    ctx.file = tmpl.path();
    bool ok = true;
    Object* root = Build(world, tmpl.root(), parent, ctx, ok, tmpl.path());
    // Resumed before the result is examined, so failure and success both leave the world
    // unsuspended.
    world.ResumeLifecycle();
    if (!ok) {
        Log::Error("Template " + tmpl.path() + " could not be instantiated");
        // A failed build still returns its partly filled tree, which must be removed from the
        // world here so that the caller gets either a whole tree or null.
        world.DestroyImmediate(root);
        return nullptr;
    }
    world.ActivateTree(root);
    return root;
}

Object* Instantiate(std::string_view path, Object* parent) {
    World* world = World::Current();
    auto tmpl = Resources::LoadTemplate(path);
    if (!world || !tmpl) return nullptr;
    return Instantiate(*world, *tmpl, parent);
}

Object* Instantiate(std::string_view path, const glm::vec3& position, const glm::vec3& eulerDegrees,
                    Object* parent) {
    Object* o = Instantiate(path, parent);
    if (o) {
        // Applied after the tree has been activated, so activation sees the template's own
        // placement. The template's scale is kept.
        o->transform()->setPosition(position);
        o->transform()->setEulerAngles(eulerDegrees);
    }
    return o;
}

}  // namespace engine
