/*
 * Checks where in a frame a world service's hooks run relative to a behaviour's callbacks and its
 * coroutine, and that the service outlives the world's objects. Both types append to one list
 * through a shared global pointer, so the order of the list is the evidence. The pointer must stay
 * set while the world steps and while it is torn down, since both log through it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

std::vector<std::string>* gOrder = nullptr;

struct Probe : engine::WorldSystem {
    explicit Probe(engine::World&) {}
    ~Probe() override {
        if (gOrder) gOrder->push_back("service freed");
    }
    void FixedStep(engine::World&) override { gOrder->push_back("FixedStep"); }
    void BeginFrame(engine::World&) override { gOrder->push_back("BeginFrame"); }
    void Animate(engine::World&) override { gOrder->push_back("Animate"); }
    void Render(engine::World&) override { gOrder->push_back("Render"); }
};

struct Phases : engine::Behaviour {
    void FixedUpdate() override { gOrder->push_back("FixedUpdate"); }
    void Update() override { gOrder->push_back("Update"); }
    void LateUpdate() override { gOrder->push_back("LateUpdate"); }
    void OnDestroy() override {
        // Still reachable while the world tears its objects down.
        gOrder->push_back(world()->FindService<Probe>() ? "OnDestroy sees service" : "OnDestroy alone");
    }
    void Start() override { StartCoroutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            // Suspends first, so the routine logs nothing in the frame that starts it; from the
            // next frame on it logs once after Update and once after Render.
            co_await engine::NextFrame{};
            gOrder->push_back("routine");
            co_await engine::WaitForEndOfFrame{};
            gOrder->push_back("end of frame");
        }
    }
};

TEST(WorldServiceTest, ServicesRunAtTheirPointsOfTheFrameAndOutliveTheObjects) {
    std::vector<std::string> order;
    gOrder = &order;
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        // 1/64 is exact in binary, so the float step equals the double frame time and each frame
        // holds one fixed step.
        engine::Time::setFixedDeltaTime(1.f / 64);
        Probe& probe = world.Service<Probe>();
        EXPECT_EQ(&world.Service<Probe>(), &probe);
        auto* p = world.CreateObject("p")->AddComponent<Phases>();
        world.Step(1.0 / 64);  // Start runs here and starts the routine
        order.clear();
        world.Step(1.0 / 64);
        EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "FixedStep", "BeginFrame", "Update", "routine",
                                                   "Animate", "LateUpdate", "Render", "end of frame"}));
        // Leaves only what the teardown at the closing brace logs.
        order.clear();
        (void)p;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"OnDestroy sees service", "service freed"}));
    gOrder = nullptr;
}

}  // namespace
