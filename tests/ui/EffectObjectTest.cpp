/*
 * Steps coins and display figures through time in small fixed frames and checks them at chosen
 * moments. A coin registers itself in the static LootObjList, pops out, waits while FlyDelay
 * climbs to FlyDelayMax and then leaves for the pool; LootFly and AllLootFly cut the wait short
 * through that list. The figures set their animator's parameters first and let it run after a
 * delay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "data/ObjectPool.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "ui/LootCoinPop.h"
#include "ui/SetAnimator_Hero_Test.h"
#include "ui/SetAnimator_Zombie_Test.h"

namespace uitest {
namespace {

// Frames of 5 ms are finer than the 10 ms margin used below before a coin's earliest return.
constexpr double kFrame = 0.005;

class EffectObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        // The list is static and holds plain pointers, so it is emptied lest coins of an earlier
        // world be reached through it.
        LootCoinPop::LootObjList.clear();
    }
    void TearDown() override {
        world.reset();
        LootCoinPop::LootObjList.clear();
    }
    // A coin dropped at (0, 2, 10), switched on in the next frame.
    LootCoinPop* DropCoin() {
        engine::Object* o = world->CreateObject("Coin");
        // The coin is inactive while BasePoint is filled in, so it starts from the right place.
        o->SetActive(false);
        auto* coin = o->AddComponent<LootCoinPop>();
        coin->BasePoint = {0, 2, 10};
        o->transform()->setPosition(coin->BasePoint);
        o->SetActive(true);
        return coin;
    }
    void Run(double seconds) {
        // The small tolerance keeps rounding in the summed time from adding a frame: 0.55 s is 110
        // steps.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world->Step(kFrame);
    }
    // Only compares pointers and never follows the given one, so it may be asked about a coin that
    // no longer exists.
    static bool Listed(const LootCoinPop* coin) {
        for (auto* c : LootCoinPop::LootObjList)
            if (c == coin) return true;
        return false;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(EffectObjectTest, ACoinBouncesOutWaitsAndLeavesForThePool) {
    // Across seeds: 0.8 to 3.4 out on each axis, in tenths, and both signs turn up.
    bool sawMinus = false, sawPlus = false;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        LootCoinPop* coin = DropCoin();
        // The handle turns false if the object is destroyed, so the checks below accept a coin
        // that was pooled as well as one that was removed.
        engine::Handle<engine::Object> obj = coin->gameObject();
        ASSERT_TRUE(Listed(coin));
        for (float d : {coin->toX, coin->toZ}) {
            EXPECT_GE(std::abs(d), 0.8f - 1e-5f);
            EXPECT_LE(std::abs(d), 3.4f + 1e-5f);
            // Ten times a distance in tenths is whole: 1.7 gives 17, while 1.75 would give 17.5
            // and fail.
            EXPECT_NEAR(std::abs(d) * 10, std::round(std::abs(d) * 10), 1e-4);
            (d < 0 ? sawMinus : sawPlus) = true;
        }
        // After the half-second pop-out it lies at the scattered spot, at height -5.
        Run(0.55);
        const glm::vec3 p = obj->transform()->position();
        EXPECT_NEAR(p.x, coin->toX, 1e-3);
        EXPECT_NEAR(p.y, -5, 1e-3);
        EXPECT_NEAR(p.z, 10 + coin->toZ, 1e-3);
        // FlyDelay climbs by about 4 a second, so limits of 3.5 to 3.9 mean waits of 0.875 to
        // 0.975 s.
        EXPECT_GE(coin->FlyDelayMax, 3.5f - 1e-5f);
        EXPECT_LE(coin->FlyDelayMax, 3.9f + 1e-5f);
        // 0.5 s out, 0.875 to 0.975 s waiting, 0.4 s leaving: in the pool 1.775 to 1.875 s in.
        Run(1.765 - 0.55);
        EXPECT_TRUE(obj && obj->activeSelf()) << "seed " << seed;
        Run(1.9 - 1.765);
        EXPECT_FALSE(obj && obj->activeSelf()) << "seed " << seed;
        EXPECT_FALSE(Listed(coin));
        if (obj) world->Destroy(obj.Get());
        world->Step(kFrame);
    }
    EXPECT_TRUE(sawMinus);
    EXPECT_TRUE(sawPlus);
}

TEST_F(EffectObjectTest, OneCallSendsTheFirstWaitingCoinTheOtherSendsAll) {
    engine::Random::InitState(3);
    std::vector<LootCoinPop*> coins = {DropCoin(), DropCoin(), DropCoin()};
    // Sending during the pop-out changes nothing.
    Run(0.1);
    LootCoinPop::AllLootFly();
    // The limit is still 0 because it is set only once the pop-out is over.
    for (auto* c : coins) EXPECT_EQ(c->FlyDelayMax, 0);
    Run(0.5);
    for (auto* c : coins) ASSERT_LT(c->FlyDelay, c->FlyDelayMax - 0.01f);

    // Sending puts FlyDelay 0.01 below its limit. At 4 a second that is 2.5 ms, less than one
    // frame, so the coin leaves on its next step.
    LootCoinPop::LootFly();
    EXPECT_FLOAT_EQ(coins[0]->FlyDelay, coins[0]->FlyDelayMax - 0.01f);
    EXPECT_LT(coins[1]->FlyDelay, coins[1]->FlyDelayMax - 0.01f);
    EXPECT_LT(coins[2]->FlyDelay, coins[2]->FlyDelayMax - 0.01f);

    LootCoinPop::AllLootFly();
    for (auto* c : coins) EXPECT_FLOAT_EQ(c->FlyDelay, c->FlyDelayMax - 0.01f);
    // Sent coins leave at once and are back in the pool a little over 0.4 s later.
    Run(0.45);
    EXPECT_TRUE(LootCoinPop::LootObjList.empty());
}

TEST_F(EffectObjectTest, DisplayFiguresArePosedAndStartLate) {
    engine::Object* hero = world->CreateObject("Hero");
    auto* heroAnim = hero->AddComponent<engine::Animator>();
    auto* heroPose = hero->AddComponent<SetAnimator_Hero_Test>();
    heroPose->WeaponType = 4;
    heroPose->AnimatorDelay = 0.5f;
    engine::Object* zombie = world->CreateObject("Zombie");
    auto* zombieAnim = zombie->AddComponent<engine::Animator>();
    auto* zombiePose = zombie->AddComponent<SetAnimator_Zombie_Test>();
    zombiePose->Walking = false;
    zombiePose->ActionType = 3;
    zombiePose->AnimatorDelay = 0.2f;

    world->Step(kFrame);
    EXPECT_TRUE(heroAnim->GetBool("FullAuto_b"));
    EXPECT_TRUE(heroAnim->GetBool("Shoot_b"));
    EXPECT_EQ(heroAnim->GetInteger("WeaponType_int"), 4);
    EXPECT_FLOAT_EQ(heroAnim->GetFloat("Head_Horizontal_f"), -0.7f);
    EXPECT_FLOAT_EQ(heroAnim->GetFloat("Body_Horizontal_f"), 0.3f);
    EXPECT_TRUE(zombieAnim->GetBool("Walking"));  // walks whatever the field says
    EXPECT_EQ(zombieAnim->GetInteger("ActionType"), 3);
    // The parameters are already set while the animator is held back, so the figure is in its pose
    // when it starts.
    EXPECT_FALSE(heroAnim->enabled());
    EXPECT_FALSE(zombieAnim->enabled());

    // About 0.305 s have passed, beyond the zombie's 0.2 and short of the hero's 0.5; the next run
    // brings it to 0.555.
    Run(0.3);
    EXPECT_FALSE(heroAnim->enabled());
    EXPECT_TRUE(zombieAnim->enabled());
    Run(0.25);
    EXPECT_TRUE(heroAnim->enabled());
}

}  // namespace
}  // namespace uitest
