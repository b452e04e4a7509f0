// The chain-lightning shot: hops from the muzzle to the weapon's target and on to the nearest
// enemies of its band, each strike one check interval after its hop, ended by obstacles; a shot
// without a living near target is one straight bolt; the shot lives by its own hop count.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DamageFakes.h"
#include "ProcessReset.h"
#include "battle/BattleManager.h"
#include "combat/WeaponAttInfo.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/Resources.h"
#include "projectiles/ChainLightningProjectile.h"
#include "projectiles/Lightning_Chain.h"

namespace {
using projtest::FakeContext;

struct DrawnHop {
    glm::vec3 from, to;
    engine::Object* startObj;
    engine::Object* targetObj;
    int step;  // fixed step in which it was drawn
    engine::Object* visual;
};
std::vector<DrawnHop> gHops;
int gStep = 0;

// Enemies of 1000 hit points along +z, worth 100 a strike; one fixed step of 1/64 s a frame, so
// every time below is exact. Hops go to a shipped template and are recorded through the seam.
class ChainFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64;

    void SetUp() override {
        testsupport::ResetProcessState();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Time::setFixedDeltaTime(float(kStep));
        world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        gHops.clear();
        gStep = 0;
        ChainLightningProjectile::ShowHop = [](engine::Object* v, const ChainLightningProjectile::Hop& h) {
            gHops.push_back({h.from, h.to, h.startObj, h.targetObj, gStep, v});
        };
        ctx.attack = 100;
        row.m_ID = 31;
        row.m_OtherSfx2 = "null";
        row.m_HitNoAmorSfx = "null";
        set->weaponData = &row;
        for (const WeaponAttMeta& m : weaponatt::Table()) set->WeaponAttDictionary[m.key] = 0;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Light] = 100;
        set->WeaponAttDictionary[WeaponAtt::DamageRate_Obstacle] = 100;
        set->WeaponAttDictionary[WeaponAtt::SpecValue1] = 10;
        muzzle = world.CreateObject("Muzzle");
        muzzle->transform()->setPosition({0, 1, 0});
    }
    void TearDown() override {
        BattleManager::ResetStatics();
        testsupport::ResetProcessState();
    }

    // An enemy on the live list with its aim point `aimY` above its feet.
    EnemyController* Enemy(glm::vec3 at, float aimY = 1) {
        engine::Object* o = world.CreateObject("Enemy");
        o->setTag("Enemy");
        o->transform()->setPosition(at);
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 1000;
        engine::Object* aim = world.CreateObject("Aim", o);
        aim->setTag("Enemy");
        aim->transform()->setLocalPosition({0, aimY, 0});
        e->AimPoint = aim;
        BattleManager::enemys.push_back(e);
        return e;
    }
    // An obstacle 4 wide, 4 high and `depth` deep centred at (0, 1, z); its aim point at its centre.
    ObstacleController* Obstacle(float z, float depth = 1) {
        engine::Object* o = world.CreateObject("Obstacle");
        o->setTag("Obstacle");
        o->transform()->setPosition({0, 1, z});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {4, 4, depth};
        auto* c = o->AddComponent<ObstacleController>();
        c->Hp = c->Hp_Max = 1000;
        c->AimPoint = world.CreateObject("Aim", o);
        return c;
    }
    // A shot at the muzzle aimed at `target`, set up as the weapon does.
    ChainLightningProjectile* Fire(engine::Object* target, int hops = 3, float interval = 0.25f) {
        engine::Object* o = world.CreateObject("Chain");
        auto* s = o->AddComponent<ChainLightningProjectile>();
        o->transform()->setPosition(muzzle->transform()->position());
        s->Lightning_Chain_path = "WeaponPrefab/Muzzle/Muzzle_Rifle";
        s->ResetProjectile();
        s->damageContext = &ctx;
        s->WeaponAttInfoNow = set;
        s->maxCheckNum = hops;
        s->checkInterval = interval;
        s->minCheckDistance = 0;
        s->maxCheckDistance = 10;
        s->emitPos = muzzle->transform()->position();
        s->firstStartObj = muzzle;
        s->firstTargetObj = target;
        s->ownerType = OwnerType::Hero;
        s->ProjectileInitialize(*set, 100, 0, 0);
        return s;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++gStep;
            world.Step(kStep);
        }
    }
    static engine::Object* Obj(EnemyController* e) { return e->gameObject(); }

    engine::World world{std::make_unique<engine::ManualClock>()};
    FakeContext ctx;
    WeaponData row;
    std::shared_ptr<WeaponAttInfo> set = std::make_shared<WeaponAttInfo>();
    engine::Object* muzzle = nullptr;
};

TEST_F(ChainFixture, ReachesThreeEnemiesFiveApartEachStrikeAnIntervalAfterItsHopWithGrowingDamage) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 15});
    EnemyController* c = Enemy({0, 0, 20});
    Fire(Obj(a));
    // Hop 1 in step 1, its strike 16 steps (0.25 s) later; the next hop in the step after it.
    struct Expect {
        glm::vec3 from, to;
        engine::Object* start;
        EnemyController* target;
        int step;
        double hpAfter;  // x 1, x 1.1, x 1.2
    };
    const Expect hops[] = {
        {{0, 1, 0}, {0, 1, 10}, muzzle, a, 1, 900},
        {{0, 1, 10}, {0, 1, 15}, Obj(a), b, 18, 890},
        {{0, 1, 15}, {0, 1, 20}, Obj(b), c, 35, 880},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Expect& h = hops[i];
        Steps(h.step - gStep);
        ASSERT_EQ(gHops.size(), i + 1) << "hop " << i;
        EXPECT_EQ(gHops[i].from, h.from) << "hop " << i;
        EXPECT_EQ(gHops[i].to, h.to) << "hop " << i;
        EXPECT_EQ(gHops[i].startObj, h.start) << "hop " << i;
        EXPECT_EQ(gHops[i].targetObj, Obj(h.target)) << "hop " << i;
        Steps(15);
        EXPECT_EQ(h.target->Hp, 1000) << "struck early, hop " << i;
        Steps(1);
        EXPECT_DOUBLE_EQ(h.target->Hp, h.hpAfter) << "hop " << i;
    }
    Steps(40);
    EXPECT_EQ(gHops.size(), 3u);
    EXPECT_DOUBLE_EQ(a->Hp, 900);
    EXPECT_DOUBLE_EQ(b->Hp, 890);
}

// Each hop sets up its own shipped chain visual between its two ends and objects.
TEST_F(ChainFixture, EachHopDrawsTheShippedChainVisualBetweenItsEnds) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 15});
    ChainLightningProjectile* shot = Fire(Obj(a), 2);
    shot->Lightning_Chain_path = "WeaponPrefab/Projectile/Lightning_Chain";
    Steps(18);
    ASSERT_EQ(gHops.size(), 2u);
    ASSERT_NE(gHops[0].visual, gHops[1].visual);
    const struct {
        glm::vec3 from, to;
        engine::Object* start;
        engine::Object* target;
    } want[] = {{{0, 1, 0}, {0, 1, 10}, muzzle, Obj(a)}, {{0, 1, 10}, {0, 1, 15}, Obj(a), Obj(b)}};
    for (size_t i = 0; i < 2; ++i) {
        auto* chain = gHops[i].visual->GetComponent<Lightning_Chain>();
        ASSERT_NE(chain, nullptr) << "hop " << i;
        EXPECT_EQ(chain->StartPos, want[i].from) << "hop " << i;
        EXPECT_EQ(chain->HitPos, want[i].to) << "hop " << i;
        EXPECT_EQ(chain->StartObj.Get(), want[i].start) << "hop " << i;
        EXPECT_EQ(chain->TargetObj.Get(), want[i].target) << "hop " << i;
    }
}

TEST_F(ChainFixture, LaterHopsTakeOnlyLivingNearEnemiesOfTheBandNotReachedYet) {
    // The first target stands at z 10 with its aim point at its feet, so the second hop starts there.
    struct Case {
        const char* what;
        float min, max;
        glm::vec3 candidate;
        bool dead;
        bool taken;
    };
    const Case cases[] = {
        {"nearer than the band", 2, 6, {0, 0, 11.5f}, false, false},
        {"at the near end", 2, 6, {0, 0, 12}, false, true},
        {"at the far end", 2, 6, {0, 0, 16}, false, true},
        {"beyond the band", 2, 6, {0, 0, 16.5f}, false, false},
        {"dead", 2, 6, {0, 0, 14}, true, false},
        {"at depth 39", 0, 40, {0, 0, 39}, false, false},
        {"just before depth 39", 0, 40, {0, 0, 38.5f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyController* first = Enemy({0, 0, 10}, 0);
        EnemyController* other = Enemy(c.candidate, 0);
        if (c.dead) other->Hp = 0;
        ChainLightningProjectile* s = Fire(Obj(first), 3);
        s->minCheckDistance = c.min;
        s->maxCheckDistance = c.max;
        Steps(40);
        ASSERT_GE(gHops.size(), 1u);
        if (c.taken) {
            ASSERT_EQ(gHops.size(), 2u);
            EXPECT_EQ(gHops[1].targetObj, Obj(other));
            EXPECT_DOUBLE_EQ(other->Hp, 890);
        } else {
            EXPECT_EQ(gHops.size(), 1u);
            EXPECT_EQ(s->nowCheckNum, s->maxCheckNum);
            if (!c.dead) {
                EXPECT_EQ(other->Hp, 1000);
            }
        }
        BattleManager::enemys.clear();
        world.Destroy(first->gameObject());
        world.Destroy(other->gameObject());
        world.Destroy(s->gameObject());
        gHops.clear();
        Steps(1);
    }
}

TEST_F(ChainFixture, NeverReachesTheSameEnemyTwice) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 14});
    ChainLightningProjectile* s = Fire(Obj(a), 4);
    Steps(100);
    ASSERT_EQ(gHops.size(), 2u);
    EXPECT_DOUBLE_EQ(a->Hp, 900);
    EXPECT_DOUBLE_EQ(b->Hp, 890);
    EXPECT_EQ(s->nowCheckNum, 4);
}

TEST_F(ChainFixture, AnObstacleBetweenTwoEnemiesEndsTheChainOnTheObstacle) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 16});
    ObstacleController* wall = Obstacle(13);  // faces at z 12.5 and 13.5
    ChainLightningProjectile* s = Fire(Obj(a));
    Steps(50);
    ASSERT_EQ(gHops.size(), 2u);
    EXPECT_EQ(gHops[1].from, glm::vec3(0, 1, 10));
    EXPECT_NEAR(gHops[1].to.z, 12.5f, 1e-3f);
    EXPECT_EQ(gHops[1].targetObj, wall->gameObject());
    EXPECT_EQ(s->nowCheckNum, s->maxCheckNum);
    // One enemy reached before the obstacle: no bonus yet.
    EXPECT_DOUBLE_EQ(wall->Hp, 900);
    EXPECT_EQ(b->Hp, 1000);
}

TEST_F(ChainFixture, OfSeveralObstaclesOnTheLineTheLastOneHitInRayOrderEndsTheChain) {
    EnemyController* a = Enemy({0, 0, 10});
    EnemyController* b = Enemy({0, 0, 18});
    ObstacleController* nearWall = Obstacle(12.5f);  // faces 12 and 13
    ObstacleController* farWall = Obstacle(15);      // faces 14.5 and 15.5
    Fire(Obj(a));
    Steps(50);
    ASSERT_EQ(gHops.size(), 2u);
    EXPECT_NEAR(gHops[1].to.z, 14.5f, 1e-3f);
    EXPECT_EQ(gHops[1].targetObj, farWall->gameObject());
    EXPECT_DOUBLE_EQ(farWall->Hp, 900);
    EXPECT_EQ(nearWall->Hp, 1000);
    EXPECT_EQ(b->Hp, 1000);
}

TEST_F(ChainFixture, AnObstacleAsTheWeaponsTargetEndsTheChainOnIt) {
    Enemy({0, 0, 12});
    ObstacleController* wall = Obstacle(10);
    wall->AimPoint->transform()->setLocalPosition({0, 0.5f, 0});
    ChainLightningProjectile* s = Fire(wall->gameObject());
    Steps(40);
    ASSERT_EQ(gHops.size(), 1u);
    EXPECT_EQ(gHops[0].to, glm::vec3(0, 1.5f, 10));
    EXPECT_EQ(gHops[0].targetObj, wall->gameObject());
    EXPECT_EQ(s->nowCheckNum, s->maxCheckNum);
    EXPECT_DOUBLE_EQ(wall->Hp, 900);  // no enemy reached: no bonus
}

TEST_F(ChainFixture, WithoutALivingNearTargetTheShotIsOneStraightBoltThatOnlyAnObstacleStops) {
    struct Case {
        const char* what;
        int target;  // 0 none, 1 a dead enemy, 2 an enemy at depth 40
        bool wall;   // an obstacle at depth 20 on the bolt's line
        float endZ;
    };
    const Case cases[] = {
        {"no target", 0, false, 50},
        {"a dead target", 1, false, 50},
        {"a far target", 2, false, 50},
        {"no target, an obstacle on the line", 0, true, 19.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyController* e = c.target == 2 ? Enemy({0, 0, 40}) : Enemy({0, 0, 8});
        if (c.target == 1) e->Hp = 0;
        ObstacleController* wall = c.wall ? Obstacle(20) : nullptr;
        ChainLightningProjectile* s = Fire(c.target == 0 ? nullptr : Obj(e));
        Steps(40);
        ASSERT_EQ(gHops.size(), 1u);
        EXPECT_EQ(gHops[0].from, glm::vec3(0, 1, 0));
        EXPECT_NEAR(gHops[0].to.z, c.endZ, 1e-3f);
        EXPECT_EQ(gHops[0].to.y, 1);
        EXPECT_EQ(s->nowCheckNum, s->maxCheckNum);
        if (c.target != 1) {
            EXPECT_EQ(e->Hp, 1000);
        }
        if (wall) {
            EXPECT_DOUBLE_EQ(wall->Hp, 900);
        }
        BattleManager::enemys.clear();
        world.Destroy(e->gameObject());
        if (wall) world.Destroy(wall->gameObject());
        world.Destroy(s->gameObject());
        gHops.clear();
        Steps(1);
    }
}

TEST_F(ChainFixture, AReusedShotObjectLivesByItsOwnShotsValues) {
    // The first shot: 4 hops 0.25 s apart live 2 s; the second, on the same pooled object,
    // 2 hops 0.125 s apart live 1.25 s (80 steps), not the 2 s its activation saw.
    const char* path = "WeaponPrefab/Projectile/ChainLightning";
    const auto take = [&](int hops, float interval) {
        engine::Object* o = ObjectPool::LoadFromResources(path, true);
        auto* s = o ? o->GetComponent<ChainLightningProjectile>() : nullptr;
        if (!s) return s;
        s->ResetProjectile();
        s->damageContext = &ctx;
        s->WeaponAttInfoNow = set;
        s->maxCheckNum = hops;
        s->checkInterval = interval;
        s->ProjectileInitialize(*set, 100, 0, 0);
        return s;
    };
    ChainLightningProjectile* first = take(4, 0.25f);
    ASSERT_NE(first, nullptr);
    Steps(127);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Steps(1);
    EXPECT_FALSE(first->gameObject()->activeSelf());

    ChainLightningProjectile* second = take(2, 0.125f);
    ASSERT_EQ(second, first);
    Steps(79);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    Steps(1);
    EXPECT_FALSE(second->gameObject()->activeSelf());
}

}  // namespace
