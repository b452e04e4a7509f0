#include <gtest/gtest.h>

#include <vector>

#include "../weapons/WeaponTestSupport.h"
#include "combat/BaseAtt.h"
#include "combat/HeroTeamAtt.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace {

// The hero's rifle from the shipped templates against a wave of three enemies in its lane: real
// bullets fly, hit through the damage formula and kill.
class GunBattle : public weapontest::WeaponFixture {
protected:
    void TearDown() override {
        HeroTeamAtt::TotalHeroAtt.reset();
        WeaponFixture::TearDown();
    }
    EnemyController* Enemy(float z) {
        engine::Object* o = world->CreateObject("Enemy");
        o->transform()->setPosition({0, 0, z});
        auto* e = o->AddComponent<EnemyController>();
        e->Hp = e->Hp_Max = 250;
        engine::Object* aim = world->CreateObject("Aim", o);
        aim->transform()->setLocalPosition({0, 1, 0});
        e->AimPoint = aim;
        e->AimPointPosition = {0, 1, z};
        engine::Object* c = world->CreateObject("Body", o);
        c->setTag("Enemy");
        c->transform()->setLocalPosition({0, 1, 0});
        c->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
        return e;
    }
    // A rifle of 30 rounds at 600 a minute, 100 light damage a hit, without sounds.
    static WeaponData Rifle(int id) {
        WeaponData g;
        g.m_ID = id;
        g.m_AmmoType = 1;
        g.m_RateOfFire = 600;
        g.m_MagzineCapacity = 30;
        g.m_Ammo = 90;
        g.m_ReloadTime = 1;
        g.m_DamageLight = 100;
        g.m_ShootSfx = g.m_FlySfx = "null";
        return g;
    }
};

TEST_F(GunBattle, TheHerosRifleKillsAWave) {
    WeaponData g = Rifle(50);
    const WeaponData& row = Row(g);
    DeckSlot(0, row, 30, 90);
    BaseAtt team;
    team.Attack = 50;  // five hits a kill
    HeroTeamAtt::TotalHeroAtt = team;
    WeaponController* w = MakeWeapon();
    w->WeaponInitialize(&row, 0);
    std::vector<EnemyController*> wave{Enemy(12), Enemy(18), Enemy(24)};
    for (int second = 0; second < 6; ++second) {
        for (EnemyController* e : wave)
            if (!e->IsDead()) {
                w->SetEnemyTarget(e);
                break;
            }
        Hold(2, 1);
    }
    for (EnemyController* e : wave) EXPECT_TRUE(e->IsDead());
}

// A volley of three in flight when its weapon goes: destroyed, bound again (a new private set) or,
// for the hero, its deck set rebuilt. Each shot still reads the set it was fired with, and lands:
// 40 attack x 100 % light damage = 40 a hit, so 250 - 3 x 40 = 130. The bullets fly at 50 units a
// second, so the one fired first is still short of the enemy at 30 when the third leaves.
enum class Gone { Destroyed, Rebound, DeckRebuilt };

class ShotsOutliveTheirWeapon : public GunBattle, public ::testing::WithParamInterface<Gone> {};

TEST_P(ShotsOutliveTheirWeapon, AndLandTheirDamage) {
    const Gone gone = GetParam();
    WeaponData g = Rifle(60);
    g.m_HitNoAmorSfx = "Hit_60";  // read from the shot's set at every hit
    const WeaponData& row = Row(g);
    BaseAtt team;
    team.Attack = 40;
    team.AutoAttack = 32;  // the automatic weapons add a base of 8
    HeroTeamAtt::TotalHeroAtt = team;
    const bool hero = gone == Gone::DeckRebuilt;
    if (hero) DeckSlot(0, row, 30, 90);
    WeaponController* w = MakeWeapon();
    w->WeaponOwnerType = hero ? WeaponController::OwnerType::Hero : WeaponController::OwnerType::AutoWeapon;
    w->WeaponInitialize(&row, hero ? 0 : -1);
    if (!hero) w->PrivateAttInfo()->AmmoNow = 30;
    w->initialSpeed = 50;
    w->scatteringAngleAdd = 0;
    EnemyController* e = Enemy(30);
    w->SetEnemyTarget(e);
    owner->releaseAfterPress = true;
    Hold(1, 0.25);  // one burst: shots at 0, 0.1 and 0.2 s
    ASSERT_EQ(ShotTimes().size(), 3u);
    ASSERT_EQ(e->Hp, 250);

    switch (gone) {
        case Gone::Destroyed:
            world->DestroyImmediate(w->gameObject());
            break;
        case Gone::Rebound:
            w->WeaponInitialize(&row, -1);
            break;
        case Gone::DeckRebuilt:
            AttClass::weaponAttInfos[0] = std::make_shared<WeaponAttInfo>();
            AttClass::weaponAttInfos[0]->Init(&row, 1, false);
            w->WeaponInitialize(&row, 0);  // the hero binds the new set
            break;
    }
    GlobalTestAccess::ClearSoundRequests();
    for (int i = 0; i < 64; ++i) world->Step(kFrame);
    EXPECT_EQ(e->Hp, 130);
    int hits = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests()) hits += r.name == "Hit_60";
    EXPECT_EQ(hits, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, ShotsOutliveTheirWeapon,
                         ::testing::Values(Gone::Destroyed, Gone::Rebound, Gone::DeckRebuilt),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Gone::Destroyed:
                                     return std::string("Destroyed");
                                 case Gone::Rebound:
                                     return std::string("Rebound");
                                 default:
                                     return std::string("DeckRebuilt");
                             }
                         });

}  // namespace
