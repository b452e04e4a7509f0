// Obstacles: hit points from the map, damage, destruction with debris, shatter and loot, the
// boss obstacle's reward, and the fade that frees the grid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "battle/ObstacleInfo.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/Global.h"
#include "data/LootRandomData.h"
#include "data/MapData.h"
#include "enemies/MeshShatter.h"
#include "enemies/ObstacleController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootManager.h"
#include "profile/PlayerDataSave.h"
#include "projectiles/BowArrow.h"

namespace {

using battletest::BattleFixture;
using DT = WeaponController::DamageType;

class ObstacleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        savedLoot = DataTables::LootRandomTable;
        DataTables::LootRandomTable.emplace();
        // Each loot table drops one pickup whose value names the table.
        for (int id : {7, 201, 202, 203, 901, 902}) {
            auto t = std::make_shared<LootRandomData>();
            t->m_Id = id;
            t->m_GroupType = 1;
            t->lootElements = {{int(LootManager::LootType::Bullet), id, 1}};
            (*DataTables::LootRandomTable)[id] = t;
        }
        LootManager::SpawnPickup = [this](const std::string&, glm::vec3, int, int, LootManager::LootType,
                                          double v, int) { drops.push_back(int(v)); };
        Level(9, 900, 1);
        Level(10, 1000, 1);
        IdleMap(100, 300).m_EnemyLevel = 10;  // the idle map's enemy percent is not the obstacles'
        AchievmentTestAccess::ClearReports();
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        LootManager::SpawnPickup = nullptr;
        DataTables::LootRandomTable = savedLoot;
        BattleFixture::TearDown();
    }

    // A crate as the shipped templates build it: a body that shatters, a lid that flies off,
    // aim and bar points, and a one-cell footprint at (1, 4). Activated after its fields are set.
    ObstacleController* Crate(float percent = 100, int lootId = 0, bool boss = false) {
        engine::Object* root = world->CreateObject("Crate");
        root->SetActive(false);
        auto* body = world->CreateObject("Body", root);
        body->AddComponent<MeshShatter>();
        body->AddComponent<engine::BoxCollider>();
        auto* lid = world->CreateObject("Lid", root);
        lid->AddComponent<engine::BoxCollider>();
        auto* lidBody = lid->AddComponent<engine::Rigidbody>();
        lidBody->isKinematic = true;
        lidBody->constraints = engine::RigidbodyConstraints::FreezeAll;
        auto* info = root->AddComponent<ObstacleInfo>();
        info->RootVector2 = {1, 4};
        info->CanNotPassVector2 = {0, 0};
        info->ObstacleType = EnemyMoveManager::ObstacleType::HighObstacle;
        info->DistroySfxName = "CarHit";
        auto* o = root->AddComponent<ObstacleController>();
        o->AimPoint = world->CreateObject("AimPoint", root);
        o->HpBarPoint = world->CreateObject("HpBarPoint", root);
        o->HpBarPoint->transform()->setLocalPosition({0, 1.9f, 0});
        o->ObstacleHpPercent = percent;
        o->ObstacleLootID = lootId;
        if (boss) o->BorderRoot = world->CreateObject("Border", root);
        root->SetActive(true);
        world->Step(0.0);  // starts: the footprint registers
        return o;
    }
    // Stage 1 of a staged battle on `map`, the stage's hit points at `hpPercent`.
    static void StageOne(MapData& map, int hpPercent) {
        auto script = std::make_shared<EnemyInfoData>();
        auto stage = std::make_shared<EnemyInfoData_Stage>();
        stage->m_HpPercent = hpPercent;
        script->enemyInfoData_Stages[1] = stage;
        BattleManager::NowState = BattleManager::State::Boss;
        BattleManager::MapID_Now = &map;
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 1;
    }
    int DestroyReports() const {
        int n = 0;
        for (const auto& r : AchievmentTestAccess::Reports())
            if (!r.isInit && r.type == Achievment::Type::DestroyObstacle) n += int(r.Num);
        return n;
    }

    std::vector<int> drops;
    std::optional<TableOf<LootRandomData>> savedLoot;
};

// Hit points: the level row blended or scaled by the map fix, then the obstacle's percent, and in
// a staged battle the stage's percent and the map's obstacle fix.
struct HpCase {
    const char* name;
    bool staged;
    int fix;  // m_AllAttFix
    int level;
    float percent;
    double hp;
};

class ObstacleHp : public ObstacleTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(ObstacleHp, ScalesToTheMap) {
    const HpCase& c = GetParam();
    idleMap->m_AllAttFix = c.fix;
    idleMap->m_EnemyLevel = c.level;
    Level(1, 100, 1);
    MapData map;
    if (c.staged) {
        map.m_EnemyLevel = c.level;
        map.m_AllAttFix = c.fix;
        map.m_ObstacleHPFix = 150;
        StageOne(map, 200);
        idleMap->m_AllAttFix = 0;  // the idle map plays no part in a staged battle
    }
    ObstacleController* o = Crate(c.percent);
    EXPECT_DOUBLE_EQ(o->Hp_Max, c.hp);
    EXPECT_DOUBLE_EQ(o->Hp, c.hp);
    EXPECT_EQ(o->Level, c.level);
    BattleManager::MapID_Now = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ObstacleHp,
    ::testing::Values(HpCase{"HalfBlendWithTheLevelBelow", false, 50, 10, 100, 950},  // (1000 + 900) / 2
                      HpCase{"NoFix", false, 0, 10, 100, 1000}, HpCase{"FullFix", false, 100, 10, 100, 1000},
                      HpCase{"FirstLevelIsNotBlended", false, 50, 1, 100, 100},
                      HpCase{"RaisedAndDoubled", false, 150, 10, 200, 3000},  // 1000 x 1.5 x 2
                      HpCase{"QuarterBlend", false, 25, 10, 50, 462.5},       // (250 + 675) / 2
                      // 1000 x 200 % of the stage x 150 % obstacle fix
                      HpCase{"StagedBattle", true, 100, 10, 100, 3000},
                      HpCase{"StagedBattleBlended", true, 50, 10, 100, 2850}),  // 950 x 2 x 1.5
    [](const auto& info) { return std::string(info.param.name); });

// The default loot by hit-point percent; an own loot id above 0 always wins.
struct LootCase {
    float percent;
    int lootId;
    int drop;
};

class ObstacleLootByPercent : public ObstacleTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(ObstacleLootByPercent, DropsOnceAtDestruction) {
    ObstacleController* o = Crate(GetParam().percent, GetParam().lootId);
    o->Hp = 5;
    EXPECT_EQ(o->GetDamage(5, DT::Strike, 0), 2);
    EXPECT_EQ(o->GetDamage(5, DT::Strike, 0), -1);  // destroyed once
    EXPECT_EQ(drops, std::vector<int>{GetParam().drop});
}

INSTANTIATE_TEST_SUITE_P(Percents, ObstacleLootByPercent,
                         ::testing::Values(LootCase{200, 0, 201}, LootCase{201, 0, 202},
                                           LootCase{500, 0, 202}, LootCase{500.5f, 0, 203},
                                           LootCase{100, -3, 201}, LootCase{900, 7, 7}));

TEST_F(ObstacleTest, SmallHitCountsAsOneAndDestroysTheLastHitPoint) {
    ObstacleController* o = Crate();
    o->Hp = 2;
    EXPECT_EQ(o->GetDamage(0.5, DT::Strike, 2), 1);
    EXPECT_DOUBLE_EQ(o->Hp, 1);
    EXPECT_EQ(o->GetDamage(0.5, DT::Strike, 2), 2);  // no head-shot answer for obstacles
    EXPECT_DOUBLE_EQ(o->Hp, 0);
    ASSERT_EQ(UIManagerTestAccess::Shown(ui).size(), 2u);
    EXPECT_EQ(UIManagerTestAccess::Shown(ui)[0].Damage, 1);
    EXPECT_EQ(UIManagerTestAccess::Shown(ui)[0].Flag, 0);  // the number takes no text flag
}

TEST_F(ObstacleTest, InvincibleObstacleTakesNoDamageAndStaysOnTheGrid) {
    ObstacleController* o = Crate();
    o->IsInvincible = true;
    EXPECT_FALSE(o->HpCanBeChange());
    EXPECT_EQ(o->GetDamage(1e9, DT::Explosion, 0), -1);
    EXPECT_DOUBLE_EQ(o->Hp, 1000);
    EXPECT_TRUE(UIManagerTestAccess::Shown(ui).empty());
    world->Advance(5.0);
    EXPECT_EQ(BattleManager::MapPointInfo[1][4], int(EnemyMoveManager::ObstacleType::HighObstacle));
    EXPECT_TRUE(drops.empty());
}

TEST_F(ObstacleTest, DestructionThrowsDebrisShattersAndFadesOffTheGrid) {
    ObstacleController* o = Crate();
    engine::Object* root = o->gameObject();
    auto* lid = root->transform()->Find("Lid")->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_EQ(o->rigidbodys.size(), 1u);  // the lid; the shattering body is not debris
    ASSERT_EQ(o->colliders.size(), 2u);
    world->Advance(0.02);
    ASSERT_EQ(BattleManager::MapPointInfo[1][4], int(EnemyMoveManager::ObstacleType::HighObstacle));
    EXPECT_FLOAT_EQ(BattleManager::MapPointObstacleHeightInfo[1][4], 1.9f);

    EXPECT_EQ(o->GetDamage(5000, DT::Explosion, 0), 2);
    EXPECT_FALSE(lid->isKinematic);
    EXPECT_EQ(lid->constraints, engine::RigidbodyConstraints::None);
    EXPECT_TRUE(o->rigidbodys.empty());
    for (const auto& c : o->colliders) EXPECT_FALSE(c->enabled());
    int fragments = 0;
    for (int i = 0; i < root->transform()->childCount(); ++i)
        if (engine::Transform* child = root->transform()->GetChild(i);
            child->gameObject()->name() == "Body_Fragment") {
            ++fragments;
            EXPECT_FALSE(child->gameObject()->GetComponent<engine::BoxCollider>()->enabled());
        }
    EXPECT_EQ(fragments, 8);
    EXPECT_EQ(DestroyReports(), 1);
    ASSERT_FALSE(GlobalTestAccess::SoundRequests().empty());
    EXPECT_EQ(GlobalTestAccess::SoundRequests().back().name, "CarHit");
    EXPECT_EQ(drops, std::vector<int>{201});

    // Dead, it leaves the cells at once on any rebuild; the register lets go after 0.1 s.
    BattleManager::obstacleChangeFlag = true;
    world->Advance(0.02);
    EXPECT_EQ(BattleManager::MapPointInfo[1][4], 0);
    EXPECT_EQ(BattleManager::obstacles.size(), 1u);
    world->Advance(0.1);
    EXPECT_TRUE(BattleManager::obstacles.empty());
    engine::Handle<engine::Object> handle(root);
    world->Advance(3.0);
    EXPECT_FALSE(handle);  // faded and gone
    EXPECT_EQ(DestroyReports(), 1);
    EXPECT_EQ(drops.size(), 1u);
}

// A bolt stuck in the crate's body falls out when the crate shatters: it stays in the world where
// it was, and outlives the crate.
TEST_F(ObstacleTest, AShotStuckInTheBodyStaysInTheWorldWhenItShatters) {
    ObstacleController* o = Crate();
    engine::Object* body = o->gameObject()->transform()->Find("Body")->gameObject();
    engine::Object* arrow = world->CreateObject("Arrow");
    auto* bolt = arrow->AddComponent<BowArrow>();
    bolt->isMoving = false;
    bolt->bulletLifeTime = 100;  // it lies there for the whole test
    arrow->transform()->setPosition({0.5f, 1, -0.5f});
    arrow->transform()->SetParent(body->transform(), true);
    const glm::vec3 at = arrow->transform()->position();
    engine::Handle<engine::Object> shot(arrow);
    engine::Handle<engine::Object> crate(o->gameObject());

    EXPECT_EQ(o->GetDamage(5000, DT::Strike, 0), 2);
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    EXPECT_LT(glm::distance(arrow->transform()->position(), at), 1e-4f);
    world->Advance(3.0);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(shot);
}

// The last stage of an obstacle battle, obstacles born with 1000 hit points.
class BossObstacleTest : public ObstacleTest {
protected:
    void SetUp() override {
        ObstacleTest::SetUp();
        map.m_EnemyLevel = 10;
        map.m_AllAttFix = 100;
        map.m_ObstacleHPFix = 100;
        map.m_BossLootID = 901;
        StageOne(map, 100);
        BattleManager::NowBossStateType = BattleManager::BossStateType::Obstacal;
        BattleManager::NowBossState = BattleManager::BossState::DefenceRandom;  // the battle map's loot
    }
    void TearDown() override {
        BattleManager::MapID_Now = nullptr;
        ObstacleTest::TearDown();
    }
    MapData map;
};

TEST_F(BossObstacleTest, LastStandingBossObstacleDropsTheBossLoot) {
    ObstacleController* first = Crate(100, 0, true);
    ObstacleController* second = Crate(100, 0, true);
    ObstacleController* plain = Crate(600);
    BattleManager::CreatEnemyFinishFlag = true;
    EXPECT_TRUE(first->IsBoss());
    EXPECT_FALSE(plain->IsBoss());
    EXPECT_EQ(first->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops, std::vector<int>{201});  // another boss obstacle stands
    EXPECT_EQ(plain->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops, (std::vector<int>{201, 203}));  // a plain one never takes the boss loot
    EXPECT_FALSE(BattleManager::GetBossLootFlag);
    EXPECT_EQ(second->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops, (std::vector<int>{201, 203, 901}));
    EXPECT_TRUE(BattleManager::GetBossLootFlag);
}

TEST_F(BossObstacleTest, BossLootWaitsForTheSpawnsAndTheLastEnemyAndNeedsAnObstacleBattle) {
    ObstacleController* a = Crate(100, 0, true);
    ObstacleController* b = Crate(100, 0, true);
    ObstacleController* c = Crate(100, 0, true);
    ObstacleController* d = Crate(100, 0, true);
    ObstacleController* last = Crate(100, 0, true);
    BattleManager::CreatEnemyFinishFlag = false;  // spawns still due
    EXPECT_EQ(a->GetDamage(1e6, DT::Strike, 0), 2);
    BattleManager::CreatEnemyFinishFlag = true;
    EnemyController alive;
    BattleManager::enemys.push_back(&alive);  // an enemy still on the field
    EXPECT_EQ(b->GetDamage(1e6, DT::Strike, 0), 2);
    BattleManager::enemys.clear();
    battle->NextStageAnimationFlag = true;  // the stage is changing
    EXPECT_EQ(c->GetDamage(1e6, DT::Strike, 0), 2);
    battle->NextStageAnimationFlag = false;
    BattleManager::NowBossStateType = BattleManager::BossStateType::Speed;  // not an obstacle battle
    EXPECT_EQ(d->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops, (std::vector<int>{201, 201, 201, 201}));
    BattleManager::NowBossStateType = BattleManager::BossStateType::Obstacal;
    EXPECT_EQ(last->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops.back(), 901);
}

// The battle kind Normal takes the boss loot of the current idle map's own battle map.
TEST_F(BossObstacleTest, NormalBattleTakesTheBossLootOfTheIdleMapsMap) {
    auto savedSave = std::move(PlayerDataSave::Save);
    PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
    auto own = std::make_shared<MapData>();
    own->m_ID = 4;
    own->m_BossLootID = 902;
    (*DataTables::MapTable)[4] = own;
    auto idleRow = std::make_shared<IdleMapData>();
    idleRow->m_IdleMapID = DataManager::IdleMapID();
    idleRow->m_MapID = 4;
    (*DataTables::IdleMapTable)[idleRow->m_IdleMapID] = idleRow;
    BattleManager::NowBossState = BattleManager::BossState::Normal;
    ObstacleController* o = Crate(100, 0, true);
    BattleManager::CreatEnemyFinishFlag = true;
    EXPECT_EQ(o->GetDamage(1e6, DT::Strike, 0), 2);
    EXPECT_EQ(drops, std::vector<int>{902});
    PlayerDataSave::Save = std::move(savedSave);
}

}  // namespace
