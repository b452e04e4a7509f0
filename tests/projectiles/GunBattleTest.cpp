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
};

TEST_F(GunBattle, TheHerosRifleKillsAWave) {
    WeaponData g;
    g.m_ID = 50;
    g.m_AmmoType = 1;
    g.m_RateOfFire = 600;
    g.m_MagzineCapacity = 30;
    g.m_Ammo = 90;
    g.m_ReloadTime = 1;
    g.m_DamageLight = 100;
    g.m_ShootSfx = g.m_FlySfx = "null";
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

}  // namespace
