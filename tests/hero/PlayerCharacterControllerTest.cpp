// The stand-alone shooter: its run between the borders, its aim marker, its bursts of volleys
// and the shooter range that carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BootScenes.h"
#include "SettingLogTestAccess.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/SceneManager.h"
#include "hero/PlayerCharacterController.h"
#include "projectiles/BulletBehavior.h"

namespace {

// A power of two, so adding up frames is exact in binary: half a second is 32 frames and a volley
// time does not drift.
constexpr double kFrame = 1.0 / 64;

// Runs shooters in a fresh world per test, with resource roots, random state, input and the log
// listener set to known values. Bullets are found by scanning the world after each frame, so the
// tests see what was really spawned.
class ShooterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Resources::ClearCache();
        engine::Random::InitState(3);
        engine::InputFeed::Reset();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The listener captures the fixture, so it has to be removed before the fixture goes away.
        // Both kinds of line land in the same log, whatever the flag says.
        SettingLogTestAccess::SetListener([this](bool, std::string_view line) { log.emplace_back(line); });
    }
    // The listener goes first, so nothing logged while the world is torn down reaches this
    // fixture. The saved roots are put back for later tests, and the cache is cleared so that no
    // template loaded here stays in it.
    void TearDown() override {
        SettingLogTestAccess::SetListener(nullptr);
        world.reset();
        engine::InputFeed::Reset();
        engine::Resources::SetRoots(savedRoots);
        engine::Resources::ClearCache();
    }
    // Every call adds a new spawn point and a new shooter at the same place, and earlier ones stay
    // until destroyed. The safety and the aiming mode keep their defaults, so a test that wants
    // shots must switch the safety off itself.
    PlayerCharacterController* Shooter() {
        engine::Object* spawn = world->CreateObject("Spawn");
        spawn->transform()->setPosition({0, 0.5f, -2});
        engine::Object* o = world->CreateObject("Shooter");
        o->transform()->setPosition({0, 0.5f, -2});
        auto* p = o->AddComponent<PlayerCharacterController>();
        p->playerSpawningPoint = spawn->transform();
        engine::Object* muzzle = world->CreateObject("Muzzle", o);
        muzzle->transform()->setLocalPosition({0, 1, 0.5f});
        p->muzzlePoint = muzzle->transform();
        p->aimingIndicator = world->CreateObject("Indicator", o)->transform();
        p->Bullet = "WeaponPrefab/Projectile/Bullet_Rigid";
        p->MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Shooter";
        p->bulletLifeTime = 100;  // every bullet stays to be counted
        return p;
    }
    // Frames of the given length; the times at which new bullets appeared, with how many.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so Run(kFrame) is exactly one frame and
        // Run(0.25) is 16.
        const int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            world->Step(kFrame);
            std::vector<BulletBehavior*> fresh;
            // Bullets are told apart by address, so counting relies on them staying alive. All
            // those first seen in one frame form a single volley.
            for (BulletBehavior* b : world->FindObjectsOfType<BulletBehavior>())
                if (seen.insert(b).second) fresh.push_back(b);
            if (!fresh.empty()) volleys.push_back({float(engine::Time::time()), fresh});
        }
    }
    struct Volley {
        float time;
        std::vector<BulletBehavior*> bullets;
    };
    std::unique_ptr<engine::World> world;
    std::vector<std::string> log;
    std::vector<Volley> volleys;
    std::set<BulletBehavior*> seen;

private:
    std::vector<std::filesystem::path> savedRoots;
};

// It runs right at 2 a second from the spawn point; past the border (3.5) it turns over a second,
// reaching about 4.0, and comes back inside at about the full speed the other way.
TEST_F(ShooterTest, ItRunsBetweenTheBordersAndTurnsBackOverItsTurnTime) {
    PlayerCharacterController* p = Shooter();
    p->aimingMode = PlayerCharacterController::AimingMode::Scope;
    Run(1);
    EXPECT_NEAR(p->transform()->position().x, 2, 1e-4);
    EXPECT_FLOAT_EQ(p->transform()->position().y, 0.5f);
    EXPECT_FLOAT_EQ(p->transform()->position().z, -2);
    EXPECT_FLOAT_EQ(p->leftBorder, -3.5f);
    EXPECT_FLOAT_EQ(p->rightBorder, 3.5f);
    float furthest = 0;
    // The cap of 128 frames is two seconds. From x = 2 the border is 0.75 s away and the turn
    // takes about one more, so the loop normally ends on the speed, and a shooter that never turns
    // cannot hang the test.
    for (int i = 0; i < 128 && p->speed > -1.9f; ++i) {
        Run(kFrame);
        furthest = std::max(furthest, p->transform()->position().x);
    }
    EXPECT_NEAR(furthest, 4.0f, 0.05f);
    Run(0.5);
    EXPECT_LT(p->transform()->position().x, 3.5f);
    EXPECT_FLOAT_EQ(p->turnChange, 0);
    EXPECT_NEAR(p->speed, -2, 0.07f);

    // The first shooter is still in the world. This one differs from it only in isRunningWhileAim,
    // so the flag is what keeps it at x = 0.
    PlayerCharacterController* still = Shooter();
    still->aimingMode = PlayerCharacterController::AimingMode::Scope;
    still->isRunningWhileAim = false;
    Run(0.5);
    EXPECT_FLOAT_EQ(still->transform()->position().x, 0);
}

// The marker sits 3.7 ahead when facing straight, nearer as the aim turns: 3.7 - |a| x 1.5 / 55,
// and straight ahead again beyond the limit.
TEST_F(ShooterTest, TheAimMarkerComesCloserAsTheAimTurns) {
    struct Case {
        float yaw;
        float distance;
    };
    // At 45 degrees the marker comes in by 45 x 1.5 / 55 = 1.227, giving 2.473. Exactly 55 still
    // counts as within the limit and gives 2.2, while 90 is past it.
    for (const Case& c :
         {Case{0, 3.7f}, Case{45, 2.47273f}, Case{-30, 2.88182f}, Case{55, 2.2f}, Case{90, 3.7f}}) {
        PlayerCharacterController* p = Shooter();
        engine::Object* target = world->CreateObject("Target");
        const glm::vec3 from = p->transform()->position();
        // Yaw 0 is straight along +z and a positive yaw leans towards +x, ten units from the
        // shooter.
        target->transform()->setPosition(
            from + glm::vec3(std::sin(glm::radians(c.yaw)), 0, std::cos(glm::radians(c.yaw))) * 10.f);
        p->targetTransform = target->transform();
        world->Step(kFrame);
        EXPECT_NEAR(p->aimingIndicator->localPosition().z, c.distance, 1e-3) << c.yaw;
        EXPECT_FLOAT_EQ(p->aimingIndicator->localPosition().y, 1.5f);
        world->DestroyImmediate(p->gameObject());
        world->DestroyImmediate(target);
    }
}

// Strafe: the yaw follows the mouse from where the button went down, 0.1 degree a pixel, within
// the limit.
TEST_F(ShooterTest, StrafeAimFollowsTheMouseWithinTheLimit) {
    PlayerCharacterController* p = Shooter();
    p->aimingMode = PlayerCharacterController::AimingMode::Strafe;
    // The press gets a frame of its own, so the drag is measured from pixel 100. Moving to 300 is
    // then 200 pixels, or 20 degrees, and moving to 1000 would be 90 but stops at 55.
    engine::InputFeed::MouseButton(0, true, {100, 50});
    world->Step(kFrame);
    engine::InputFeed::MouseMove({300, 50});
    world->Step(kFrame);
    EXPECT_NEAR(p->CurrentAngle(), 20, 1e-3);
    engine::InputFeed::MouseMove({1000, 50});
    world->Step(kFrame);
    EXPECT_NEAR(p->CurrentAngle(), 55, 1e-3);
    engine::InputFeed::MouseButton(0, false, {1000, 50});
    world->Step(kFrame);
    // A new press measures from pixel 500 but keeps the yaw already reached: 100 pixels to the
    // left takes 10 degrees off 55 and leaves 45.
    engine::InputFeed::MouseButton(0, true, {500, 50});
    world->Step(kFrame);
    engine::InputFeed::MouseMove({400, 50});
    world->Step(kFrame);
    EXPECT_NEAR(p->CurrentAngle(), 45, 1e-3);
}

// 120 a minute (0.5 s) in bursts of 3 with a 0.25 s pause: volleys at 0, 0.5, 1, then 1.75,
// 2.25, 2.75. A single click still finishes its burst.
TEST_F(ShooterTest, VolleysComeInBurstsWhileTheButtonIsHeld) {
    struct Case {
        bool hold;
        std::vector<float> at;
    };
    // The pause comes on top of the normal interval: after the volley at 1 the next is at 1 + 0.5
    // + 0.25 = 1.75. A seventh would be due at 3.5, outside the three seconds watched.
    for (const Case& c : {Case{true, {0, 0.5f, 1, 1.75f, 2.25f, 2.75f}}, Case{false, {0, 0.5f, 1}}}) {
        PlayerCharacterController* p = Shooter();
        p->safetyOn = false;
        p->RPM = 120;
        p->defaultBurstInterval = 0.25f;
        world->Step(kFrame);
        volleys.clear();
        engine::InputFeed::MouseButton(0, true, {10, 10});
        if (!c.hold) {
            Run(kFrame);
            engine::InputFeed::MouseButton(0, false, {10, 10});
        }
        // The click case has already run one frame, so both cases cover three seconds in all.
        Run(3.0 - (c.hold ? 0 : kFrame));
        ASSERT_EQ(volleys.size(), c.at.size()) << c.hold;
        // Times are taken relative to the first volley, since the clock keeps running from one
        // case to the next.
        for (size_t i = 0; i < c.at.size(); ++i)
            EXPECT_NEAR(volleys[i].time - volleys[0].time, c.at[i], 1e-4) << c.hold << " volley " << i;
        engine::InputFeed::MouseButton(0, false, {10, 10});
        Run(1);
        world->DestroyImmediate(p->gameObject());
    }
}

TEST_F(ShooterTest, TheSafetyHoldsEveryShot) {
    PlayerCharacterController* p = Shooter();
    // Shooter() does not touch the safety, so this also pins down that it is on by default.
    EXPECT_TRUE(p->safetyOn);
    engine::InputFeed::MouseButton(0, true, {10, 10});
    Run(1);
    EXPECT_TRUE(volleys.empty());
}

// A volley of 5 over 60 degrees with density 2: -30, -10, 0, 10, 30; each bullet gets the
// shooter's settings before its first frame, and a flash hangs on the muzzle.
TEST_F(ShooterTest, AVolleyFansItsBulletsAndHandsThemTheSettings) {
    PlayerCharacterController* p = Shooter();
    p->safetyOn = false;
    p->bulletsPerVolley = 5;
    p->scatteringAngle = 0;
    p->initialSpeed = 80;
    p->aimingHighAngle = 5;
    // The shooter is turned by 20 degrees, yet the expected fan stays centred on 0: volleyOffset
    // is relative to the shooter, and its own rotation travels separately in playerDir.
    p->transform()->setRotation(glm::angleAxis(glm::radians(20.f), glm::vec3(0, 1, 0)));
    p->aimingMode = PlayerCharacterController::AimingMode::Scope;
    engine::InputFeed::MouseButton(0, true, {10, 10});
    Run(kFrame);
    ASSERT_EQ(volleys.size(), 1u);
    const std::vector<float> fan{-30, -10, 0, 10, 30};
    ASSERT_EQ(volleys[0].bullets.size(), fan.size());
    std::vector<float> yaws;
    for (BulletBehavior* b : volleys[0].bullets) {
        const glm::vec3 d = b->volleyOffset * glm::vec3(0, 0, 1);
        yaws.push_back(glm::degrees(std::atan2(d.x, d.z)));
        EXPECT_FLOAT_EQ(b->initialSpeed, 80);
        EXPECT_FLOAT_EQ(b->bulletLifeTime, 100);
        EXPECT_FLOAT_EQ(b->aimingHighAngle, 5);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(b->playerDir, p->transform()->rotation())), 1, 1e-6);
    }
    // Sorting keeps the check independent of the order in which the world lists the bullets.
    std::sort(yaws.begin(), yaws.end());
    for (size_t i = 0; i < fan.size(); ++i) EXPECT_NEAR(yaws[i], fan[i], 1e-3);
    // One flash for five bullets, and the bullets themselves are not children of the muzzle.
    EXPECT_EQ(p->muzzlePoint->childCount(), 1);
    // The third of three bullets sits on the outer edge at 30 degrees for either density.
    for (const float d : {1.f, 2.f}) {
        p->volleyDensity = d;
        p->bulletsPerVolley = 3;
        const glm::vec3 d3 = p->VolleyOffset(3) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::degrees(std::atan2(d3.x, d3.z)), 30, 1e-3) << d;
    }
}

TEST_F(ShooterTest, ARateOfNoneStillComesRoundAndAMissingBulletIsSaidOnce) {
    PlayerCharacterController* p = Shooter();
    p->safetyOn = false;
    p->RPM = 0;
    p->Bullet = "WeaponPrefab/Projectile/NoSuchRigidBullet";
    engine::InputFeed::MouseButton(0, true, {10, 10});
    Run(0.5);
    // A rate of zero must not lead to a division by zero; the interval comes out as 60 s, the same
    // as one volley a minute.
    EXPECT_FLOAT_EQ(p->fireInterval, 60);
    p->fireInterval = 0.1f;
    Run(0.5);
    EXPECT_TRUE(volleys.empty());
    size_t said = 0;
    // The log takes every line, so only those naming the missing template are counted.
    for (const std::string& l : log) said += l.find("NoSuchRigidBullet") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

// The shooter range scene carries a shooter that fires at its target from the shipped templates.
TEST_F(ShooterTest, TheShooterRangeFiresRigidBulletsThatFreezeAndGo) {
    boot::RegisterScenes();
    ASSERT_TRUE(world->scenes().LoadScene(boot::kShooterRangeScene));
    world->Step(kFrame);  // the switch comes at the start of the next frame
    const std::vector<PlayerCharacterController*> shooters =
        world->FindObjectsOfType<PlayerCharacterController>();
    ASSERT_EQ(shooters.size(), 1u);
    PlayerCharacterController* p = shooters[0];
    ASSERT_TRUE(p->mainCamera);
    // Nothing here switches the safety off, so the shooter must come from the scene ready to fire.
    engine::InputFeed::MouseButton(0, true, {10, 10});
    Run(kFrame);
    ASSERT_EQ(volleys.size(), 1u);
    ASSERT_EQ(volleys[0].bullets.size(), 3u);
    // A handle rather than a raw pointer, because the bullet is destroyed during the test and the
    // handle then tests false.
    engine::Handle<BulletBehavior> first = volleys[0].bullets[0];
    Run(0.25);
    ASSERT_TRUE(first);
    // After the 16 frames the bullet has stopped but still exists. Its place must be where its
    // initial velocity takes it in exactly bulletSelfDestroyTime, with no further travel in the
    // frames after that.
    EXPECT_TRUE(first->isSelfDestroyed);
    EXPECT_NEAR(
        glm::distance(first->transform()->position(),
                      first->initialPos + first->bulletInitialVelocity * first->bulletSelfDestroyTime),
        0, 1e-3);
    Run(2);
    EXPECT_FALSE(first);
    // An empty log means that loading the scene, firing and removing the bullets raised no message
    // at all.
    EXPECT_TRUE(log.empty());
}

}  // namespace
