// The flamethrower: a held trigger lays one flame segment per fire interval with no burst pause;
// its flame object stays on the muzzle, its particles and loop sound follow the trigger, and a
// release fades its camera shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponTestSupport.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/render/CameraShaker.h"
#include "hero/HeroController.h"
#include "projectiles/Flame_Square.h"
#include "ui/BattleCameraShake.h"
#include "weapons/FlamethrowerController.h"

using weapontest::WeaponFixture;

namespace {

// Row 27 at 640 shots a minute: one shot every 0.09375 s, six frames of 1/64 s.
WeaponData Flamer() {
    WeaponData w;
    w.m_ID = 27;
    w.m_AmmoType = 1;
    w.m_RateOfFire = 640;
    w.m_MagzineCapacity = 100;
    w.m_Ammo = 400;
    w.m_ReloadTime = 2;
    w.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/flame_Square";
    w.m_ChargeStep1_MuzzleFlash = "WeaponPrefab/Muzzle/Muzzle_Flamethrower";
    w.m_ShootSfx = w.m_FlySfx = "null";
    w.m_OtherSfx1 = "FlameLoop";
    w.m_OtherSfx2 = "FlameStart";
    return w;
}

class FlamethrowerTest : public WeaponFixture {
protected:
    // A hero flamethrower with the shipped template's burst settings (3 shots, 0.3 s pause), a
    // hero whose aim turns 90 degrees to the right, and the battle camera's shake.
    FlamethrowerController* Bound() {
        const WeaponData& row = Row(Flamer());
        set = &DeckSlot(0, row, 100, 300);
        auto* w = MakeWeapon<FlamethrowerController>();
        w->burstLength = 3;
        w->defaultBurstInterval = 0.3f;
        w->areaLength = 12;
        w->areaWidth = 4;
        dir = world->CreateObject("TargetDir");
        dir->transform()->setRotation(engine::Transform::QuatFromEuler({0, 90, 0}));
        hero.TargetDir = dir;
        HeroController::Active = &hero;
        shake = world->CreateObject("Camera")->AddComponent<BattleCameraShake>();
        w->WeaponInitialize(&row, 0);
        world->Step(kFrame);  // the shake's start
        return w;
    }
    void TearDown() override {
        HeroController::Active = nullptr;
        WeaponFixture::TearDown();
    }
    int Sounds(const std::string& op, const std::string& name) const {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests()) n += r.operation == op && r.name == name;
        return n;
    }

    HeroController hero;
    engine::Object* dir = nullptr;
    BattleCameraShake* shake = nullptr;
    WeaponAttInfo* set = nullptr;
};

TEST_F(FlamethrowerTest, AHeldTriggerFiresEverySixFramesWithoutBurstPauses) {
    auto* w = Bound();
    Hold(0, 8 * kFrame);  // past one interval, so the press fires at once and the schedule starts there
    owner->state = 1;
    std::vector<int> shotFrames;
    int loaded = w->ammoNow();
    for (int f = 0; f < 60; ++f) {
        world->Step(kFrame);
        if (w->ammoNow() != loaded) {
            EXPECT_EQ(loaded - w->ammoNow(), 1) << "frame " << f;  // one ammunition a shot
            shotFrames.push_back(f);
            loaded = w->ammoNow();
        }
    }
    ASSERT_EQ(shotFrames.size(), 10u) << testing::PrintToString(shotFrames);  // frames 0, 6, ..., 54
    for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 6) << i;
    EXPECT_EQ(w->burstCount, 0);
    // Every shot is a segment at the muzzle along the hero's aim, with the weapon's rectangle.
    const auto flames = world->FindObjectsOfType<Flame_Square>();
    ASSERT_EQ(flames.size(), 10u);
    const glm::vec3 muzzle = w->MuzzlePosition();
    for (const Flame_Square* f : flames) {
        EXPECT_FLOAT_EQ(f->areaLength, 12);
        EXPECT_FLOAT_EQ(f->areaWidth, 4);
        EXPECT_EQ(f->emitPos, muzzle);
        EXPECT_EQ(f->transform()->position(), muzzle);
        EXPECT_GT(std::abs(glm::dot(f->transform()->rotation(), dir->transform()->rotation())), 0.9999f);
        EXPECT_EQ(f->ownerType, OwnerType::Hero);
        EXPECT_EQ(f->WeaponAttInfoNow.get(), set);
        EXPECT_EQ(f->projectileAttInfo.WeaponID(), 27);
    }
    // The loop starts once with its one-off start sound.
    EXPECT_EQ(Sounds("PlaySFX", "FlameLoop"), 1);
    EXPECT_EQ(Sounds("PlaySFX", "FlameStart"), 1);
}

TEST_F(FlamethrowerTest, TheReleaseStopsTheParticlesTheLoopAndTheShake) {
    auto* w = Bound();
    Hold(1, 3 * kFrame);  // one shot
    engine::Object* flame = w->MuzzleObj.Get();
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->transform()->parent(), w->muzzlePoint.Get());
    ASSERT_FALSE(w->flameParticles.empty());
    for (const auto& p : w->flameParticles) EXPECT_TRUE(p->emitting);
    const engine::CameraShaker::ShakeId running = shake->_FrameThrowerInstance;
    ASSERT_NE(running, 0u);
    ASSERT_TRUE(shake->shaker()->IsShaking(running));

    Frame(0);
    for (const auto& p : w->flameParticles) EXPECT_FALSE(p->emitting);
    EXPECT_EQ(shake->_FrameThrowerInstance, 0u);
    EXPECT_TRUE(shake->shaker()->IsFadingOut(running));
    EXPECT_EQ(Sounds("StopSFX", "FlameLoop"), 1);

    // Pressed again soon: the next shot keeps the schedule, with the same flame object, its
    // particles on again and the loop again.
    Hold(1, 4 * kFrame);
    EXPECT_EQ(w->MuzzleObj.Get(), flame);
    for (const auto& p : w->flameParticles) EXPECT_TRUE(p->emitting);
    EXPECT_EQ(Sounds("PlaySFX", "FlameLoop"), 2);
}

// A new binding hands the flame object back and forgets its particles; a flame row without a
// segment template still spends its ammunition.
TEST_F(FlamethrowerTest, ABindingReturnsTheFlameObjectAndAMissingSegmentStillCosts) {
    auto* w = Bound();
    Hold(1, 3 * kFrame);
    engine::Object* flame = w->MuzzleObj.Get();
    ASSERT_TRUE(flame);
    Frame(0);
    WeaponData noShot = Flamer();
    noShot.m_ChargeStep1_Bullet = "WeaponPrefab/Projectile/NoSuchFlame";
    const WeaponData& row = Row(noShot);
    DeckSlot(0, row, 100, 300);
    w->WeaponInitialize(&row, 0);
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(w->MuzzleObj);
    EXPECT_TRUE(w->flameParticles.empty());
    const size_t before = world->FindObjectsOfType<Flame_Square>().size();
    Hold(1, 3 * kFrame);
    EXPECT_EQ(w->ammoNow(), 99);
    EXPECT_EQ(world->FindObjectsOfType<Flame_Square>().size(), before);
}

}  // namespace

namespace {

// After a pause the weapon gives its flame object back to the pool (0.3 s without a shot); the next
// press takes one again, and the particle list holds that object's particles once, not once more
// per pause.
TEST_F(FlamethrowerTest, ThePauseHandsTheFlameBackAndTheListDoesNotGrow) {
    auto* w = Bound();
    Hold(1, 3 * kFrame);
    engine::Object* first = w->MuzzleObj.Get();
    ASSERT_TRUE(first);
    const size_t n = w->flameParticles.size();
    ASSERT_GT(n, 0u);
    for (int pause = 0; pause < 3; ++pause) {
        Hold(0, 0.5);
        EXPECT_FALSE(first->activeSelf() && first->transform()->parent() == w->muzzlePoint.Get());
        EXPECT_FALSE(w->MuzzleObj);
        Hold(1, 3 * kFrame);
        ASSERT_TRUE(w->MuzzleObj);
        EXPECT_EQ(w->flameParticles.size(), n) << pause;
        for (const auto& p : w->flameParticles) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->emitting);
            EXPECT_EQ(p->gameObject()->transform()->parent()->gameObject(), w->MuzzleObj.Get());
        }
    }
}

}  // namespace
