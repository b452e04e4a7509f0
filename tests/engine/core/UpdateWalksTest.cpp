// The per-frame walks visit only behaviours that have their own Update, LateUpdate or FixedUpdate;
// what they call, and in which order, must stay what a walk over every behaviour did.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Object;
using engine::World;

std::vector<std::string>* gCalls = nullptr;

void Call(const std::string& who, const char* what) {
    if (gCalls) gCalls->push_back(who + ":" + what);
}

struct Named : engine::Behaviour {
    std::string who;
};

struct UpdatesOnly : Named {
protected:
    void Update() override { Call(who, "Update"); }
};

struct LateOnly : Named {
protected:
    void LateUpdate() override { Call(who, "LateUpdate"); }
};

struct FixedOnly : Named {
protected:
    void FixedUpdate() override { Call(who, "FixedUpdate"); }
};

// Keeps every base empty: never walked, but still started.
struct Quiet : Named {
protected:
    void Start() override { Call(who, "Start"); }
};

// Inherits its Update from a base class that is not Behaviour.
struct InheritsUpdate : UpdatesOnly {};

// Overrides that cannot be named from outside must still be called.
class PrivateUpdate : public Named {
    void Update() override { Call(who, "Update"); }
    void LateUpdate() override { Call(who, "LateUpdate"); }
};

class All final : public Named {
protected:
    void FixedUpdate() override { Call(who, "FixedUpdate"); }
    void Update() override { Call(who, "Update"); }
    void LateUpdate() override { Call(who, "LateUpdate"); }
};

// 64 frames per second with a 1/64 s fixed step: one fixed step per frame.
class UpdateWalksTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>(std::make_unique<engine::ManualClock>());
        engine::Time::setFixedDeltaTime(1.f / 64);
        gCalls = &calls;
    }
    void TearDown() override {
        world.reset();
        gCalls = nullptr;
    }
    template <class T>
    T* Add(const std::string& who) {
        auto* b = world->CreateObject(who)->AddComponent<T>();
        b->who = who;
        return b;
    }
    void Frame() {
        calls.clear();
        world->Step(1.0 / 64);
    }
    std::unique_ptr<World> world;
    std::vector<std::string> calls;
};

TEST_F(UpdateWalksTest, EachWalkCallsItsBehavioursInCreationOrder) {
    Add<All>("a");
    Add<Quiet>("q");
    Add<UpdatesOnly>("u");
    Add<LateOnly>("l");
    Add<InheritsUpdate>("i");
    Add<FixedOnly>("f");
    Add<PrivateUpdate>("p");
    Add<All>("z");
    Frame();
    const std::vector<std::string> first = {"q:Start",     "a:FixedUpdate", "f:FixedUpdate", "z:FixedUpdate",
                                            "a:Update",    "u:Update",      "i:Update",      "p:Update",
                                            "z:Update",    "a:LateUpdate",  "l:LateUpdate",  "p:LateUpdate",
                                            "z:LateUpdate"};
    EXPECT_EQ(calls, first);
    Frame();
    const std::vector<std::string> next(first.begin() + 1, first.end());
    EXPECT_EQ(calls, next);
}

TEST_F(UpdateWalksTest, ComponentsAttachedWithoutTheirTypeAreWalkedToo) {
    Object* o = world->CreateObject("attached");
    auto made = std::make_unique<UpdatesOnly>();
    made->who = "attached";
    o->Attach(std::move(made));
    Add<LateOnly>("later");
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"attached:Update", "later:LateUpdate"}));
}

TEST_F(UpdateWalksTest, WalksStayWholeAndInOrderAfterManyAreDestroyed) {
    // Enough destroyed ones that the lists are compacted; the survivors and the ones made after
    // must each be called once, in creation order.
    std::vector<Named*> made;
    for (int i = 0; i < 300; ++i) {
        const std::string who = std::to_string(i);
        if (i % 3 == 0) made.push_back(Add<UpdatesOnly>(who));
        if (i % 3 == 1) made.push_back(Add<Quiet>(who));
        if (i % 3 == 2) made.push_back(Add<All>(who));
    }
    for (size_t i = 0; i < made.size(); ++i)
        if (i % 5 != 0) world->Destroy(made[i]->gameObject());
    Frame();
    Add<All>("new");
    Frame();
    Frame();
    std::vector<std::string> expected;
    for (const char* walk : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (size_t i = 0; i < made.size(); i += 5) {
            const bool all = i % 3 == 2;
            const bool updates = i % 3 == 0;
            if (all || (updates && std::string(walk) == "Update"))
                expected.push_back(std::to_string(i) + ":" + walk);
        }
        expected.push_back(std::string("new:") + walk);
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(UpdateWalksTest, DisabledAndDestroyedComponentsLeaveTheirWalks) {
    auto* off = Add<UpdatesOnly>("off");
    auto* gone = Add<All>("gone");
    Add<UpdatesOnly>("kept");
    Frame();
    off->setEnabled(false);
    world->Destroy(gone);
    Frame();  // the destroyed one still runs the frame it was destroyed in
    EXPECT_EQ(calls, (std::vector<std::string>{"gone:FixedUpdate", "gone:Update", "kept:Update",
                                               "gone:LateUpdate"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:Update"}));
    off->setEnabled(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"off:Update", "kept:Update"}));
}

}  // namespace
