#pragma once
#include <string>

#include "engine/resource/Reflect.h"

namespace engine {

class Animator;

// Code attached to an animator state, told when the state is entered and left. Each animator
// owns its own instances. Registered by name with REGISTER_STATE_BEHAVIOUR
// (engine/resource/TypeRegistry.h), so templates can attach them: "behaviours": ["Name"] or
// [{ "type": "Name", <field>: <value> }].
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&, const std::string& /*state*/) {}
    virtual void OnStateExit(Animator&, const std::string& /*state*/) {}

    const std::string& typeName() const { return typeName_; }

private:
    friend class TypeRegistry;
    std::string typeName_;
};

}  // namespace engine
