#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/TypeRegistry.h"

namespace engine {

class Animator;

// Code attached to an animator state, told when the state is entered and left. Each animator
// owns its own instances.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&, const std::string& /*state*/) {}
    virtual void OnStateExit(Animator&, const std::string& /*state*/) {}

    const std::string& typeName() const { return typeName_; }

private:
    friend class StateBehaviourRegistry;
    std::string typeName_;
};

using StateFieldSetter = std::function<bool(StateBehaviour&, const nlohmann::json&, FieldContext&)>;

struct StateFieldInfo {
    std::string name;
    StateFieldSetter set;
};

struct StateBehaviourTypeInfo {
    std::string name;
    std::function<std::unique_ptr<StateBehaviour>()> create;
    std::vector<StateFieldInfo> fields;
    const StateFieldInfo* FindField(std::string_view field) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

// State behaviour types by name, so templates can attach them: "behaviours": ["Name"] or
// [{ "type": "Name", <field>: <value> }].
class StateBehaviourRegistry {
public:
    template <class T>
    static bool Add(const char* name, std::vector<StateFieldInfo> fields) {
        StateBehaviourTypeInfo info;
        info.name = name;
        info.create = [n = std::string(name)]() -> std::unique_ptr<StateBehaviour> {
            auto b = std::make_unique<T>();
            b->typeName_ = n;
            return b;
        };
        info.fields = std::move(fields);
        return AddInfo(std::move(info));
    }
    static const StateBehaviourTypeInfo* Find(std::string_view name);
    // Builds one from its template form; null with ctx errors.
    static std::unique_ptr<StateBehaviour> Create(const nlohmann::json& j, FieldContext& ctx);

private:
    static bool AddInfo(StateBehaviourTypeInfo info);
};

template <class Class, class Member>
StateFieldInfo MakeStateField(const char* name, Member Class::*member) {
    return StateFieldInfo{
        name, [member, n = std::string(name)](StateBehaviour& b, const nlohmann::json& j, FieldContext& ctx) {
            using fields::Read;
            return Read(j, static_cast<Class&>(b).*member, ctx, n);
        }};
}

}  // namespace engine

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
        ::engine::StateBehaviourRegistry::Add<Type>(#Type, ::engine::Reflect<Type>::Fields())
#define STATE_FIELD(member) ::engine::MakeStateField(#member, &Self::member)
