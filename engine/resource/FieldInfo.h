#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;
class StateBehaviour;  // engine/anim/StateBehaviour.h

// State shared by the fields of one instantiation: object references resolve once the whole
// tree exists, and every problem is reported with the template's file name.
struct FieldContext {
    std::string file;
    Object* root = nullptr;
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> errors;
    void Fail(const std::string& message) { errors.push_back(file + ": " + message); }
};

// A field of a registered type: how a template value is written into an instance of `Base`.
template <class Base>
struct FieldOf {
    std::string name;
    std::function<bool(Base&, const nlohmann::json&, FieldContext&)> set;
};
using FieldInfo = FieldOf<Component>;
using StateFieldInfo = FieldOf<StateBehaviour>;

}  // namespace engine
