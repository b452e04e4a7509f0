// The first idle map's boss fight through the real scene with a renderer: the battle camera's bloom
// on every frame, the air strike bomb's shock wave from where it goes off, and the strong flash at the
// boss's death with its grade closing half a second later.
#include <gtest/gtest.h>

#include <memory>

#include "../ui/ScreenEffectTestSupport.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/Bomb.h"
#include "ui/ColorCorrectionLookup_Own.h"
#include "ui/PP_SoundWave.h"
#include "ui/PP_TapCrit.h"
#include "ui/PartBloom.h"
#include "ui/RenderDepthMap.h"

namespace {

class FxScenario : public battletest::WholeGameTest {
protected:
    void TearDown() override {
        if (renderer && world) world->RemoveSystem(renderer.get());
        WholeGameTest::TearDown();
    }
    void DrawFrames() {
        renderer = std::make_unique<engine::SceneRenderer>(backend);
        world->AddSystem(renderer.get());
    }
    static bool InFight() { return BattleManager::NowState == BattleManager::State::Boss; }
    bool BloomDrawn() const {
        for (const auto& b : backend.blits)
            if (b.shader == PartBloom::DefaultShader && b.pass == 2) return true;
        return false;
    }

    fxtest::RecordingBackend backend;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

TEST_F(FxScenario, BossFightShowsBloomTheBlastsShockWaveAndTheStrongFlashAtTheBossDeath) {
    Boot("win", 3);
    ASSERT_TRUE(RunUntil(InFight, 600)) << "the idle kills of map 1 and the boss button";
    DrawFrames();
    world->Step(1.0 / 45);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->gameObject()->name(), "BattleCamera");
    auto* bloom = camera->gameObject()->GetComponent<PartBloom>();
    auto* wave = camera->gameObject()->GetComponent<PP_SoundWave>();
    auto* flash = camera->gameObject()->GetComponent<PP_TapCrit>();
    auto* grade = camera->gameObject()->GetComponent<ColorCorrectionLookup_Own>();
    ASSERT_TRUE(bloom && wave && flash && grade);
    EXPECT_TRUE(bloom->enabled());
    EXPECT_FALSE(camera->allowMSAA);
    EXPECT_TRUE(BloomDrawn());
    // The first boss street has no depth fog.
    auto* depth = camera->gameObject()->GetComponent<RenderDepthMap>();
    ASSERT_NE(depth, nullptr);
    EXPECT_FALSE(depth->enabled());

    // The air strike's bomb going off left of the lane's middle: the wave starts from there and
    // ends after its timeline, the bloom drawing under it all the while. The same heavy explosion
    // shown by another blast starts no wave.
    engine::Object* blast =
        ObjectPool::LoadFromResources("WeaponPrefab/HitEffect/Classic_Heavy_Explosion", true);
    ASSERT_NE(blast, nullptr);
    blast->transform()->setPosition({-3, 0, 20});
    world->Step(1.0 / 45);
    EXPECT_FALSE(wave->enabled());
    const WeaponData* row = DataTables::GetWeaponData(Global::SkilBoomID);
    ASSERT_NE(row, nullptr);
    engine::Object* o = ObjectPool::LoadFromResources(BlackHawk::BombPath, true);
    ASSERT_NE(o, nullptr);
    o->transform()->setPosition({-3, 1.5f, 20});
    Bomb* bomb = o->GetComponent<Bomb>();
    ASSERT_NE(bomb, nullptr);
    bomb->ResetProjectile();
    bomb->fuzeTime = 0;
    bomb->radiusOfBlast = 3.5f;
    bomb->ownerType = OwnerType::AutoWeapon;
    bomb->ProjectileInitialize(*row, 100, 0, 0);
    ASSERT_TRUE(RunUntil([bomb] { return bomb->isDetonated; }, 2)) << "the bomb never went off";
    EXPECT_TRUE(wave->enabled());
    EXPECT_LT(wave->centerX, 0.5f);
    EXPECT_GT(wave->centerY, 0.5f);  // beyond the barricade, up the picture
    const float total = wave->TotalTime;
    ASSERT_TRUE(RunUntil([wave] { return !wave->enabled(); }, total + 0.2));
    EXPECT_GE(wave->Time1, total);
    EXPECT_LE(wave->Black, 1);
    EXPECT_TRUE(BloomDrawn());

    // The boss's death: the strong flash, its grade, and the grade closing 0.5 s later.
    double deathAt = -1, closingAt = -1;
    bool strongSeen = false, gradeSeen = false, normalSeen = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            normalSeen = normalSeen || (flash->enabled() && !flash->GodTapState);
            if (flash->enabled() && flash->GodTapState && deathAt < 0) {
                deathAt = engine::Time::timeAsDouble();
                strongSeen = flash->_AlphaTimeMax < 0.1f;
            }
            gradeSeen = gradeSeen || grade->enabled();
            if (grade->isClosing && closingAt < 0) closingAt = engine::Time::timeAsDouble();
            return closingAt >= 0 && !grade->enabled();
        },
        300))
        << "the boss never died, or its flash never closed";
    // The seeded fight has hero head-shot kills before the boss falls.
    EXPECT_TRUE(normalSeen);
    EXPECT_TRUE(strongSeen);
    EXPECT_TRUE(gradeSeen);
    EXPECT_NEAR(closingAt - deathAt, 0.5, 1.5 / 45);
    EXPECT_FALSE(flash->enabled());
}

}  // namespace
