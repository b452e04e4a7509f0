/*
 * Steps a World by hand through numbered frames and checks which lifecycle calls its behaviours
 * receive, in which order, and when destroyed things really go. Recorder behaviours send their
 * calls through Note into the fixture's log, while an Actor changes the world in the middle of a
 * chosen phase. A test builds its objects, runs Frames, often clears the startup calls from the
 * log, and then compares the log, handles or object counts with what it expects. The log pointer
 * and the Time settings are static state, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Handle;
using engine::Object;
using engine::World;

// Not owned: points at the running fixture's log, because behaviours hold no reference to the
// fixture. While it is null, Note drops its entries.
std::vector<std::string>* gLog = nullptr;

// Entries read frame:who:call, so an Update of T in the second frame becomes "2:T:Update". Calls
// made before the first Step carry frame 0.
void Note(const std::string& who, const char* what) {
    if (gLog) gLog->push_back(std::to_string(engine::Time::frameCount()) + ":" + who + ":" + what);
}

// Writes every lifecycle call it receives.
class Recorder : public engine::Behaviour {
public:
    std::string who = "T";

protected:
    void Awake() override { Note(who, "Awake"); }
    void OnEnable() override { Note(who, "OnEnable"); }
    void Start() override { Note(who, "Start"); }
    void FixedUpdate() override { Note(who, "FixedUpdate"); }
    void Update() override { Note(who, "Update"); }
    void LateUpdate() override { Note(who, "LateUpdate"); }
    void OnDisable() override { Note(who, "OnDisable"); }
    void OnDestroy() override { Note(who, "OnDestroy"); }
};

enum class Phase { Fixed, Update, Late };

// Does one thing in one phase of one frame.
class Actor : public engine::Behaviour {
public:
    Phase phase = Phase::Update;
    // The first Step is frame 1, so the default acts in the second frame, after tests have had
    // frame 1 to get the startup calls out of the way.
    int64_t frame = 2;
    std::function<void()> action;

protected:
    void FixedUpdate() override { Act(Phase::Fixed); }
    void Update() override { Act(Phase::Update); }
    void LateUpdate() override { Act(Phase::Late); }

private:
    // All three callbacks come through here, and only the one matching both phase and frame goes
    // on to run the action.
    void Act(Phase p) {
        if (p == phase && engine::Time::frameCount() == frame && action) {
            // The local owns the callable while it runs, so the call does not depend on the member
            // staying as it was.
            auto a = std::move(action);
            a();
        }
    }
};

// 64 frames per second with a 1/64 s fixed step: one fixed step per frame, exact in binary.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>(std::make_unique<engine::ManualClock>());
        // Set for each test because Time is static and FixedStepsFollowScaledTime changes the step
        // to 0.02.
        engine::Time::setFixedDeltaTime(1.f / 64);
        gLog = &log;
    }
    void TearDown() override {
        // The world goes first, so a recorder called during its destruction still finds a live
        // log. Clearing the pointer afterwards keeps Note from writing to a vector that dies with
        // the fixture.
        world.reset();
        gLog = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0 / 64);
    }
    // Creates an object with one Recorder, both named who. With no parent given, null is passed on
    // to CreateObject.
    Recorder* AddTarget(Object* parent = nullptr, const std::string& who = "T") {
        Object* o = world->CreateObject(who, parent);
        auto* r = o->AddComponent<Recorder>();
        // Set only after AddComponent returns, so a call made inside AddComponent is logged under
        // the default T. Under an inactive parent Awake comes later and already shows the given
        // name.
        r->who = who;
        return r;
    }
    // Declared before log, so member destruction alone would remove log first; TearDown resets the
    // world earlier for that reason.
    std::unique_ptr<World> world;
    std::vector<std::string> log;
};

// One phase to act in and the complete log expected afterwards; name also becomes the suffix of
// the test name.
struct PhaseCase {
    const char* name;
    Phase phase;
    std::vector<std::string> expected;
};
// Keeps test names stable for CTest (the default prints raw bytes).
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class CreateDuringPhase : public LifecycleTest, public ::testing::WithParamInterface<PhaseCase> {};

// The actor adds the target in the middle of frame 1, and a second frame shows the target settling
// into the regular order.
TEST_P(CreateDuringPhase, AwakeAtOnceStartBeforeFirstUpdate) {
    auto* actor = world->CreateObject("actor")->AddComponent<Actor>();
    actor->phase = GetParam().phase;
    actor->frame = 1;
    actor->action = [this] { AddTarget(); };
    Frames(2);
    EXPECT_EQ(log, GetParam().expected);
}

// A target made in FixedUpdate still gets its Start before Update of frame 1, but its first
// FixedUpdate is in frame 2. One made in Update or LateUpdate is awake at once and waits for frame
// 2, where Start precedes FixedUpdate.
INSTANTIATE_TEST_SUITE_P(Phases, CreateDuringPhase,
                         ::testing::Values(PhaseCase{"Fixed",
                                                     Phase::Fixed,
                                                     {"1:T:Awake", "1:T:OnEnable", "1:T:Start", "1:T:Update",
                                                      "1:T:LateUpdate", "2:T:FixedUpdate", "2:T:Update",
                                                      "2:T:LateUpdate"}},
                                           PhaseCase{"Update",
                                                     Phase::Update,
                                                     {"1:T:Awake", "1:T:OnEnable", "2:T:Start",
                                                      "2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate"}},
                                           PhaseCase{"Late",
                                                     Phase::Late,
                                                     {"1:T:Awake", "1:T:OnEnable", "2:T:Start",
                                                      "2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate"}}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeactivateDuringPhase : public LifecycleTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(DeactivateDuringPhase, DisableAtOnceAndNoFurtherCalls) {
    // Created before the target, so the actor's turn in a phase comes first. That is why the
    // target is switched off before its own call in that same phase.
    auto* actor = world->CreateObject("actor")->AddComponent<Actor>();
    Recorder* target = AddTarget();
    Frames(1);
    log.clear();
    actor->phase = GetParam().phase;
    actor->action = [target] { target->gameObject()->SetActive(false); };
    // The first of these frames holds the action; the next one proves that the inactive target
    // stays silent.
    Frames(2);
    EXPECT_EQ(log, GetParam().expected);
}

// Only phases that ran before the action appear. Acting in Update, for example, leaves the
// FixedUpdate of frame 2, then OnDisable, and no Update.
INSTANTIATE_TEST_SUITE_P(
    Phases, DeactivateDuringPhase,
    ::testing::Values(PhaseCase{"Fixed", Phase::Fixed, {"2:T:OnDisable"}},
                      PhaseCase{"Update", Phase::Update, {"2:T:FixedUpdate", "2:T:OnDisable"}},
                      PhaseCase{"Late", Phase::Late, {"2:T:FixedUpdate", "2:T:Update", "2:T:OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DestroyDuringPhase : public LifecycleTest, public ::testing::WithParamInterface<PhaseCase> {};

// The handle watches the target without the test touching the raw pointer after the object is
// gone.
TEST_P(DestroyDuringPhase, LivesToTheEndOfTheFrame) {
    auto* actor = world->CreateObject("actor")->AddComponent<Actor>();
    Recorder* target = AddTarget();
    Handle<Recorder> handle(target);
    Frames(1);
    log.clear();
    actor->phase = GetParam().phase;
    actor->action = [this, target] { world->Destroy(target->gameObject()); };
    Frames(2);
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_FALSE(handle);
}

// The three lists are equal on purpose: whichever phase asks for the destruction, the target
// finishes frame 2 and only then gets OnDisable and OnDestroy.
INSTANTIATE_TEST_SUITE_P(
    Phases, DestroyDuringPhase,
    ::testing::Values(
        PhaseCase{"Fixed",
                  Phase::Fixed,
                  {"2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate", "2:T:OnDisable", "2:T:OnDestroy"}},
        PhaseCase{"Update",
                  Phase::Update,
                  {"2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate", "2:T:OnDisable", "2:T:OnDestroy"}},
        PhaseCase{"Late",
                  Phase::Late,
                  {"2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate", "2:T:OnDisable", "2:T:OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ReactivationCallsOnEnableAgainButAwakeAndStartOnce) {
    Recorder* target = AddTarget();
    Frames(1);
    // Both switches happen between two Steps, so their calls are logged at once and still carry
    // frame 1.
    target->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0:T:Awake", "0:T:OnEnable", "1:T:Start", "1:T:FixedUpdate",
                                             "1:T:Update", "1:T:LateUpdate", "1:T:OnDisable", "1:T:OnEnable",
                                             "2:T:FixedUpdate", "2:T:Update", "2:T:LateUpdate"}));
}

// The child is active itself but not in the hierarchy, so a whole frame passes without a call.
// SetActive on the parent then runs Awake and OnEnable directly, with no Step needed, and Start is
// still to come.
TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    Object* parent = world->CreateObject("P");
    parent->SetActive(false);
    Recorder* child = AddTarget(parent, "C");
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"1:C:Awake", "1:C:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabled) {
    Object* o = world->CreateObject("P");
    // Inactive while the component is added, which leaves time to disable it before its Awake is
    // due.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->setEnabled(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0:T:Awake"}));
    // OnEnable follows immediately and is logged under frame 1; Start waits for the next Step,
    // frame 2.
    r->setEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"0:T:Awake", "1:T:OnEnable", "2:T:Start", "2:T:FixedUpdate",
                                             "2:T:Update", "2:T:LateUpdate"}));
}

// Enables a behaviour from its own Start.
class StartEnabler : public engine::Behaviour {
public:
    // Must be set before the first Step, since Start uses it without a null check.
    engine::Behaviour* target = nullptr;

protected:
    void Start() override {
        // Noted before the enabling, so "B:Start" comes ahead of the OnEnable it causes.
        Note("B", "Start");
        target->setEnabled(true);
    }
};

// A behaviour enabled while the starts are being run, or after them, still gets its Start before
// its first update: from a later behaviour's Start (the pass before Update catches it) and from an
// Update (the next fixed step's pass does).
TEST_F(LifecycleTest, BehaviourEnabledByAnotherStartsBeforeItsFirstUpdate) {
    for (bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "from a Start" : "from an Update");
        // The old world goes before its successor is built, so the two never exist together, and
        // the log is cleared after that to drop anything written on the way out.
        world.reset();
        log.clear();
        world = std::make_unique<World>(std::make_unique<engine::ManualClock>());
        engine::Time::setFixedDeltaTime(1.f / 64);
        Object* o = world->CreateObject("A");
        // Keeps Awake back until the recorder has its name and is disabled, so activation logs
        // just "0:A:Awake".
        o->SetActive(false);
        auto* a = o->AddComponent<Recorder>();
        a->who = "A";
        a->setEnabled(false);
        o->SetActive(true);
        if (fromStart) {
            world->CreateObject("B")->AddComponent<StartEnabler>()->target = a;
        } else {
            auto* actor = world->CreateObject("B")->AddComponent<Actor>();
            actor->frame = 1;
            actor->action = [a] { a->setEnabled(true); };
        }
        Frames(2);
        // Enabled from B's Start, A has missed the first start pass: it skips FixedUpdate in frame
        // 1 but gets Start and Update there. Enabled from Update, it gets nothing more than
        // OnEnable until frame 2.
        const std::vector<std::string> want =
            fromStart ? std::vector<std::string>{"0:A:Awake",       "1:B:Start",  "1:A:OnEnable",
                                                 "1:A:Start",       "1:A:Update", "1:A:LateUpdate",
                                                 "2:A:FixedUpdate", "2:A:Update", "2:A:LateUpdate"}
                      : std::vector<std::string>{"0:A:Awake",       "1:A:OnEnable", "2:A:Start",
                                                 "2:A:FixedUpdate", "2:A:Update",   "2:A:LateUpdate"};
        EXPECT_EQ(log, want);
    }
}

// Updates run from parent to child (P, C, G), but destruction goes the other way. Each object gets
// OnDisable and OnDestroy together before its parent's turn, so a parent outlives its children.
TEST_F(LifecycleTest, DestroyRunsChildrenFirst) {
    Recorder* parent = AddTarget(nullptr, "P");
    Recorder* child = AddTarget(parent->gameObject(), "C");
    AddTarget(child->gameObject(), "G");
    Frames(1);
    log.clear();
    world->Destroy(parent->gameObject());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "2:P:FixedUpdate", "2:C:FixedUpdate", "2:G:FixedUpdate", "2:P:Update", "2:C:Update",
                       "2:G:Update", "2:P:LateUpdate", "2:C:LateUpdate", "2:G:LateUpdate", "2:G:OnDisable",
                       "2:G:OnDestroy", "2:C:OnDisable", "2:C:OnDestroy", "2:P:OnDisable", "2:P:OnDestroy"}));
    EXPECT_EQ(world->objectCount(), 0u);
}

// 64 frames at scale 0 are a full unscaled second, twice the delay, yet must not count. Afterwards
// 32 frames of 1/64 s add up to exactly 0.5, so the object goes when the delay is reached, not one
// frame later.
TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    Recorder* target = AddTarget();
    Handle<Object> handle(target->gameObject());
    world->Destroy(target->gameObject(), 0.5f);
    engine::Time::setTimeScale(0);
    Frames(64);
    EXPECT_TRUE(handle);
    engine::Time::setTimeScale(1);
    Frames(31);  // 31/64 s
    EXPECT_TRUE(handle);
    Frames(1);  // 32/64 s
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingDuringIterationIsSafe) {
    // Every behaviour destroys the next one and creates a new one, in the same Update.
    struct Chain : engine::Behaviour {
        Handle<Object> next;
        World* w = nullptr;
        void Update() override {
            // A handle rather than a raw pointer, because the first link outlives the second and
            // asks again in later frames; Get then gives null.
            if (Object* n = next.Get()) w->Destroy(n);
            w->CreateObject("spawned")->AddComponent<Recorder>()->who = "S";
        }
    };
    std::vector<Chain*> chain;
    for (int i = 0; i < 10; ++i) {
        chain.push_back(world->CreateObject("c")->AddComponent<Chain>());
        chain.back()->w = world.get();
    }
    // The last link keeps an empty handle, so it destroys nothing and only spawns.
    for (int i = 0; i + 1 < 10; ++i) chain[size_t(i)]->next = chain[size_t(i) + 1]->gameObject();
    Frames(1);
    // Destroyed ones still ran this frame; all ten spawned one each.
    EXPECT_EQ(world->objectCount(), 1u + 10u);
    // Nine of the ten links are gone, and the one left spawns one object in each of the two
    // frames.
    Frames(2);
    EXPECT_EQ(world->objectCount(), 1u + 10u + 2u);
}

// Handles typed as the component, its base class and its object must all expire together.
TEST_F(LifecycleTest, HandlesOfComponentsAndObjectsReadAsNoneAfterDestroy) {
    Recorder* target = AddTarget();
    Handle<Recorder> asRecorder(target);
    Handle<engine::Behaviour> asBase(target);
    Handle<Object> asObject(target->gameObject());
    world->Destroy(target->gameObject());
    EXPECT_EQ(asRecorder.Get(), target);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(asRecorder);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(asObject);
    // A new object in the reused slot is not the old one.
    Recorder* other = AddTarget();
    EXPECT_FALSE(asRecorder);
    EXPECT_NE(Handle<Recorder>(other), asRecorder);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Recorder* target = AddTarget();
    Handle<Recorder> h(target);
    Object* o = target->gameObject();
    // Destroying a component also waits for the end of the frame, hence OnDestroy in frame 1.
    world->Destroy(target);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "1:T:OnDestroy");
}

// Lookups are remembered per type; each change of the components must show in the next answer.
TEST_F(LifecycleTest, ComponentLookupsFollowAddedAndRemovedComponents) {
    Object* o = world->CreateObject("O");
    // Asking before anything is added makes "none" the remembered answer, which the later
    // additions have to replace.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), nullptr);
    auto* actor = o->AddComponent<Actor>();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), actor);
    auto* recorder = o->AddComponent<Recorder>();
    EXPECT_EQ(o->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), actor);  // the first in order
    // Removes the first match for Behaviour, so that lookup has to move on to the recorder.
    world->Destroy(actor);
    Frames(1);
    EXPECT_EQ(o->GetComponent<Actor>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), recorder);
    EXPECT_EQ(o->GetComponent<Recorder>(), recorder);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Counter : engine::Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = world->CreateObject("c")->AddComponent<Counter>();
    // Since 0.02f is not exact in binary, the step counts below may be off by one.
    engine::Time::setFixedDeltaTime(0.02f);
    world->Advance(1.0, 50);
    EXPECT_NEAR(c->fixed, 50, 1);
    engine::Time::setTimeScale(0);
    const int before = c->fixed;
    world->Advance(1.0, 50);
    EXPECT_EQ(c->fixed, before);
    engine::Time::setTimeScale(2);
    world->Advance(1.0, 50);
    EXPECT_NEAR(c->fixed - before, 100, 1);
    // One long frame catches up, but no more than the capped frame delta allows.
    engine::Time::setTimeScale(1);
    // Uncapped, 5 s would be 250 steps. The upper bound comes from the cap, with one extra because
    // the division is truncated; the lower bound of 16 steps, or 0.32 s, shows that one frame
    // really does run many.
    const int beforeLong = c->fixed;
    world->Step(5.0);
    EXPECT_LE(c->fixed - beforeLong, int(engine::Time::maximumDeltaTime() / 0.02f) + 1);
    EXPECT_GE(c->fixed - beforeLong, 16);
}

}  // namespace
