/*
 * Answers through the owning object; without one, pointers are null, the tag is empty and no tag
 * matches.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Component::transform() const {
    return object_ ? object_->transform() : nullptr;
}
World* Component::world() const {
    return object_ ? object_->world() : nullptr;
}

const std::string& Component::tag() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return object_ ? object_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const {
    return object_ && object_->CompareTag(t);
}

}  // namespace engine
