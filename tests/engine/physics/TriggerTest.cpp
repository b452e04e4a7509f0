/*
 * Checks which enter and exit messages trigger colliders send, to whom and in what order.
 * Listeners on the objects append lines to one shared log, and each test steps the world and
 * compares the whole log, so a missing, repeated or reordered message fails. The parameterised
 * suite does this twice, before and after a change to the scene, with the log cleared between. Two
 * further tests cover a trigger on a child of a body and a ball falling through a zone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EventListener.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

// A trigger ball "zone" (radius 1) at the origin and a unit box "visitor", each with a listener.
struct TriggerScene {
    engine::World& world;
    engine::SphereCollider* zone;
    engine::BoxCollider* visitor;
};

// One scenario for the pair; an empty log means that silence is expected.
struct TriggerCase {
    const char* name;
    glm::vec3 visitorAt;
    bool visitorHasBody;  // a kinematic body
    // May be null, in which case the second pair of steps runs on an untouched scene.
    std::function<void(TriggerScene&)> change;
    Log before;  // heard over the first two steps
    Log after;   // heard over the two steps after the change
};
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerTest : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

// Running two steps on each side of the change shows that a lasting contact is not reported again
// on the second one.
TEST_P(TriggerTest, ReportsEachEntryAndExitOnce) {
    const TriggerCase& c = GetParam();
    Log log;
    TriggerScene scene{world, Sphere("zone", {0, 0, 0}, 1, 0, true),
                       Box("visitor", c.visitorAt, glm::vec3(1))};
    // Both listeners share the log, so its order also shows which side was told first.
    scene.zone->gameObject()->AddComponent<EventListener>()->log = &log;
    scene.visitor->gameObject()->AddComponent<EventListener>()->log = &log;
    if (c.visitorHasBody) scene.visitor->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;

    Steps(2);
    EXPECT_EQ(log, c.before);
    // Cleared before the change, so a message sent during the change itself still counts as after.
    log.clear();
    if (c.change) c.change(scene);
    Steps(2);
    EXPECT_EQ(log, c.after);
}

// The zone's message comes before the visitor's, and the comparison depends on that order.
const Log kEntered{"zone enter visitor", "visitor enter zone"};
const Log kLeft{"zone exit visitor", "visitor exit zone"};

// Distances decide the resized cases. At x = 1.2 the visitor begins at 0.7, inside radius 1 but
// outside 0.01. At x = 3 it begins at 2.5, outside radius 1 but inside 3. A deactivated visitor
// hears nothing while the zone still hears it leave; a destroyed one leaves both silent.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerTest,
    ::testing::Values(
        TriggerCase{"TwoStaticCollidersReportNothing", {0, 0, 0}, false, nullptr, {}, {}},
        TriggerCase{"EntryOnceWhileInside", {0, 0, 0}, true, nullptr, kEntered, {}},
        TriggerCase{"VisitorColliderDisabled",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) { s.visitor->setEnabled(false); },
                    kEntered,
                    kLeft},
        TriggerCase{"ZoneDisabled",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) { s.zone->setEnabled(false); },
                    kEntered,
                    kLeft},
        TriggerCase{"VisitorDeactivatedHearsNothing",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) { s.visitor->gameObject()->SetActive(false); },
                    kEntered,
                    {"zone exit visitor"}},
        TriggerCase{"VisitorMovedAway",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) {
                        // The box then begins at x = 4.5, well beyond the zone's radius of 1.
                        s.visitor->transform()->setPosition({5, 0, 0});
                    },
                    kEntered,
                    kLeft},
        TriggerCase{"ZoneShrunk",
                    {1.2f, 0, 0},
                    true,
                    [](TriggerScene& s) { s.zone->radius = 0.01f; },
                    kEntered,
                    kLeft},
        TriggerCase{
            "ZoneOfNoSize", {0, 0, 0}, true, [](TriggerScene& s) { s.zone->radius = 0; }, kEntered, kLeft},
        TriggerCase{
            "ZoneGrownToReach", {3, 0, 0}, true, [](TriggerScene& s) { s.zone->radius = 3; }, {}, kEntered},
        TriggerCase{"ZoneStopsBeingATrigger",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) { s.zone->isTrigger = false; },
                    kEntered,
                    kLeft},
        TriggerCase{"VisitorReEnabledEntersAgain",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) {
                        // Off and on again with no step between: the contact must still end and
                        // begin anew, giving both exits before both entries.
                        s.visitor->setEnabled(false);
                        s.visitor->setEnabled(true);
                    },
                    kEntered,
                    {"zone exit visitor", "visitor exit zone", "zone enter visitor", "visitor enter zone"}},
        TriggerCase{"DestroyedVisitorLeavesNobodyToName",
                    {0, 0, 0},
                    true,
                    [](TriggerScene& s) { s.world.Destroy(s.visitor->gameObject()); },
                    kEntered,
                    {}},
        TriggerCase{"IgnoredLayersNeverMeet",
                    {3, 0, 0},
                    true,
                    [](TriggerScene& s) {
                        // The layer and the ignored pair are set before the zone grows to a radius
                        // that would otherwise reach the visitor.
                        s.visitor->gameObject()->setLayer(9);
                        engine::Physics::IgnoreLayerCollision(0, 9);
                        s.zone->radius = 3;
                    },
                    {},
                    {}}));

// Messages from the child trigger go to the listener on the object with the body, while the other
// side is told the name of the collider's own object, blade.
TEST_F(PhysicsFixture, ChildTriggerReportsToItsBodyOncePerColliderTouched) {
    Log log;
    engine::Object* sword = Place("sword", {0, 0, 0});
    sword->AddComponent<engine::Rigidbody>()->isKinematic = true;
    sword->AddComponent<EventListener>()->log = &log;
    // Placed 2 ahead with a length of 3, the blade covers z 0.5 to 3.5 in front of the sword, far
    // short of the enemy at first.
    engine::BoxCollider* blade = Box("blade", {0, 0, 2}, {0.2f, 0.2f, 3}, 0, true);
    blade->gameObject()->SetParent(sword, false);

    engine::Object* enemy = Place("enemy", {0, 0, 10});
    enemy->AddComponent<EventListener>()->log = &log;  // no body: hears nothing of its children
    engine::BoxCollider* head = Box("head", {0, 1, 0}, glm::vec3(1));
    head->gameObject()->SetParent(enemy, false);
    head->gameObject()->AddComponent<EventListener>()->log = &log;
    Box("chest", {0, 0, 0}, glm::vec3(1))->gameObject()->SetParent(enemy, false);

    Steps(2);
    EXPECT_TRUE(log.empty());
    // The blade's height of 0.4 to 0.6 straddles the boundary at y 0.5 between chest and head, so
    // it touches both in one move.
    sword->transform()->setPosition({0, 0.5f, 8});  // the blade now spans z 8.5 to 11.5 at y 0.5
    Steps(2);
    // The chest has no listener, so its contact yields one line where the head's yields two.
    EXPECT_EQ(log, (Log{"sword enter head", "head enter blade", "sword enter chest"}));
    EXPECT_EQ(blade->attachedRigidbody(), sword->GetComponent<engine::Rigidbody>());
}

// The zone has no body here; the ball's dynamic body is enough for the pair to report.
TEST_F(PhysicsFixture, BallFallingThroughAZoneEntersAndLeaves) {
    Log log;
    Sphere("zone", {0, 0, 0}, 1, 0, true)->gameObject()->AddComponent<EventListener>()->log = &log;
    // Contact begins when the centres are 1 + 0.25 apart, after a fall of 1.75, and ends after a
    // fall of 4.25.
    engine::SphereCollider* ball = Sphere("ball", {0, 3, 0}, 0.25f);
    ball->gameObject()->AddComponent<engine::Rigidbody>();
    // Touches the zone after about 0.6 s of falling and is through it by about 0.95 s.
    Steps(25);
    EXPECT_TRUE(log.empty());
    // Runs on to 1.5 s in total, past both events, so a repeated message would show up too.
    Steps(50);
    EXPECT_EQ(log, (Log{"zone enter ball", "zone exit ball"}));
}

}  // namespace
}  // namespace physics_test
