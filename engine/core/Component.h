#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Object;
class Transform;
class World;

// Anything attached to a scene object. Lifecycle calls live in Behaviour.
class Component : public Tracked {
public:
    ~Component() override = default;

    Object* gameObject() const { return object_; }
    Transform* transform() const;
    World* world() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Name of the registered type, when it was created through the type registry.
    const std::string& typeName() const { return typeName_; }

    bool isBehaviour() const { return isBehaviour_; }

protected:
    bool isBehaviour_ = false;  // set by Behaviour's constructor: the world's walks need no cast

private:
    friend class Object;
    friend class TypeRegistry;
    friend class World;
    Object* object_ = nullptr;
    uint8_t updateWalks_ = 0xFF;  // UpdateWalk bits, set by AddComponent; all for any other way in
    std::string typeName_;
};

}  // namespace engine
