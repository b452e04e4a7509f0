#pragma once
// The air strike on a headless field: the battle driver, the pool, the shipped helicopter, bomb,
// checker and effect templates, a weapon row 911 worth 100 a hit, fixed steps of 0.02 s and the
// error lines the game writes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "TempFolder.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/Bomb.h"
#include "projectiles/ShotLog.h"

namespace airstriketest {

constexpr float kStep = 0.02f;

class AirStrikeFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Time::setFixedDeltaTime(kStep);
        engine::Resources::ClearCache();
        ShotLog::ResetStatics();
        GlobalTestAccess::ClearSoundRequests();
        logId = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        savedWeapons = DataTables::WeaponTable;
        DataTables::WeaponTable.emplace();
        auto r = std::make_shared<WeaponData>();
        r->m_ID = 911;
        r->m_DamageLight = r->m_DamageHeavy = r->m_DamageObstacle = 100;
        r->m_Crit_Damage = 150;
        r->m_ShootSfx = r->m_FlySfx = "null";
        r->m_HitNoAmorSfx = "Impact_MidBomb";
        r->m_HitHeavyAmorSfx = "Splash_Small";
        (*DataTables::WeaponTable)[911] = r;
        row = r.get();
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        marker = world->CreateObject("BombArea");
        marker->SetActive(false);
        battle->bombArea = marker;
        BattleManager::NowState = BattleManager::State::Boss;
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        DataTables::WeaponTable = savedWeapons;
        BattleFixture::TearDown();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Resources::ClearCache();
        ShotLog::ResetStatics();
    }

    // A ground slab on the bomb's ground layer with its top at `top`.
    engine::Object* Ground(float top) {
        engine::Object* g = world->CreateObject("Ground");
        g->setLayer(Bomb::GroundLayer);
        g->transform()->setPosition({0, top - 0.5f, 20});
        g->transform()->setLocalScale({40, 1, 80});
        g->AddComponent<engine::BoxCollider>();
        return g;
    }
    // A bomb dropped at `at` as a pass drops it, for strike number `index`.
    Bomb* Drop(glm::vec3 at, int index) {
        engine::Object* o = ObjectPool::LoadFromResources(BlackHawk::BombPath, true);
        EXPECT_TRUE(o) << "the bomb template";
        if (!o) return nullptr;
        o->transform()->setPosition(at);
        Bomb* b = o->GetComponent<Bomb>();
        b->BombIndex = index;
        b->ResetProjectile();
        b->fuzeTime = 0;
        b->radiusOfBlast = 3.5f;
        b->ownerType = OwnerType::AutoWeapon;
        b->ProjectileInitialize(*row, 100, 0, 0);
        return b;
    }
    // The air strike armed and aimed at (x, z) with a drag, then released: one pass.
    void Strike(float x, float z) {
        if (BattleManager::bossBattleSkills.empty()) battle->ResetBossSkill();
        BattleManager::SkillEnegy = 100;
        if (!BattleManager::BombSelectArea) {
            ASSERT_TRUE(battle->UseBossSkill(0));
        }
        battle->SelectArea({true, false, true, false, {x, 0, z}});
        battle->SelectArea({false, false, false, true, {}});
    }
    void FixedStep() { world->Step(engine::Time::fixedDeltaTime()); }
    void RunFor(double seconds) { world->Advance(seconds, 50); }
    // Bombs and carriers out of the pool now.
    int LiveBombs() const { return int(world->FindObjectsOfType<Bomb>().size()); }
    int LivePasses() const { return int(world->FindObjectsOfType<BlackHawk>().size()); }
    int ErrorsNaming(const std::string& part) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(part) != std::string::npos;
        return n;
    }

    const WeaponData* row = nullptr;
    engine::Object* marker = nullptr;
    std::vector<std::string> errors;

private:
    int logId = 0;
    std::optional<TableOf<WeaponData>> savedWeapons;
};

}  // namespace airstriketest
