#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "enemies/EnemyController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

// How the hero and the weapons see a damageable object: its scene object and its aim point.
// Kept in one place so every aiming rule reads the enemy the same way.
namespace enemyaim {

inline engine::Object* Object(const EnemyController* e) {
    const auto* c = dynamic_cast<const engine::Component*>(e);
    return c ? c->gameObject() : nullptr;
}

inline bool IsDead(const EnemyController& e) {
    return e.IsDead();
}

// The aim point object of the template where there is one.
inline glm::vec3 AimPosition(const EnemyController& e) {
    if (const engine::Object* aim = e.AimPoint.Get()) return aim->transform()->position();
    return e.AimPointPosition;
}

// The aim position moved by half the aim point's box, where the guns that turn to face it look.
inline glm::vec3 AimBoxCorner(const EnemyController& e) {
    glm::vec3 p = AimPosition(e);
    if (const engine::Object* aim = e.AimPoint.Get())
        if (const auto* box = aim->GetComponent<engine::BoxCollider>()) {
            p.x += box->size.x * 0.5f;
            p.z += box->size.z * 0.5f;
        }
    return p;
}

// World position of the object itself (the depth and lane tests use it).
inline glm::vec3 Position(const EnemyController& e) {
    engine::Object* o = Object(&e);
    return o ? o->transform()->position() : e.AimPointPosition;
}

inline glm::vec3 LocalPosition(const EnemyController& e) {
    engine::Object* o = Object(&e);
    return o ? o->transform()->localPosition() : e.AimPointPosition;
}

}  // namespace enemyaim

// A weak reference to a damageable object: reads as none once the object is destroyed.
class EnemyRef {
public:
    EnemyRef() = default;
    EnemyRef(std::nullptr_t) {}
    EnemyRef(EnemyController* e) : handle_(e) {}
    EnemyController* Get() const { return handle_.Get(); }
    EnemyController* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const EnemyController* e) const { return Get() == e; }
    void Reset() { *this = EnemyRef(); }

private:
    engine::Handle<EnemyController> handle_;
};
