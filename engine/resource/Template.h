#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;
struct ComponentTypeInfo;

// An object tree described as data (a JSON file under the resource folder):
//   { "name", "tag", "layer" (number or layer name), "active", "position", "rotation" (Euler),
//     "scale", "components": [ { "type": "Name", <field>: <value>... } ],
//     "children": [ <node>... | { "template": "Other/Path", <node keys override>... } ] }
class Template {
public:
    struct ComponentEntry {
        const ComponentTypeInfo* type = nullptr;
        nlohmann::json values;  // every key but "type"
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f};
        glm::vec3 scale{1.f};
        std::vector<ComponentEntry> components;
        std::vector<Node> children;
        std::shared_ptr<const Template> nested;  // a child that is another template
        nlohmann::json overrides;                // keys given next to "template"
    };

    // Parses and checks a template: unknown component types and fields are errors naming the file.
    static std::shared_ptr<Template> Parse(const std::string& path, const nlohmann::json& json,
                                           std::string& error, int depth = 0);

    const std::string& path() const { return path_; }
    const Node& root() const { return root_; }

private:
    std::string path_;
    Node root_;
};

// Creates the template's tree. With a parent, the template's placement is kept as the local one.
// Lifecycle calls (Awake, OnEnable) run once the whole tree exists. Returns null on a broken template.
Object* Instantiate(World& world, const Template& tmpl, Object* parent = nullptr);
// By resource path; none when the path has no template.
Object* Instantiate(std::string_view path, Object* parent = nullptr);
Object* Instantiate(std::string_view path, const glm::vec3& position, const glm::vec3& eulerDegrees,
                    Object* parent = nullptr);

}  // namespace engine
