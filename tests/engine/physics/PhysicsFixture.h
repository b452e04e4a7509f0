/*
 * Gives physics tests a fresh world and short helpers to fill it. Place creates and positions an
 * object, and the three shape helpers build on it by setting the layer and adding one collider.
 * Steps then moves the simulation on. Tests that only query can skip Steps. Returned pointers
 * refer to objects in the world member and must not be kept beyond the test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr double kStep = 0.02;  // the default fixed step; frames of this length run one step each

// A headless world; the process-wide physics settings go back to their defaults afterwards.
class PhysicsFixture : public ::testing::Test {
protected:
    engine::World world{std::make_unique<engine::ManualClock>()};

    // GoogleTest calls this even after a failed assertion, so a test may change these static
    // settings and return early without affecting the next one.
    void TearDown() override {
        engine::Physics::gravity = glm::vec3(0, -9.81f, 0);
        engine::Physics::queriesHitTriggers = true;
        engine::Physics::autoSyncTransforms = true;
        for (int a = 0; a < 32; ++a)
            for (int b = a; b < 32; ++b) engine::Physics::IgnoreLayerCollision(a, b, false);
    }

    // Position and angles are local, so they equal world values only without a parent.
    engine::Object* Place(const std::string& name, const glm::vec3& position,
                          const glm::vec3& euler = glm::vec3(0), engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->transform()->setLocalPosition(position);
        o->transform()->setLocalEulerAngles(euler);
        return o;
    }
    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = 0, bool trigger = false) {
        engine::Object* o = Place(name, position);
        o->setLayer(layer);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    engine::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                                   int layer = 0, bool trigger = false) {
        engine::Object* o = Place(name, position);
        o->setLayer(layer);
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    engine::CapsuleCollider* Capsule(const std::string& name, const glm::vec3& position, float radius,
                                     float height, int direction, int layer = 0) {
        engine::Object* o = Place(name, position);
        o->setLayer(layer);
        auto* c = o->AddComponent<engine::CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
        return c;
    }
    // Steps(3) advances 0.06 seconds at 50 frames a second, which makes three frames of one step
    // each.
    void Steps(int n) { world.Advance(n * kStep, 1.0 / kStep); }
};

// Accepts null and answers "none", the same word the ray tables use for a miss.
inline std::string NameOf(const engine::Collider* c) {
    return c ? c->gameObject()->name() : "none";
}

}  // namespace physics_test
