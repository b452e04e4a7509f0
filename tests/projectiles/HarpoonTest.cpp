// The harpoon: it pierces by chance with no dodging, stops at the first obstacle on its line, plays
// its hit animation there and fades a second later, or at once when the obstacle goes.
#include <gtest/gtest.h>

#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "combat/BaseAtt.h"
#include "combat/HeroTeamAtt.h"
#include "data/EnemyBuffData.h"
#include "data/EnemyData.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "projectiles/Explosive_LiquidAcid.h"
#include "projectiles/Harpoon.h"

namespace {

const char* const kHarpoonPath = "WeaponPrefab/Projectile/Harpoon";

class HarpoonTest : public weapontest::WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        WeaponData g;
        g.m_ID = 33;
        g.m_AmmoType = 1;
        g.m_RateOfFire = 60;
        g.m_MagzineCapacity = 4;
        g.m_Ammo = 40;
        g.m_ReloadTime = 1;
        g.m_DamageLight = 100;
        g.m_DamageObstacle = 100;
        g.m_Ptr_Rate = 100;  // every target pierced
        g.m_Ptr_MaxNum = 99;
        g.m_Ptr_DamageRate = 100;  // a pierced target takes the full amount
        g.m_ChargeStep1_Bullet = kHarpoonPath;
        g.m_ShootSfx = g.m_FlySfx = "null";
        row = &Row(g);
        set = &DeckSlot(0, *row, 4, 40);
        BaseAtt team;
        team.Attack = 50;
        HeroTeamAtt::TotalHeroAtt = team;
    }
    void TearDown() override {
        HeroTeamAtt::TotalHeroAtt.reset();
        WeaponFixture::TearDown();
    }

    // A damageable thing of 250 hit points with a 1 x 2 x 1 body tagged `tag` at depth z.
    EnemyController* Thing(float z, const char* tag = "Enemy") {
        engine::Object* o = world->CreateObject(tag);
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 250;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        engine::Object* c = world->CreateObject("Body", o);
        c->setTag(tag);
        c->transform()->setLocalPosition({0, 1, 0});
        c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        return e;
    }
    engine::Object* Wall(float z) {
        engine::Object* c = world->CreateObject("Wall");
        c->setTag("Obstacle");
        c->transform()->setPosition({0, 1, z});
        c->AddComponent<engine::BoxCollider>()->size = {4, 4, 1};
        return c;
    }
    // A hero harpoon at 50 units a second from (0, 1, 0.5) along +z, with a life of 3 s.
    Harpoon* Fire() {
        engine::Object* o = ObjectPool::LoadFromResources(kHarpoonPath, true);
        auto* h = o->GetComponent<Harpoon>();
        o->transform()->setPosition({0, 1, 0.5f});
        o->transform()->setRotation(glm::quat(1, 0, 0, 0));
        h->ResetProjectile();
        h->initialSpeed = 50;
        h->bulletLifeTime = 3;
        h->WeaponAttInfoNow = AttClass::weaponAttInfos[0];
        h->ownerType = OwnerType::Hero;
        h->ProjectileInitialize(*set, 100, 0, 0);
        return h;
    }
    void Steps(double seconds) {
        const int n = int(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    // Frames until `done` holds, at most `seconds`; the time it took.
    template <class F>
    double Until(F done, double seconds) {
        double t = 0;
        while (!done() && t < seconds) {
            world->Step(kFrame);
            t += kFrame;
        }
        return t;
    }

    const WeaponData* row = nullptr;
    WeaponAttInfo* set = nullptr;
};

// Unlimited piercing: both enemies before the destructible obstacle at 12.3 are struck, even one that
// would dodge every bullet; the obstacle is struck and damaged; the enemy behind it is not. The
// harpoon stops in it, starts its hit animation on the stopping step, shows for 1 s and fades.
TEST_F(HarpoonTest, PiercesEveryEnemyAndStopsInTheFirstObstacle) {
    EnemyData dodger;
    dodger.m_MissRate = 100;
    EnemyController* first = Thing(4.2f);
    EnemyController* second = Thing(8);
    second->EnemyTableData = &dodger;
    second->TableEnemyID = 1;
    EnemyController* obstacle = Thing(12.3f, "Obstacle");
    EnemyController* behind = Thing(16);
    Harpoon* h = Fire();
    auto* animator = h->gameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const double stopped = Until([&] { return !h->isMoving; }, 1);
    ASSERT_FALSE(h->isMoving);
    EXPECT_TRUE(animator->GetBool("isHitting") || h->isHitting);
    world->Step(kFrame);
    EXPECT_TRUE(animator->GetBool("isHitting"));
    EXPECT_EQ(first->Hp, 200);
    EXPECT_EQ(second->Hp, 200);
    EXPECT_LT(obstacle->Hp, 250);
    EXPECT_EQ(behind->Hp, 250);
    EXPECT_TRUE(h->isHitObstacle);
    EXPECT_EQ(h->obstacleObj.Get(),
              obstacle->gameObject()->GetComponentInChildren<engine::BoxCollider>()->gameObject());
    EXPECT_NEAR(h->transform()->position().z, 11.8f, 1.0f);
    EXPECT_EQ(h->transform()->parent(), nullptr);
    EXPECT_GT(stopped, 0.2);
    Steps(0.9);
    EXPECT_TRUE(h->isBulletDisplay);
    const double gone = Until([&] { return h->isHide; }, 1);
    EXPECT_TRUE(h->isHide);
    EXPECT_NEAR(gone, 0.1 + 0.3, 0.08);  // the rest of the second, then the fade
}

// The obstacle it is stuck in is destroyed, or dies: the harpoon fades at once instead of waiting.
TEST_F(HarpoonTest, FadesAtOnceWhenItsObstacleGoes) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "dead");
        EnemyController* obstacle = Thing(6.8f, "Obstacle");
        Harpoon* h = Fire();
        Until([&] { return !h->isMoving; }, 1);
        ASSERT_FALSE(h->isMoving);
        Steps(0.1);
        ASSERT_TRUE(h->isBulletDisplay);
        if (destroy)
            world->DestroyImmediate(obstacle->gameObject());
        else
            obstacle->Hp = 0;
        world->Step(kFrame);
        EXPECT_FALSE(h->isBulletDisplay);
        const double gone = Until([&] { return h->isHide; }, 1);
        EXPECT_TRUE(h->isHide);
        EXPECT_LT(gone, 0.4);
        if (!destroy) world->DestroyImmediate(obstacle->gameObject());
    }
}

// Indestructible walls too: everything behind the first one is dropped.
TEST_F(HarpoonTest, StopsAtAWallAndSparesWhatIsBehind) {
    Wall(6.8f);
    EnemyController* behind = Thing(9);
    Harpoon* h = Fire();
    Until([&] { return !h->isMoving; }, 1);
    ASSERT_FALSE(h->isMoving);
    EXPECT_TRUE(h->isHitObstacle);
    Steps(0.5);
    EXPECT_EQ(behind->Hp, 250);
}

// With no obstacle it flies on and stops where it leaves the field, still shown (no fade): its life
// time ends it.
TEST_F(HarpoonTest, LeavingTheFieldStopsItWithoutAFade) {
    Harpoon* h = Fire();
    Until([&] { return h->transform()->position().z > 45; }, 2);
    world->Step(kFrame);
    EXPECT_FALSE(h->isMoving);
    EXPECT_TRUE(h->isBulletDisplay);
    EXPECT_FALSE(h->isHide);
    const double gone = Until([&] { return h->isHide; }, 3);
    EXPECT_TRUE(h->isHide);
    EXPECT_GT(gone, 1.5);  // 0.9 s of flight to z 45 of a life of 3 s
}

// A dead enemy on the line stays pending: reaching it hides the model as any bullet's hit does.
TEST_F(HarpoonTest, ADeadEnemyOnTheLineHidesItsModel) {
    EnemyController* dead = Thing(6.8f);
    dead->Hp = 0;
    Harpoon* h = Fire();
    Until([&] { return !h->isBulletDisplay; }, 0.5);
    EXPECT_FALSE(h->isBulletDisplay);
    EXPECT_FALSE(h->bullet->activeSelf());
}

// Behind the first obstacle entry goes everything, an entry at the same distance after it too.
TEST_F(HarpoonTest, TheFirstObstacleEntryCutsTheList) {
    Harpoon* h = Fire();
    engine::Collider* a = Thing(3)->gameObject()->GetComponentInChildren<engine::BoxCollider>();
    engine::Collider* b = Thing(20)->gameObject()->GetComponentInChildren<engine::BoxCollider>();
    engine::Collider* wall = Wall(30)->GetComponent<engine::BoxCollider>();
    h->hitsValid = {
        {{0, 1, 2}, {}, 2, a}, {{0, 1, 5}, {}, 5, wall}, {{0, 1, 5}, {}, 5, b}, {{0, 1, 7}, {}, 7, b}};
    h->StopWhenHitObstacle(4);
    ASSERT_EQ(h->hitsValid.size(), 2u);
    EXPECT_EQ(h->hitsValid[1].collider.Get(), wall);
    EXPECT_FLOAT_EQ(h->distanceToStop, 5);
    EXPECT_TRUE(h->isOver);
    EXPECT_TRUE(h->isHitObstacle);
    EXPECT_EQ(h->obstacleObj.Get(), wall->gameObject());
}

// Hits on obstacles and hits without a target show the obstacle effect, others the shot's own.
TEST_F(HarpoonTest, ObstaclesAndNothingShowTheObstacleEffect) {
    Harpoon* h = Fire();
    h->hitEffectPath = "Own";
    engine::Object* wall = Wall(30);
    EXPECT_EQ(h->GetHitEffectPath(nullptr), "WeaponPrefab/HitEffect/Arrow_Impact");
    EXPECT_EQ(h->GetHitEffectPath(wall), "WeaponPrefab/HitEffect/Arrow_Impact");
    EXPECT_EQ(h->GetHitEffectPath(
                  Thing(20)->gameObject()->GetComponentInChildren<engine::BoxCollider>()->gameObject()),
              "Own");
}

// The acid burst: an enemy carrying a buff of group 1001 (here the poison, 100101) when the harpoon
// strikes it, and a draw below the row's SpecValue1, set off an acid charge armed on the struck
// body at the hit point: no flight, no fuze, blast radius 4, no gravity, the damage rate raised by
// SpecValue2 (30: 100 x 130 / 100), with the small-bomb sound. Without the buff, without the
// chance, or when the hit kills the enemy, nothing bursts.
TEST_F(HarpoonTest, TheAcidBurstNeedsTheMarkTheChanceAndALiveEnemy) {
    EnemyBuffData poison;
    poison.m_ID = 100101;
    struct Case {
        const char* what;
        bool marked;
        double chance;
        double hp;
        bool bursts;
    };
    for (Case c :
         {Case{"marked, sure chance", true, 100, 250, true}, Case{"unmarked", false, 100, 250, false},
          Case{"no chance", true, 0, 250, false}, Case{"killed by the hit", true, 100, 50, false}}) {
        SCOPED_TRACE(c.what);
        set->WeaponAttDictionary[WeaponAtt::SpecValue1] = c.chance;
        set->WeaponAttDictionary[WeaponAtt::SpecValue2] = 30;
        GlobalTestAccess::ClearSoundRequests();
        EnemyController* e = Thing(6.8f);
        e->Hp = c.hp;
        if (c.marked) {
            auto b = std::make_unique<EnemyBuff>();
            b->TableBuffID = poison.m_ID;
            b->enemyBuffData = &poison;
            b->LifeTime = b->LifeTimeMax = EnemyBuff::PermanentLifeTime;
            b->Overlapping = 1;
            b->OwnerController = e;
            e->Buffs.push_back(std::move(b));
        }
        Harpoon* h = Fire();
        Until([&] { return e->Hp < c.hp; }, 0.5);
        ASSERT_LT(e->Hp, c.hp);
        std::vector<Explosive_LiquidAcid*> acid = world->FindObjectsOfType<Explosive_LiquidAcid>();
        ASSERT_EQ(acid.size(), c.bursts ? 1u : 0u);
        bool sound = false;
        for (const auto& r : GlobalTestAccess::SoundRequests()) sound = sound || r.name == "Impact_SmallBomb";
        EXPECT_EQ(sound, c.bursts);
        if (c.bursts) {
            Explosive_LiquidAcid* a = acid[0];
            EXPECT_NEAR(a->transform()->position().z, 6.3f, 1e-4);  // the body's front face
            EXPECT_FLOAT_EQ(a->radiusOfBlast, 4);
            EXPECT_FLOAT_EQ(a->straightFlightDistance, 0);
            EXPECT_EQ(a->initialVelocity, glm::vec3(0));
            EXPECT_TRUE(a->isFuzeActive);
            EXPECT_EQ(a->colObj.Get(),
                      e->gameObject()->GetComponentInChildren<engine::BoxCollider>()->gameObject());
            EXPECT_EQ(a->ownerType, OwnerType::Hero);
            EXPECT_DOUBLE_EQ(a->projectileAttInfo.WeaponDamageRate, 130);
            if (auto* body = a->gameObject()->GetComponent<engine::Rigidbody>()) {
                EXPECT_FALSE(body->useGravity);
            }
            a->HideProjectile();
        }
        h->HideProjectile();
        world->DestroyImmediate(e->gameObject());
    }
}

}  // namespace
