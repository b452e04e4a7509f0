/*
 * Times one fixed world step with 200 bullets in flight among 60 box-collider targets. The
 * enemies, the weapon row and one attribute set shared by the bullets are built once, before the
 * loop. Only world.Step is on the clock: stopped bullets are fired again while the timer is
 * paused.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/WeaponAttInfo.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/Bullet.h"

namespace {

// One battle frame (1/45 s) of 200 live ray-cast bullets over a lane of 60 enemies, each bullet
// casting its segments and applying its hits; a bullet that has stopped or left is fired again
// from the line, so the count stays at 200.
void BM_BulletsOverALaneOf60(benchmark::State& state) {
    engine::Random::InitState(3);
    engine::World world(std::make_unique<engine::ManualClock>());
    for (int i = 0; i < 60; ++i) {
        engine::Object* o = world.CreateObject("Enemy");
        // Six columns from x = -5 to 5 and ten rows 2.8 apart: enemy 13 falls in column 1 of row
        // 2, at x = -3 and z = 15.6.
        o->transform()->setPosition({-5.0f + float(i % 6) * 2, 0, 10.0f + float(i / 6) * 2.8f});
        auto* e = o->AddComponent<EnemyController>();
        // So much health that the hits cannot thin out the lane, which would change the load
        // between iterations.
        e->Hp = e->Hp_Max = 1e18;
        e->AimPoint = world.CreateObject("Aim", o);
        engine::Object* c = world.CreateObject("Hit", o);
        c->setTag("Enemy");
        c->AddComponent<engine::BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
    }
    WeaponData row;
    row.m_ID = 50;
    row.m_ShootSfx = row.m_FlySfx = "null";
    auto setOwner = std::make_shared<WeaponAttInfo>();
    WeaponAttInfo& set = *setOwner;
    set.weaponData = &row;
    // Zero entries for the whole table come first, so the four values below are the only ones that
    // differ from zero.
    for (const WeaponAttMeta& m : weaponatt::Table()) set.WeaponAttDictionary[m.key] = 0;
    set.WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
    set.WeaponAttDictionary[WeaponAtt::Ptr_Rate] = 30;
    set.WeaponAttDictionary[WeaponAtt::Ptr_MaxNum] = 2;
    set.WeaponAttDictionary[WeaponAtt::Ptr_DamageRate] = 80;
    std::vector<Bullet*> bullets;
    auto fire = [&](Bullet* b, int i) {
        // Shot 25 starts at x = -5 + 3 = -2 and z = 0.5 + 5 = 5.5.
        b->transform()->setPosition({-5.0f + float(i % 11), 1, 0.5f + float(i % 20)});
        b->transform()->setRotation(glm::quat(1, 0, 0, 0));
        b->ResetProjectile();
        b->bulletLifeTimer = 0;
        b->initialSpeed = 120;
        b->bulletLifeTime = 100;
        b->scatteringAngle = 2;
        b->gaussianDistribution = true;
        b->WeaponAttInfoNow = setOwner;
        b->ownerType = OwnerType::AutoWeapon;
        b->ProjectileInitialize(set, 100, 0, 0);
    };
    for (int i = 0; i < 200; ++i) {
        auto* b = world.CreateObject("Bullet")->AddComponent<Bullet>();
        fire(b, i);
        bullets.push_back(b);
    }
    for (auto _ : state) {
        world.Step(1.0 / 45);
        state.PauseTiming();
        for (int i = 0; i < 200; ++i)
            if (!bullets[i]->isMoving) fire(bullets[i], i);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulletsOverALaneOf60)->Unit(benchmark::kMicrosecond);

}  // namespace
