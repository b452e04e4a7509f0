/*
 * Turns the physics callbacks of one object into text lines, such as "ball enter box", in a vector
 * that it points to but does not own, so several listeners can share one log.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Writes every physics event its object hears as "<receiver> <event> <other collider's object>".
class EventListener : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Collision> collisions;  // entries, for their contacts
    std::function<void(const engine::Collision&)> onHit;

protected:
    void OnTriggerEnter(engine::Collider* other) override { Note("enter", other); }
    void OnTriggerExit(engine::Collider* other) override { Note("exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("hit", c.collider);
        // Stored before onHit runs, so the callback already finds this collision in the list.
        collisions.push_back(c);
        if (onHit) onHit(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("left", c.collider); }

private:
    void Note(const char* what, const engine::Collider* other) {
        // Without a log, events go unrecorded.
        if (log) log->push_back(gameObject()->name() + " " + what + " " + NameOf(other));
    }
};

}  // namespace physics_test
