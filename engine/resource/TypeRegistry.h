#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/FieldInfo.h"
#include "engine/resource/MessageArg.h"
#include "engine/resource/Reflect.h"

namespace engine {

class Template;

// A field of a template naming another template ("WeaponPrefab/Projectile/Bullet").
struct TemplateRef {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    std::shared_ptr<const Template> Load() const;
};

// A type known by name: how to make one and how to fill its fields. `Make` is the signature of
// `create`: a component is added to an object, a state behaviour is owned by one animator.
template <class Base, class Make>
struct TypeInfoOf {
    std::string name;
    std::function<Make> create;
    std::vector<FieldOf<Base>> fields;
    const FieldOf<Base>* FindField(std::string_view field) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

struct ComponentTypeInfo : TypeInfoOf<Component, Component*(Object&)> {
    std::function<bool(const Component&)> isInstance;  // also true for subclasses
};
using StateBehaviourTypeInfo = TypeInfoOf<StateBehaviour, std::unique_ptr<StateBehaviour>()>;

// Every type a template can name, by name, so the same templates serve the game and the tests:
// components (made on an object) and animator state behaviours (made for one animator). Each kind
// has its own names; registering a name twice within a kind is refused and logged.
class TypeRegistry {
public:
    template <class T>
    static bool Add(const char* name, std::vector<FieldInfo> fields) {
        ComponentTypeInfo info;
        info.name = name;
        info.create = [n = std::string(name)](Object& o) -> Component* {
            Component* c = o.AddComponent<T>();
            NameComponent(*c, n);
            return c;
        };
        info.fields = std::move(fields);
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return AddInfo(std::move(info));
    }
    template <class T>
    static bool AddStateBehaviour(const char* name, std::vector<StateFieldInfo> fields) {
        StateBehaviourTypeInfo info;
        info.name = name;
        info.create = [n = std::string(name)]() -> std::unique_ptr<StateBehaviour> {
            std::unique_ptr<StateBehaviour> b = std::make_unique<T>();
            NameStateBehaviour(*b, n);
            return b;
        };
        info.fields = std::move(fields);
        return AddStateBehaviourInfo(std::move(info));
    }

    static const ComponentTypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
    // The first component of `object` of a registered type (or a subclass), whether it was made
    // from a template or in code; null when the type is unknown or absent.
    static Component* FindComponent(const Object& object, std::string_view typeName);

    static const StateBehaviourTypeInfo* FindStateBehaviour(std::string_view name);
    // Builds a state behaviour from its template form: "Name" or { "type": "Name", <field>: <value> };
    // null with ctx errors.
    static std::unique_ptr<StateBehaviour> CreateStateBehaviour(const nlohmann::json& j, FieldContext& ctx);

private:
    static bool AddInfo(ComponentTypeInfo info);
    static bool AddStateBehaviourInfo(StateBehaviourTypeInfo info);
    static void NameComponent(Component& c, const std::string& name) { c.typeName_ = name; }
    static void NameStateBehaviour(StateBehaviour& b, const std::string& name);
};

// Reading field values from template JSON.
namespace fields {

bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, int& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, int64_t& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, float& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, double& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, glm::vec2& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, glm::vec3& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, glm::vec4& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, glm::quat& out, FieldContext& ctx,
          std::string_view name);  // Euler [x,y,z]
bool Read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string_view name);
bool Read(const nlohmann::json& j, nlohmann::json& out, FieldContext& ctx, std::string_view name);
Object* ResolvePath(FieldContext& ctx, const std::string& path);

template <class E>
requires std::is_enum_v<E>
bool Read(const nlohmann::json& j, E& out, FieldContext& ctx, std::string_view name) {
    int v = 0;
    if (!Read(j, v, ctx, name)) return false;
    out = static_cast<E>(v);
    return true;
}

// Declared ahead so that lists of object references read through the list reader below.
template <class U>
bool Read(const nlohmann::json& j, Handle<U>& out, FieldContext& ctx, std::string_view name);

template <class T>
bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx, std::string_view name) {
    if (!j.is_array()) {
        ctx.Fail("field '" + std::string(name) + "' must be a list");
        return false;
    }
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], out[i], ctx, name))
            return false;  // unqualified: types of other namespaces add overloads
    return true;
}

// An object reference: a path of child names from the template's root ("." is the root itself).
template <class U>
bool Read(const nlohmann::json& j, Handle<U>& out, FieldContext& ctx, std::string_view name) {
    out.Reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) {
        ctx.Fail("field '" + std::string(name) + "' must be a path to an object of this template");
        return false;
    }
    ctx.deferred.push_back([&out, &ctx, path = j.get<std::string>(), field = std::string(name)] {
        Object* o = ResolvePath(ctx, path);
        if (!o) {
            ctx.Fail("field '" + field + "' names '" + path + "', which this template does not have");
            return;
        }
        if constexpr (std::is_same_v<U, Object>) {
            out = o;
        } else if constexpr (std::is_same_v<U, Transform>) {
            out = o->transform();
        } else {
            U* c = o->GetComponent<U>();
            if (!c) ctx.Fail("field '" + field + "': '" + path + "' has no component of the wanted type");
            out = c;
        }
    });
    return true;
}

}  // namespace fields

// Components and state behaviours bind their fields the same way; `Base` is the kind's base class.
template <class Base, class Class, class Member>
FieldOf<Base> MakeFieldOf(const char* name, Member Class::*member) {
    return FieldOf<Base>{name, [member, n = std::string(name)](Base& c, const nlohmann::json& j, FieldContext& ctx) {
                             using fields::Read;  // plus Read overloads found next to the field's own type
                             return Read(j, static_cast<Class&>(c).*member, ctx, n);
                         }};
}
template <class Class, class Member>
FieldInfo MakeField(const char* name, Member Class::*member) {
    return MakeFieldOf<Component>(name, member);
}
template <class Class, class Member>
StateFieldInfo MakeStateField(const char* name, Member Class::*member) {
    return MakeFieldOf<StateBehaviour>(name, member);
}

using MessageCall = std::function<void(Component&, const MessageArg&)>;

struct MessageInfo {
    std::string name;
    MessageCall call;
};

// Methods callable by name (animation events, SendMessage), registered per component type.
class MessageRegistry {
public:
    template <class T>
    static bool Add(std::vector<MessageInfo> messages) {
        return AddFor(
            std::type_index(typeid(T)),
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, std::move(messages));
    }
    // The receiver of `name` on this component (its own type's first, then its base types'), or null.
    static const MessageInfo* Find(const Component& component, std::string_view name);

private:
    static bool AddFor(std::type_index type, std::function<bool(const Component&)> isInstance,
                       std::vector<MessageInfo> messages);
};

template <class T>
MessageInfo MakeMessage(const char* name, void (T::*method)()) {
    return {name, [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }};
}
template <class T>
MessageInfo MakeMessage(const char* name, void (T::*method)(float)) {
    return {name,
            [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(a.floatValue); }};
}
template <class T>
MessageInfo MakeMessage(const char* name, void (T::*method)(int)) {
    return {name, [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(a.intValue); }};
}
template <class T>
MessageInfo MakeMessage(const char* name, void (T::*method)(const std::string&)) {
    return {name,
            [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(a.stringValue); }};
}

// Calls `name` on every component of `target` that answers it, disabled ones included; an object
// that is inactive in the hierarchy gets nothing. Returns how many answered; logs nothing.
int DeliverMessage(Object& target, std::string_view name, const MessageArg& arg = {});
// Logs that nobody answered `name`, once per name for the whole run.
void ReportUnansweredMessage(std::string_view name);
// The object's receivers; false (logged once per name) when none answered.
bool SendMessage(Object& target, std::string_view name, const MessageArg& arg = {});
// The object's receivers, then every parent's up to the root.
bool SendMessageUpwards(Object& target, std::string_view name, const MessageArg& arg = {});

}  // namespace engine

// At namespace scope in the component's .cpp:
//   REGISTER_COMPONENT(EnemyController, FIELD(enemyDamageType), FIELD(PosFix));
#define REGISTER_COMPONENT(Type, ...) REGISTER_COMPONENT_NAMED(Type, #Type, __VA_ARGS__)
#define REGISTER_COMPONENT_NAMED(Type, Name, ...)                                       \
    template <>                                                                         \
    struct engine::Reflect<Type> {                                                      \
        static std::vector<::engine::FieldInfo> Fields() {                              \
            using Self [[maybe_unused]] = Type;                                                        \
            return {__VA_ARGS__};                                                       \
        }                                                                               \
    };                                                                                  \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = \
        ::engine::TypeRegistry::Add<Type>(Name, ::engine::Reflect<Type>::Fields())
#define FIELD(member) ::engine::MakeField(#member, &Self::member)

// At namespace scope in the behaviour's .cpp (ENGINE_REFLECTABLE lets it bind private fields):
//   REGISTER_STATE_BEHAVIOUR(PlaySoundScript, STATE_FIELD(clipName));
#define REGISTER_STATE_BEHAVIOUR(Type, ...)                                                  \
    template <>                                                                              \
    struct engine::Reflect<Type> {                                                           \
        static std::vector<::engine::StateFieldInfo> Fields() {                              \
            using Self [[maybe_unused]] = Type;                                              \
            return {__VA_ARGS__};                                                            \
        }                                                                                    \
    };                                                                                       \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_state_behaviour_, __COUNTER__) = \
        ::engine::TypeRegistry::AddStateBehaviour<Type>(#Type, ::engine::Reflect<Type>::Fields())
#define STATE_FIELD(member) ::engine::MakeStateField(#member, &Self::member)

// At namespace scope in the component's .cpp, next to its REGISTER_COMPONENT (or alone):
//   REGISTER_MESSAGES(EnemyBody, MESSAGE(AttackHitTarget), MESSAGE(AttackOver));
// Methods take nothing, a float, an int or a const std::string&.
#define REGISTER_MESSAGES(Type, ...)                                                  \
    template <>                                                                       \
    struct engine::ReflectMessages<Type> {                                            \
        static std::vector<::engine::MessageInfo> Messages() {                        \
            using Self [[maybe_unused]] = Type;                                       \
            return {__VA_ARGS__};                                                     \
        }                                                                             \
    };                                                                                \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engine_messages_, __COUNTER__) = \
        ::engine::MessageRegistry::Add<Type>(::engine::ReflectMessages<Type>::Messages())
#define MESSAGE(method) ::engine::MakeMessage<Self>(#method, &Self::method)
