#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/UpdateWalks.h"

namespace engine {

class Behaviour;
class World;

// A scene object: name, tag, layer, an active flag, a transform and components.
// Created and destroyed through its World; children are owned by their parent.
class Object final : public Tracked {
public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under `parent` (null: to the root). worldPositionStays keeps the world placement.
    void SetParent(Object* parent, bool worldPositionStays = true);
    Object* FindChild(std::string_view path) const;  // "A/B" below this object
    bool IsChildOf(const Object* ancestor) const;
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        component->updateWalks_ = UpdateWalksOf<T>();
        Attach(std::move(component));
        return raw;
    }
    // Adds an already created component (the type registry uses this).
    Component* Attach(std::unique_ptr<Component> component);

    // The answer is remembered per type until the components change: a failed dynamic_cast
    // compares type names, and hit and target lookups ask the same objects every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        if (lookups_.size() < kLookupsKept) lookups_.push_back({key, static_cast<void*>(found)});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first. Inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then the nearest parent upwards. With inactive objects included the answer only
    // depends on the chain and its components, so it is remembered until either changes here or
    // above (hit tests ask it of the same colliders every frame).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        const std::type_info* key = &typeid(T);
        if (includeInactive)
            for (const Lookup& l : parentLookups_)
                if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const Object* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) {
                found = t;
                break;
            }
        }
        if (includeInactive && parentLookups_.size() < kLookupsKept)
            parentLookups_.push_back({key, static_cast<void*>(found)});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Object* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    friend class Behaviour;
    Object(World* world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActiveInHierarchy(bool parentActive);
    // This object or its parent has been laid out as part of an interface.
    bool InUi() const { return transform_->uiWatched_ || (parent_ && parent_->transform_->uiWatched_); }
    std::unique_ptr<Component> DetachComponent(Component* component);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool keepOnSceneChange_ = false;
    Object* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
    // GetComponent's remembered answers; emptied whenever a component is added or removed.
    struct Lookup {
        const std::type_info* type;
        void* found;  // the T* itself, or null
    };
    static constexpr size_t kLookupsKept = 8;
    mutable std::vector<Lookup> lookups_;
    // GetComponentInParent's remembered answers (inactive included); emptied for this object and
    // everything below it when a component comes or goes or the object changes parent.
    mutable std::vector<Lookup> parentLookups_;
    void ForgetParentLookups();
};

}  // namespace engine
