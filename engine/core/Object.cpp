/*
 * Builds, links and tears down scene objects, keeping the tree, the active flags and the
 * remembered component lookups in step with the World. Parents own their children, and the World
 * holds the roots. Changes to components or parents first bring this object's own state up to
 * date, then notify the World where it has to react. An object's effective active state combines
 * its own flag with its parent's, so changes to it are pushed down the tree.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World* world, std::string name) : world_(world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->object_ = this;
    // The transform goes straight into the list rather than through Attach, so RegisterComponent
    // is not called for it. Being first, it is also the last destroyed.
    components_.push_back(std::move(t));
    if (world_) ++world_->objectCount_;
}

Object::~Object() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) {
        if (world_) world_->UnregisterComponent(components_.back().get());
        // Emptied on every pass, so no remembered lookup outlives the component it points to.
        lookups_.clear();
        components_.pop_back();
    }
    if (world_) --world_->objectCount_;
}

// Descendants are included because their upward searches pass through this object.
void Object::ForgetParentLookups() {
    parentLookups_.clear();
    for (auto& c : children_) c->ForgetParentLookups();
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer out of range 0-31 for object " + name_);
        return;
    }
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (world_ && InUi()) world_->NoteUiChange();
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = active && parentActive;
    // Under an inactive parent only the object's own flag changes: nothing below it is affected
    // and the World is not told.
    if (now == activeInHierarchy_) return;
    // The whole subtree is refreshed before the World is notified, so code run from there reads
    // the new flags.
    RefreshActiveInHierarchy(parentActive);
    if (!world_) return;
    if (now)
        world_->OnActivated(this);
    else
        world_->OnDeactivated(this);
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto& c : children_) c->RefreshActiveInHierarchy(activeInHierarchy_);
}

Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    if (world_ && InUi()) world_->NoteUiChange();
    // Remembered misses matter as well as hits: an earlier null answer may now be wrong.
    lookups_.clear();
    ForgetParentLookups();
    components_.push_back(std::move(component));
    if (world_) world_->RegisterComponent(raw);
    return raw;
}

// Passes ownership to the caller, or returns null if the component is not on this object. It does
// not unregister the component from the World.
std::unique_ptr<Component> Object::DetachComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    if (world_ && InUi()) world_->NoteUiChange();
    lookups_.clear();
    ForgetParentLookups();
    components_.erase(it);
    return owned;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused along
    // with any descendant. Either would close a loop and the upward walks would never end.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("Cannot parent " + name_ + " under its own child");
            return;
        }
    if (newParent && newParent->world_ != world_) return;

    // Read while the old parent chain is still in place, as these values are computed through it.
    const glm::vec3 pos = transform_->position();
    const glm::quat rot = transform_->rotation();
    const glm::vec3 scale = transform_->lossyScale();
    const bool wasActive = activeInHierarchy_;

    std::unique_ptr<Object> self = world_->TakeOwnership(this);  // tells the interface of the old place
    parent_ = newParent;
    ForgetParentLookups();
    if (newParent && newParent->transform_->uiWatched_) world_->NoteUiChange();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));
    if (const int watched = transform_->watched_) {
        // Every new ancestor gains this transform's count: if it is 3, each one up to the root
        // rises by 3.
        for (Object* p = newParent; p; p = p->parent_) p->transform_->watched_ += watched;
        // A new parent is a new placement (and, for physics, maybe a new body), even where the
        // local values below stay as they were.
        if (!transform_->listed_) transform_->ListMoved();
    }

    if (worldPositionStays) {
        transform_->setPosition(pos);
        transform_->setRotation(rot);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the parent
        // is 0 keeps the world value, avoiding a division by zero.
        const glm::vec3 parentScale = newParent ? newParent->transform_->lossyScale() : glm::vec3(1.f);
        transform_->setLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                            parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                            parentScale.z != 0 ? scale.z / parentScale.z : scale.z));
    }

    RefreshActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    // Moving between two active parents sends no activation call; only a change in the effective
    // state does.
    if (wasActive != activeInHierarchy_) {
        if (activeInHierarchy_)
            world_->OnActivated(this);
        else
            world_->OnDeactivated(this);
    }
}

// For "A/B", the first pass finds A and leaves "B" for the next. The first child with a matching
// name is taken without backtracking, so a second A holding B is not tried. An empty path returns
// this object.
Object* Object::FindChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

// An object counts as its own child here, and a null ancestor gives false.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace engine
