/*
 * Sets up a small battlefield for tests and puts the global state it borrows back afterwards. A
 * case first adds the level, enemy, buff and map rows it needs, then calls Spawn, which finds the
 * enemy's row, creates its body and initialises the controller. Time passes only when the case
 * advances the world. Tables, driver state and time scale are static, so a derived fixture that
 * overrides SetUp or TearDown must also call the version here.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/BattleManager.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/WaterInfo.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/DataTables.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "data/EnemyInfoData.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "data/TurretActivityInfoData.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "hero/HeroController.h"
#include "profile/WebTime.h"
#include "ui/UIManager.h"

namespace battletest {

// A headless battlefield: a world on a manual clock with the battle driver and the screen layer,
// the enemy tables empty (cases add rows), network time known, and everything put back after.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Everything that is restored later is copied before the first replacement below, or the
        // test's own values would be put back.
        saved.level = DataTables::HeroLevelTable;
        saved.enemy = DataTables::EnemyTable;
        saved.buff = DataTables::EnemyBuffTable;
        saved.map = DataTables::MapTable;
        saved.idle = DataTables::IdleMapTable;
        saved.turret = DataTables::TurretActivityInfoTable;
        saved.hero = AttClass::heroAttInfo;
        saved.net = WebTime::GetNetTimeOver;
        saved.read = DataTables::TablesReadFinish;
        saved.roots = engine::Resources::Roots();
        // Each table becomes present but empty. The row helpers dereference these optionals
        // without a check, so they work only after this point.
        DataTables::HeroLevelTable.emplace();
        DataTables::EnemyTable.emplace();
        DataTables::EnemyBuffTable.emplace();
        DataTables::MapTable.emplace();
        DataTables::IdleMapTable.emplace();
        DataTables::TurretActivityInfoTable.emplace();
        AttClass::heroAttInfo.reset();
        WebTime::GetNetTimeOver = true;
        DataTables::TablesReadFinish = false;  // keeps the idle map from booting
        // The statics are reset before the driver is created, so that whatever it registers on
        // creation is kept.
        BattleManager::ResetStatics();
        WaterInfo::ResetStatics();
        ChangeStageAnimation::MapSwitchFlag = false;
        engine::Time::setTimeScale(1);
        // A fixed seed gives each case the same run of random numbers, whatever ran before it.
        engine::Random::InitState(11);
        engine::Resources::SetRoots({LD_GENERATED_CONTENT_DIR, LD_CONTENT_DIR});
        // The manual clock keeps real time out of the results, so a case gets the same steps on a
        // slow machine as on a fast one.
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        battle = world->CreateObject("Battle")->AddComponent<BattleManager>();
        ui = world->CreateObject("UI")->AddComponent<UIManager>();
    }
    void TearDown() override {
        // The world goes first, while the test's tables are still in place, so components being
        // destroyed never meet the restored ones. The statics are reset after that, which also
        // clears what the destruction may have left in them.
        world.reset();
        BattleManager::ResetStatics();
        WaterInfo::ResetStatics();
        engine::Time::setTimeScale(1);
        DataTables::HeroLevelTable = saved.level;
        DataTables::EnemyTable = saved.enemy;
        DataTables::EnemyBuffTable = saved.buff;
        DataTables::MapTable = saved.map;
        DataTables::IdleMapTable = saved.idle;
        DataTables::TurretActivityInfoTable = saved.turret;
        AttClass::heroAttInfo = saved.hero;
        WebTime::GetNetTimeOver = saved.net;
        DataTables::TablesReadFinish = saved.read;
        engine::Resources::SetRoots(saved.roots);
    }

    // Gives the base values that enemy percentages apply to. With 100 points here and 100 percent
    // in both the enemy row and the idle map, an enemy starts with 100 points. A second call for
    // the same level replaces the row.
    void Level(int level, double enemyHp, double enemyAttack) {
        auto r = std::make_shared<HeroLevelData>();
        r->m_Level = level;
        r->m_EnemyHp = enemyHp;
        r->m_EnemyAttack = enemyAttack;
        (*DataTables::HeroLevelTable)[level] = r;
    }
    // An enemy row of the shipped body, behaviour and mover templates; percents 100, scale 1.
    EnemyData& Enemy(int id, int species = 2) {
        auto r = std::make_shared<EnemyData>();
        r->m_ID = id;
        r->m_Prefab = "EnemyPrefab/Zombie_Normal";
        r->m_AIPrefab = "EnemyPrefab/AI/AI_Zombie";
        r->m_MovePrefab = "EnemyPrefab/Move/Move_Walk";
        r->m_HpPercent = 100;
        r->m_AttackPercent = 100;
        r->m_AttackTime = 2;
        r->m_Species = species;
        r->m_Speed = 1;
        r->m_Scale = 1;
        r->m_EffectScale = 1;
        r->m_RagdollFix = 1;
        r->m_LootFlag = 1;
        (*DataTables::EnemyTable)[id] = r;
        // The table shares ownership of the row, so the reference stays valid after return and a
        // case can adjust fields through it. Do that before spawning, as the spawn reads the row.
        return *r;
    }
    // Leaves the buff's value fields for the caller to set through the returned reference. A burn
    // with active time 1 and m_Value2 set to 10 takes 10 points each second from an enemy with a
    // maximum of 100.
    EnemyBuffData& Buff(int id, EnemyBuff::Type type, float life, float active, int stacks) {
        auto r = std::make_shared<EnemyBuffData>();
        r->m_ID = id;
        r->m_Type = int(type);
        r->m_LifeTime = life;
        r->m_ActiveTime = active;
        r->m_Overlapping = stacks;
        r->m_IsShow = 1;
        r->m_StartEffectPath = r->m_LoopEffectPath = r->m_ActiveEffectPath = "null";
        (*DataTables::EnemyBuffTable)[id] = r;
        return *r;
    }
    // Makes the row current directly, without adding it to the table or going through the boot, so
    // no profile or finished table read is needed.
    IdleMapData& IdleMap(int allAttFix, int hpPercent) {
        idleMap = std::make_shared<IdleMapData>();
        idleMap->m_IdleMapID = 1;
        idleMap->m_AllAttFix = allAttFix;
        idleMap->m_HpPercent = hpPercent;
        idleMap->m_KillNumMax = 30;
        // The driver gets a bare pointer, so the fixture's member has to keep the row alive. A
        // second call replaces the member, and references from the first call should then no
        // longer be used.
        BattleManager::idleMapDataNow = idleMap.get();
        return *idleMap;
    }

    std::unique_ptr<engine::World> world;
    // The world owns both components; these pointers are borrowed and end with it in TearDown.
    BattleManager* battle = nullptr;
    UIManager* ui = nullptr;
    std::shared_ptr<IdleMapData> idleMap;

private:
    // The tables are kept as optionals so that one that was absent before the test is absent again
    // afterwards, not merely empty.
    struct {
        std::optional<TableOf<HeroLevelData>> level;
        std::optional<TableOf<EnemyData>> enemy;
        std::optional<TableOf<EnemyBuffData>> buff;
        std::optional<TableOf<MapData>> map;
        std::optional<TableOf<IdleMapData>> idle;
        std::optional<TableOf<TurretActivityInfoData>> turret;
        std::shared_ptr<HeroAttInfo> hero;
        bool net = false;
        bool read = false;
        std::vector<std::filesystem::path> roots;
    } saved;
};

}  // namespace battletest

namespace battletest {

// A shipped enemy body made from row `id` and set up like a spawn at cell (x, y).
inline EnemyController* Spawn(int id, int level, int x = 2, int y = 18,
                              const BattleManager::EnemyBornInfo& born = BattleManager::EnemyBornInfo{}) {
    // The row must have been added beforehand. An unknown id or a body that cannot be created
    // gives null, so a case that dereferences the result depends on both being there.
    const EnemyData* row = DataTables::GetEnemyData(id);
    if (!row) return nullptr;
    engine::Object* body =
        engine::Instantiate(row->m_Prefab, BattleManager::CellToWorld(x, y), glm::vec3(0, 180, 0));
    if (!body) return nullptr;
    auto* e = body->GetComponent<EnemyController>();
    // Works on a copy, so one set of birth details can serve many spawns. The id is overwritten to
    // match the row the body came from, whatever the caller left in it.
    BattleManager::EnemyBornInfo info = born;
    info.EnemyId = id;
    e->Init(info, level);
    // The body was already created at this cell's world position; this gives the controller the
    // same cell, so the two agree.
    e->SetBornPos(x, y);
    return e;
}

}  // namespace battletest
