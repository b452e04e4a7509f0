/*
 * Runs an Animator end to end: objects are instantiated from JSON templates, tests set parameters
 * or call Play, and a World on a manual clock advances frames in which transitions are taken, clip
 * time moves on, events are sent and curves are written. A receiver component records each event
 * it answers with its time, and a state behaviour writes enters and exits to one shared log, so
 * whole histories can be compared. The helper types have to be registered by name before a
 * template can refer to them in its strings. The last group feeds in faulty animators and expects
 * no object, plus an error that names the culprit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

namespace {

// The comparison is exact on floats. That works because times and arguments here are short binary
// fractions: frames last 0.125 s, so 0.625 + 0.5 gives exactly 1.125. A test with a frame length
// such as 0.1 s would need a tolerance instead.
struct Heard {
    std::string call;
    float arg;
    float at;  // unscaled seconds
    bool operator==(const Heard&) const = default;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failed comparison would show the raw bytes of the struct. The PrintTo
// functions of the case structs serve the same way.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << h.call << "(" << h.arg << ")@" << h.at;
}

// Stands for the game object answering a body's animation events.
class AnimTestReceiver : public engine::Behaviour {
public:
    std::vector<Heard> heard;
    void AttackHitTarget(float ratio) {
        heard.push_back({"AttackHitTarget", ratio, engine::Time::unscaledTime()});
    }
    // Calls that carry no argument are recorded with arg 0, and the expected lists repeat that 0.
    void AttackOver() { heard.push_back({"AttackOver", 0, engine::Time::unscaledTime()}); }
    void DieStart() { heard.push_back({"DieStart", 0, engine::Time::unscaledTime()}); }
};

// Target for animation curves: a float that takes the curve's value as it is, and a bool that has
// to be derived from it.
class AnimTestFader : public engine::Behaviour {
public:
    float alpha = 0;
    bool lit = false;
};

// One list for every AnimTestStateLog, whichever state it sits on, so the order between one
// state's exit and the next one's enter is kept. Being global it outlives a test, which is why
// SetUp clears it.
std::vector<std::string> gStateLog;

class AnimTestStateLog : public engine::StateBehaviour {
public:
    // Tells instances apart in the log: one attached in code keeps "code", while a template entry
    // may overwrite it, as the Attack state of kZombie does with "swing".
    std::string label = "code";
    void OnStateEnter(engine::Animator&, const std::string& state) override {
        gStateLog.push_back("enter " + state + " " + label);
    }
    void OnStateExit(engine::Animator&, const std::string& state) override {
        gStateLog.push_back("exit " + state + " " + label);
    }
};

// Sends its animator straight on to another state, the way a state script may.
class AnimTestRedirect : public engine::StateBehaviour {
public:
    std::string to;
    // Calls Play while the animator is still entering a state, so the change is nested in another
    // one. In kZombie, MoveType 1 leads from Idle to Walk, and this moves on to Run before the
    // same frame is over.
    void OnStateEnter(engine::Animator& a, const std::string&) override { a.Play(to); }
};

}  // namespace

// Makes the component's name usable as a "type" in templates. The registrations stand at file
// scope, between the two parts of the unnamed namespace, after the types they name.
REGISTER_COMPONENT(AnimTestReceiver);
// These are the names a clip event can put in "call"; a method left out here would not be reached
// by an event of that name.
REGISTER_MESSAGES(AnimTestReceiver, MESSAGE(AttackHitTarget), MESSAGE(AttackOver), MESSAGE(DieStart));
// Curves address fields by these names. A curve on a field that is not listed makes the template
// fail, as the CurveOfUnknownField case shows with "beta".
REGISTER_COMPONENT(AnimTestFader, FIELD(alpha), FIELD(lit));
// STATE_FIELD lets an entry under "behaviours" fill the member, as "label" and "to" do in kZombie.
REGISTER_STATE_BEHAVIOUR(AnimTestStateLog, STATE_FIELD(label));
REGISTER_STATE_BEHAVIOUR(AnimTestRedirect, STATE_FIELD(to));

namespace {

using engine::Animator;

// Shared state graph whose times and order the expected values depend on. Attack lists its event
// at 1.0 ahead of the one at 0.5, yet the tests expect them in time order. The transition to Die
// has no "from" and is taken from Idle as well as from Attack. Attack returns to Idle through
// "next" when its clip ends; Die has neither "next" nor "loop", so the animator remains there.
constexpr const char* kZombie = R"({ "name": "Zombie", "components": [
  { "type": "AnimTestReceiver" },
  { "type": "Animator", "defaultState": "Idle",
    "states": {
      "Idle": { "clip": { "length": 1, "loop": true } },
      "Attack": { "clip": { "length": 1.0, "events": [ { "time": 1.0, "call": "AttackOver" },
                                                       { "time": 0.5, "call": "AttackHitTarget", "arg": 1.5 } ] },
                  "next": "Idle", "behaviours": [ { "type": "AnimTestStateLog", "label": "swing" } ] },
      "Walk": { "clip": { "length": 1, "loop": true }, "behaviours": [ { "type": "AnimTestRedirect", "to": "Run" } ] },
      "Run": { "clip": { "length": 1, "loop": true } },
      "Die": { "clip": { "length": 1, "events": [ { "time": 0, "call": "DieStart" } ] } } },
    "transitions": [
      { "from": "Any", "to": "Attack", "trigger": "Attack" },
      { "to": "Die", "bool": "DieFlag", "equals": true },
      { "from": "Idle", "to": "Walk", "int": "MoveType", "equals": 1 },
      { "from": "Idle", "to": "Run", "float": "Speed_f", "greater": 0.5 },
      { "from": "Run", "to": "Idle", "float": "Speed_f", "less": 0.1 } ] } ] })";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time moves only when a test advances this world, so the times heard do not depend on how
        // fast the machine runs.
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        gStateLog.clear();
    }
    // Parses the text, then builds the object in the world, under parent if one is given. A failed
    // parse is reported with its message and gives null. EXPECT is used because ASSERT macros need
    // a function returning void. Null can also come from Instantiate after a good parse, which the
    // broken template cases rely on.
    engine::Object* Make(const char* json, engine::Object* parent = nullptr) {
        std::string error;
        auto t = engine::Template::Parse("AnimTest", nlohmann::json::parse(json), error);
        EXPECT_TRUE(t) << error;
        return t ? engine::Instantiate(*world, *t, parent) : nullptr;
    }
    // Returns void so that ASSERT_NE can be used, and hands its results over through the fixture's
    // members.
    void MakeZombie(engine::Object* parent = nullptr) {
        zombie = Make(kZombie, parent);
        ASSERT_NE(zombie, nullptr);
        animator = zombie->GetComponent<Animator>();
        receiver = zombie->GetComponent<AnimTestReceiver>();
    }
    void Eighths(double seconds) { world->Advance(seconds, 8); }  // frames of 0.125 s, exact in binary

    std::unique_ptr<engine::World> world;
    // The pointers from here on do not own anything; they refer to objects living in world and are
    // null until MakeZombie has run.
    engine::Object* zombie = nullptr;
    Animator* animator = nullptr;
    AnimTestReceiver* receiver = nullptr;
};

struct ClockCase {
    const char* name;
    float timeScale;
    bool unscaledTime;
    float speed;
    std::vector<Heard> heard;  // within one real second after the trigger
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}
class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

// The frame that takes the transition also moves the new clip. With the trigger set at 0, the
// first frame ends at 0.125 with the clip at 0.125, so the event at 0.5 is heard in the fourth
// frame, at exactly 0.5.
TEST_P(AnimatorClockTest, ClipEventsFireAtTheirTimes) {
    MakeZombie();
    engine::Time::setTimeScale(GetParam().timeScale);
    animator->unscaledTime = GetParam().unscaledTime;
    animator->speed = GetParam().speed;
    animator->SetTrigger("Attack");
    Eighths(1.0);
    EXPECT_EQ(receiver->heard, GetParam().heard);
}

// Expected times are in unscaled seconds. At time scale 0.5 the clip gains 0.0625 per frame,
// reaches 0.5 in the eighth frame and is heard at 1.0; AttackOver lies beyond the second that is
// run. At speed 2 it gains 0.25 per frame, giving 0.25 and 0.5. With unscaledTime set, time scales
// of 0 and 0.5 leave the same times as normal play.
INSTANTIATE_TEST_SUITE_P(
    Clocks, AnimatorClockTest,
    ::testing::Values(
        ClockCase{"Scaled", 1, false, 1, {{"AttackHitTarget", 1.5f, 0.5f}, {"AttackOver", 0, 1.0f}}},
        ClockCase{"ScaledAtHalfSpeedTime", 0.5f, false, 1, {{"AttackHitTarget", 1.5f, 1.0f}}},
        ClockCase{"ScaledWhilePaused", 0, false, 1, {}},
        ClockCase{
            "UnscaledWhilePaused", 0, true, 1, {{"AttackHitTarget", 1.5f, 0.5f}, {"AttackOver", 0, 1.0f}}},
        ClockCase{"UnscaledIgnoresTimeScale",
                  0.5f,
                  true,
                  1,
                  {{"AttackHitTarget", 1.5f, 0.5f}, {"AttackOver", 0, 1.0f}}},
        ClockCase{"DoubleSpeed", 1, false, 2, {{"AttackHitTarget", 1.5f, 0.25f}, {"AttackOver", 0, 0.5f}}}));

TEST_F(AnimatorTest, ATriggerIsConsumedAndTheClipGoesOnToNext) {
    MakeZombie();
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    animator->SetTrigger("Attack");
    // A trigger that is set but not yet used reads as a true bool; taking the transition turns it
    // back to false.
    EXPECT_TRUE(animator->GetBool("Attack"));
    Eighths(0.125);
    EXPECT_EQ(animator->GetCurrentState(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));
    // Brings the clip to its end at 1.0. AttackOver fires and "next" is followed in that same
    // frame, so Idle is already current when this returns.
    Eighths(0.875);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    Eighths(2);
    EXPECT_EQ(receiver->heard.size(), 2u) << "no second attack without a second trigger";
    EXPECT_EQ(gStateLog, (std::vector<std::string>{"enter Attack swing", "exit Attack swing"}));
}

// A trigger can re-enter the state that is already current, while a bool that stays true must not,
// or Die would start over in every frame.
TEST_F(AnimatorTest, ATriggerRestartsItsStateButAFlagThatStaysSetDoesNot) {
    MakeZombie();
    animator->SetTrigger("Attack");
    Eighths(0.625);
    // Set with the clip at 0.625, after the first hit. The next frame restarts Attack, so the
    // second hit comes at 0.625 + 0.5 = 1.125, and AttackOver is not reached by either run.
    animator->SetTrigger("Attack");
    Eighths(0.625);
    ASSERT_EQ(receiver->heard.size(), 2u);
    EXPECT_EQ(receiver->heard[1], (Heard{"AttackHitTarget", 1.5f, 1.125f})) << "restarted at 0.625 s";

    receiver->heard.clear();
    // 1.25 s have passed, so the next frame ends at 1.375. Die is entered there, and its event at
    // time 0 fires in the entering frame.
    animator->SetBool("DieFlag", true);
    Eighths(3);
    EXPECT_EQ(animator->GetCurrentState(), "Die");
    EXPECT_EQ(receiver->heard, (std::vector<Heard>{{"DieStart", 0, 1.375f}}))
        << "entered once, not every frame";
}

// States and transitions added to a running animator count from the next frame on: one that
// leads to a state not there yet waits for the state, and one from a new state leaves it.
TEST_F(AnimatorTest, StatesAndTransitionsAddedWhileRunningAreTaken) {
    MakeZombie();
    Eighths(0.25);
    // Builds a transition with a single condition on the named parameter. The number fields are
    // left alone, as the Bool and Trigger kinds used here need none.
    auto transition = [](const char* from, const char* to, engine::AnimatorCondition::Kind kind,
                         const char* parameter) {
        engine::AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions.emplace_back();
        t.conditions.back().kind = kind;
        t.conditions.back().parameter = parameter;
        return t;
    };
    animator->AddTransition(transition("Idle", "Stagger", engine::AnimatorCondition::Kind::Bool, "Hurt"));
    animator->SetBool("Hurt", true);
    // The condition already holds while its target is missing. The animator has to stay in Idle
    // and keep the transition, because it is expected to work once the state exists.
    Eighths(0.25);
    EXPECT_EQ(animator->GetCurrentState(), "Idle") << "no Stagger state yet";
    engine::AnimationClip looping;
    looping.loop = true;
    animator->AddState("Stagger", looping);
    Eighths(0.125);
    EXPECT_EQ(animator->GetCurrentState(), "Stagger");
    // Hurt no longer holds, so leaving Stagger depends on the new Recover trigger alone.
    animator->SetBool("Hurt", false);
    animator->AddTransition(
        transition("Stagger", "Run", engine::AnimatorCondition::Kind::Trigger, "Recover"));
    animator->SetTrigger("Recover");
    Eighths(0.125);
    EXPECT_EQ(animator->GetCurrentState(), "Run");
    EXPECT_FALSE(animator->GetBool("Recover")) << "the trigger is consumed";
}

TEST_F(AnimatorTest, ResetTriggerAndPlay) {
    MakeZombie();
    animator->SetTrigger("Attack");
    // Withdraws the trigger before a frame could use it, so the frames that follow find nothing to
    // take.
    animator->ResetTrigger("Attack");
    Eighths(0.5);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");

    // Play changes state at once, without waiting for a frame, and the enter callback has run by
    // the time it returns.
    animator->Play("Attack");
    EXPECT_EQ(animator->GetCurrentState(), "Attack");
    EXPECT_EQ(gStateLog, (std::vector<std::string>{"enter Attack swing"}));
    // An unknown name leaves the current state as it is and does not restart it.
    animator->Play("NoSuchState");
    EXPECT_EQ(animator->GetCurrentState(), "Attack");
    // Attack began at 0.5 s, so its hit at clip time 0.5 is heard at 1.0, and half of the
    // one-second clip has been played.
    Eighths(0.5);
    EXPECT_EQ(receiver->heard, (std::vector<Heard>{{"AttackHitTarget", 1.5f, 1.0f}}));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

struct TransitionCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes in through the Animator argument.
    void (*set)(Animator&);
    const char* state;  // after one frame
};
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}
class AnimatorTransitionTest : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

// Just one frame is run, so a case sees the first choice made and not what later frames would make
// of it.
TEST_P(AnimatorTransitionTest, TakesTheFirstTransitionWhoseConditionsHold) {
    MakeZombie();
    GetParam().set(*animator);
    Eighths(0.125);
    EXPECT_EQ(animator->GetCurrentState(), GetParam().state);
}

// Greater and less are both strict: 0.5 does not satisfy "greater 0.5", and 0.1 does not satisfy
// "less 0.1". WrongKindIsRefused stores a float 1 under MoveType, which must not meet an int
// condition that asks for 1.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorTransitionTest,
    ::testing::Values(TransitionCase{"Nothing", [](Animator&) {}, "Idle"},
                      TransitionCase{"IntEquals", [](Animator& a) { a.SetInteger("MoveType", 1); },
                                     "Run"},  // Walk sends on
                      TransitionCase{"IntOther", [](Animator& a) { a.SetInteger("MoveType", 2); }, "Idle"},
                      TransitionCase{"FloatGreater", [](Animator& a) { a.SetFloat("Speed_f", 0.6f); }, "Run"},
                      TransitionCase{"FloatAtTheBoundIsNotGreater",
                                     [](Animator& a) { a.SetFloat("Speed_f", 0.5f); }, "Idle"},
                      TransitionCase{"FloatLessFromRun",
                                     [](Animator& a) {
                                         // Play comes first because the "less" transition leaves
                                         // from Run and is not considered in Idle.
                                         a.Play("Run");
                                         a.SetFloat("Speed_f", 0.05f);
                                     },
                                     "Idle"},
                      TransitionCase{"FloatNotLessStays",
                                     [](Animator& a) {
                                         a.Play("Run");
                                         a.SetFloat("Speed_f", 0.1f);
                                     },
                                     "Run"},
                      TransitionCase{"BoolTrue", [](Animator& a) { a.SetBool("DieFlag", true); }, "Die"},
                      TransitionCase{"BoolFalse", [](Animator& a) { a.SetBool("DieFlag", false); }, "Idle"},
                      TransitionCase{"FromAnyComesFirst",
                                     [](Animator& a) {
                                         // Both the Walk and the Die transition hold now. Die
                                         // stands earlier in the list and applies from any state,
                                         // so it wins.
                                         a.SetInteger("MoveType", 1);
                                         a.SetBool("DieFlag", true);
                                     },
                                     "Die"},
                      TransitionCase{"WrongKindIsRefused", [](Animator& a) { a.SetFloat("MoveType", 1); },
                                     "Idle"}));

TEST_F(AnimatorTest, ParametersReadBackAndUndeclaredOnesAreMadeOnFirstSet) {
    MakeZombie();
    EXPECT_FALSE(animator->HasParameter("IsShow"));
    // Asking for an unknown parameter gives false and is not an error.
    EXPECT_FALSE(animator->GetBool("IsShow"));
    animator->SetBool("IsShow", true);
    animator->SetInteger("Step", 3);
    animator->SetFloat("Head_Horizontal_f", -0.25f);
    EXPECT_TRUE(animator->GetBool("IsShow"));
    EXPECT_EQ(animator->GetInteger("Step"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Head_Horizontal_f"), -0.25f);
    // The first set fixed the kind as bool. Setting an int under the same name changes nothing,
    // and reading it as an int gives 0 instead of converting true to 1.
    animator->SetInteger("IsShow", 5);
    EXPECT_TRUE(animator->GetBool("IsShow"));
    EXPECT_EQ(animator->GetInteger("IsShow"), 0) << "a bool is not read as an int";
}

// Which object is switched off, whether the animator is told to keep its state, and the MoveType
// expected after it is switched on again.
struct ActivityCase {
    const char* name;
    bool viaParent;
    bool keepState;
    int moveTypeAfter;
};
void PrintTo(const ActivityCase& c, std::ostream* os) {
    *os << c.name;
}
class AnimatorActivityTest : public AnimatorTest, public ::testing::WithParamInterface<ActivityCase> {};

// Inactivity through a parent counts just like the object's own. By default both the state and the
// parameters go back to their start values; keepStateOnDisable preserves them together.
TEST_P(AnimatorActivityTest, NothingFiresWhileInactiveAndItStartsAfreshAfter) {
    engine::Object* holder = world->CreateObject("Holder");
    MakeZombie(holder);
    animator->keepStateOnDisable = GetParam().keepState;
    // Attack and MoveType 3 both differ from the defaults, so a reset can be told from a kept
    // state.
    animator->Play("Attack");
    animator->SetInteger("MoveType", 3);
    engine::Object* switched = GetParam().viaParent ? holder : zombie;
    switched->SetActive(false);
    Eighths(2);
    EXPECT_TRUE(receiver->heard.empty());
    // Firing an event by hand gets no answer from an inactive object either, and the false result
    // reports that.
    EXPECT_TRUE(animator->FireEvent("AttackOver") == false);
    EXPECT_TRUE(receiver->heard.empty()) << "an inactive object answers nothing";

    // The checks below run without a frame in between: the state has to be right as soon as the
    // object is active again.
    switched->SetActive(true);
    EXPECT_EQ(animator->GetCurrentState(), GetParam().keepState ? "Attack" : "Idle");
    EXPECT_EQ(animator->GetInteger("MoveType"), GetParam().moveTypeAfter);
}

INSTANTIATE_TEST_SUITE_P(Activity, AnimatorActivityTest,
                         ::testing::Values(ActivityCase{"Self", false, false, 0},
                                           ActivityCase{"Parent", true, false, 0},
                                           ActivityCase{"SelfKeepingState", false, true, 3}));

TEST_F(AnimatorTest, SwitchingTheAnimatorOffPausesIt) {
    MakeZombie();
    animator->SetTrigger("Attack");
    Eighths(0.25);
    animator->setEnabled(false);
    Eighths(1);
    EXPECT_TRUE(receiver->heard.empty());
    animator->setEnabled(true);
    EXPECT_EQ(animator->GetCurrentState(), "Attack");
    Eighths(0.25);
    EXPECT_EQ(receiver->heard, (std::vector<Heard>{{"AttackHitTarget", 1.5f, 1.5f}}));
}

TEST_F(AnimatorTest, EventsGoToTheNearestObjectThatAnswers) {
    // The Animator sits on a child that has no receiver, so the event must climb to Enemy. "clips"
    // is a short form that makes a state of the same name out of each clip.
    constexpr const char* kRig = R"({ "name": "Enemy", "components": [ { "type": "AnimTestReceiver" } ],
      "children": [ { "name": "Model", "components": [
        { "type": "Animator", "clips": { "Attack": { "length": 1,
            "events": [ { "time": 0.25, "call": "AttackHitTarget", "arg": 2 } ] } } } ] } ] })";
    engine::Object* enemy = Make(kRig);
    ASSERT_NE(enemy, nullptr);
    auto* rootEar = enemy->GetComponent<AnimTestReceiver>();
    engine::Object* model = enemy->FindChild("Model");
    auto* modelAnimator = model->GetComponent<Animator>();
    EXPECT_EQ(modelAnimator->GetCurrentState(), "Attack") << "a single state needs no default";
    Eighths(0.25);
    EXPECT_EQ(rootEar->heard, (std::vector<Heard>{{"AttackHitTarget", 2, 0.25f}}));

    // With a receiver on the animator's own object, the search ends there. The root keeps the
    // single entry it had from before.
    auto* modelEar = model->AddComponent<AnimTestReceiver>();
    EXPECT_TRUE(modelAnimator->FireEvent("AttackOver"));
    EXPECT_EQ(modelEar->heard.size(), 1u);
    EXPECT_EQ(rootEar->heard.size(), 1u) << "the nearer receiver takes it alone";
}

TEST_F(AnimatorTest, CurvesDriveRegisteredFieldsAndTheTransform) {
    // "path" names a child that holds the component; without it the curve applies to the
    // animator's own object. "localScale.y" drives one axis of a vector.
    constexpr const char* kPopup = R"({ "name": "Popup", "components": [
      { "type": "Animator", "states": { "Show": { "clip": { "length": 1, "loop": true, "curves": [
          { "component": "AnimTestFader", "field": "alpha", "path": "Panel", "curve": [[0, 0], [1, 2]] },
          { "component": "AnimTestFader", "field": "alpha", "curve": [[0, 1], [1, 0]] },
          { "component": "Transform", "field": "localScale.y", "curve": [[0, 1], [1, 3]] } ] } } } } ],
      "children": [ { "name": "Panel", "components": [ { "type": "AnimTestFader" } ] } ] })";
    engine::Object* popup = Make(kPopup);
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->FindChild("Panel")->GetComponent<AnimTestFader>();
    // The object has no fader when it is instantiated, so the second curve has to find its target
    // later; only the type must be known to the template.
    auto* own = popup->AddComponent<AnimTestFader>();  // added in code: found by its type
    popup->GetComponent<Animator>()->Play("Show");
    // At 0.25 the three lines give 0 + 2 * 0.25 = 0.5, 1 - 0.25 = 0.75 and 1 + 2 * 0.25 = 1.5.
    Eighths(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
    EXPECT_FLOAT_EQ(own->alpha, 0.75f);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().y, 1.5f);
    // Clip time is now 1.25. Curves are read at the wrapped time 0.25, whereas normalizedTime
    // keeps counting past 1 when a clip loops.
    Eighths(1.0);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f) << "the loop starts over";
    EXPECT_FLOAT_EQ(popup->GetComponent<Animator>()->normalizedTime(), 1.25f);
}

// A curve over a switch sets it on while its value is not 0.
TEST_F(AnimatorTest, ACurveDrivesASwitchOnWhileItIsNotZero) {
    // Two keys at 0.5 make a step, so the value jumps from 0 to 1 with no slope between.
    constexpr const char* kLamp = R"({ "name": "Lamp", "components": [ { "type": "AnimTestFader" },
      { "type": "Animator", "states": { "Blink": { "clip": { "length": 1, "loop": true, "curves": [
          { "component": "AnimTestFader", "field": "lit", "curve": [[0, 0], [0.5, 0], [0.5, 1], [1, 1]] } ] } } } } ] })";
    engine::Object* lamp = Make(kLamp);
    ASSERT_NE(lamp, nullptr);
    auto* fader = lamp->GetComponent<AnimTestFader>();
    lamp->GetComponent<Animator>()->Play("Blink");
    struct Step {
        double seconds;
        bool lit;
    };
    // Each duration adds to the last: the checks fall at 0.25, 0.75, 0.875 and 1.125, and the last
    // one wraps to 0.125, where the curve is 0 again.
    for (const Step& s : {Step{0.25, false}, Step{0.5, true}, Step{0.125, true}, Step{0.25, false}}) {
        Eighths(s.seconds);
        EXPECT_EQ(fader->lit, s.lit) << engine::Time::time();
    }
}

// Behaviours can be attached by type, by registered name or in the template, and all three are
// told of changes alike. The old state's exit comes before the new state's enter.
TEST_F(AnimatorTest, StateBehavioursFromCodeAndTemplatesSeeEnterAndExit) {
    MakeZombie();
    animator->AddStateBehaviour<AnimTestStateLog>("Idle");
    ASSERT_NE(animator->AttachStateBehaviour("Run", "AnimTestStateLog"), nullptr);
    // An unknown script or an unknown state gives null and attaches nothing, so the log below
    // holds no extra entries.
    EXPECT_EQ(animator->AttachStateBehaviour("Run", "NoSuchScript"), nullptr);
    EXPECT_EQ(animator->AttachStateBehaviour("NoSuchState", "AnimTestStateLog"), nullptr);
    animator->SetTrigger("Attack");
    // One second plays Attack to its end, which logs the way out of Idle and the way back into it;
    // Play then adds the last two entries.
    Eighths(1);
    animator->Play("Run");
    EXPECT_EQ(gStateLog,
              (std::vector<std::string>{"exit Idle code", "enter Attack swing", "exit Attack swing",
                                        "enter Idle code", "exit Idle code", "enter Run code"}));
}

struct BrokenCase {
    const char* name;
    const char* animator;  // the Animator component's JSON
    const char* complaint;
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}
class AnimatorTemplateTest : public AnimatorTest, public ::testing::WithParamInterface<BrokenCase> {};

// Make itself expects the parse to succeed, so every case has to get through Template::Parse and
// be turned down by Instantiate. The reason is not returned but logged, hence the subscription.
TEST_P(AnimatorTemplateTest, ABrokenAnimatorFailsTheTemplate) {
    std::vector<std::string> errors;
    // The callback holds errors by reference, so it has to be removed before this test returns.
    // The check in between is an EXPECT, which does not leave the function when it fails.
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    const std::string json =
        std::string(R"({ "name": "Broken", "components": [ )") + GetParam().animator + " ] }";
    EXPECT_EQ(Make(json.c_str()), nullptr);
    engine::Log::Unsubscribe(id);
    bool named = false;
    // One matching message is enough; other errors may be logged beside it.
    for (const auto& e : errors) named = named || e.find(GetParam().complaint) != std::string::npos;
    EXPECT_TRUE(named) << "no error mentions '" << GetParam().complaint << "'";
}

// Each case holds one fault, and the message must name the offending item. Speed_f is declared as
// 0.0, a float, and then tested as an int; the event at 1.5 lies past a clip of length 1; "loop"
// belongs inside "clip" and not beside it. A lone state may go without defaultState, but two may
// not.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorTemplateTest,
    ::testing::Values(
        BrokenCase{
            "UnknownTarget",
            R"({ "type": "Animator", "states": { "Idle": {} }, "transitions": [ { "to": "Gone", "trigger": "Go" } ] })",
            "'Gone'"},
        BrokenCase{"UnknownNext", R"({ "type": "Animator", "states": { "Idle": { "next": "Later" } } })",
                   "'Later'"},
        BrokenCase{"NoDefaultAmongSeveral", R"({ "type": "Animator", "states": { "A": {}, "B": {} } })",
                   "defaultState"},
        BrokenCase{"TransitionWithoutCondition",
                   R"({ "type": "Animator", "states": { "Idle": {} }, "transitions": [ { "to": "Idle" } ] })",
                   "needs a condition"},
        BrokenCase{"IntTestOfAFloat",
                   R"({ "type": "Animator", "parameters": { "Speed_f": 0.0 }, "states": { "Idle": {} },
                        "transitions": [ { "to": "Idle", "int": "Speed_f", "equals": 1 } ] })",
                   "'Speed_f'"},
        BrokenCase{"EventAfterTheEnd",
                   R"({ "type": "Animator", "states": { "Idle": { "clip": { "length": 1,
                        "events": [ { "time": 1.5, "call": "Late" } ] } } } })",
                   "'Late'"},
        BrokenCase{"CurveOfUnknownComponent",
                   R"({ "type": "Animator", "states": { "Idle": { "clip": { "curves": [
                        { "component": "NoSuchThing", "field": "x", "curve": [[0, 0]] } ] } } } })",
                   "NoSuchThing"},
        BrokenCase{"CurveOfUnknownField",
                   R"({ "type": "Animator", "states": { "Idle": { "clip": { "curves": [
                        { "component": "AnimTestFader", "field": "beta", "curve": [[0, 0]] } ] } } } })",
                   "'beta'"},
        BrokenCase{"UnknownStateKey", R"({ "type": "Animator", "states": { "Idle": { "loop": true } } })",
                   "'loop'"},
        BrokenCase{"UnknownStateBehaviour",
                   R"({ "type": "Animator", "states": { "Idle": { "behaviours": [ "NoSuchScript" ] } } })",
                   "NoSuchScript"}));

}  // namespace
