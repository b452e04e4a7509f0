#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Assert.h"

namespace engine {

class Tracked;

// A generational slot: the index is reused, the generation never repeats for it.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 means "no object"

    bool valid() const { return generation != 0; }
    bool operator==(const SlotId&) const = default;
};

// Process-wide table behind every handle. Main thread only, like the rest of the engine.
class SlotTable {
public:
    struct Slot {
        Tracked* owner = nullptr;
        uint32_t generation = 1;
    };

    static SlotId Acquire(Tracked* owner);
    static void Release(SlotId id);
    // Inline: every handle read comes here, many times a frame.
    static Tracked* Resolve(SlotId id) {
        if (!id.valid() || id.index >= slotCount_) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.owner : nullptr;
    }
    static size_t LiveCount();

private:
    // Where the table's slots are now, kept by Acquire as the table grows.
    static inline const Slot* slots_ = nullptr;
    static inline size_t slotCount_ = 0;
};

// Base of everything a handle can point at (scene objects and components).
class Tracked {
public:
    Tracked() : id_(SlotTable::Acquire(this)) {}
    virtual ~Tracked() { SlotTable::Release(id_); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    SlotId slotId() const { return id_; }
    // Stable per-instance key: slot and generation, never repeated within a run.
    int64_t GetInstanceID() const { return (int64_t(id_.generation) << 32) | id_.index; }

private:
    SlotId id_;
};

// Weak reference that reads as none once its target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Tracked*>(target)->slotId() : SlotId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        Tracked* t = SlotTable::Resolve(id_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    // Dereferencing a handle whose object is gone is a mistake: test it (or use Get()) first.
    T* operator->() const {
        T* t = Get();
        ENGINE_ASSERT(t, "a dead Handle dereferenced");
        return t;
    }
    T& operator*() const {
        T* t = Get();
        ENGINE_ASSERT(t, "a dead Handle dereferenced");
        return *t;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { id_ = {}; }
    SlotId slotId() const { return id_; }

private:
    SlotId id_;
};

}  // namespace engine
