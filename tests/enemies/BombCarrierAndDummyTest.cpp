// The bomb carrier and the practice dummy on their shipped templates: the carrier arms its bomb
// after its grace and idle time, or when it dies; the dummy pops up and then only stands.
#include <gtest/gtest.h>

#include <string>

#include "DroneTestSupport.h"
#include "enemies/EnemyAImanager_Bomb.h"
#include "enemies/EnemyAImanager_Dummy.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "projectiles/EnemyBomb.h"

namespace {

using battletest::Spawn;
using dronetest::DroneFixture;
using DT = WeaponController::DamageType;
using State = EnemyAImanager::AIState;

class BombCarrierAndDummy : public DroneFixture {
protected:
    EnemyData& Carrier(int attackRange) {
        EnemyData& row = Enemy(1221, 1);
        row.m_Prefab = "EnemyPrefab/Zombie_Bomber";
        row.m_AIPrefab = "EnemyPrefab/AI/AI_Bomb";
        row.m_AttackRange = attackRange;
        return row;
    }
};

// AttackTimeMax 3, idling from its spawn at its attack row: 1 s of grace, 3 s of idle time, then
// one hit point and the fuse armed, 4 s after the spawn.
TEST_F(BombCarrierAndDummy, CarrierArmsItsBombFourSecondsAfterSpawnWithOneHitPointLeft) {
    Carrier(5);
    EnemyController* e = Spawn(1221, 1, 2, 3);
    auto* ai = Ai<EnemyAImanager_Bomb>(e);
    ASSERT_NE(ai, nullptr);
    ai->AttackTimeMax = 3;
    engine::Handle<EnemyBomb> bomb(e->gameObject()->GetComponentInChildren<EnemyBomb>(true));
    ASSERT_TRUE(bomb);
    EXPECT_FALSE(e->enemyAImanager->_animator()->GetInteger("ActionType"));  // no action type written
    Run(3.9);
    EXPECT_EQ(ai->NowState, State::Idle);
    EXPECT_DOUBLE_EQ(e->Hp, 100);
    EXPECT_FALSE(bomb->isFuzeActive);
    Run(0.2);
    EXPECT_TRUE(bomb->isFuzeActive);
    EXPECT_TRUE(e->IsDead() || e->Hp == 1);
    Run(0.3);  // the fuse's own few hundredths of a second
    EXPECT_TRUE(bomb->isDetonated);
}

// Killed while it walks, long before its timer, the carrier arms its bomb as it dies.
TEST_F(BombCarrierAndDummy, CarrierKilledWhileWalkingArmsItsBombAtDeath) {
    Carrier(0);
    EnemyController* e = Spawn(1221, 1, 2, 15);
    auto* ai = Ai<EnemyAImanager_Bomb>(e);
    engine::Handle<EnemyBomb> bomb(e->gameObject()->GetComponentInChildren<EnemyBomb>(true));
    Run(1.5);
    ASSERT_EQ(ai->NowState, State::Move);
    EXPECT_FALSE(bomb->isFuzeActive);
    EXPECT_EQ(e->GetDamage(1e9, DT::Strike, 0), 2);
    EXPECT_TRUE(bomb->isFuzeActive);
    EXPECT_EQ(ai->AttackTime, 0);
    Run(0.3);
    EXPECT_TRUE(bomb->isDetonated);
}

// An attack the carrier is told to make fires "Shoot_t" and ends a second later.
TEST_F(BombCarrierAndDummy, CarrierAttackEndsAfterOneSecond) {
    Carrier(5);
    EnemyController* e = Spawn(1221, 1, 2, 3);
    auto* ai = Ai<EnemyAImanager_Bomb>(e);
    ai->AttackStart();
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_TRUE(ai->_animator()->GetBool("Shoot_t"));
    Run(0.95);
    EXPECT_EQ(ai->NowState, State::Attack);
    Run(0.1);
    EXPECT_EQ(ai->NowState, State::Idle);
}

// A carrier that carries a gun and an armour part: the part (not the hit volume before it) gets
// its share of the owner's 100 hit points at Init, and a told attack fires the gun once.
TEST_F(BombCarrierAndDummy, CarrierArmsItsPartAndFiresItsGunOnAnAttack) {
    Carrier(5);
    EnemyController* e = Spawn(1221, 1, 2, 3);
    auto* ai = Ai<EnemyAImanager_Bomb>(e);
    ASSERT_NE(ai, nullptr);
    EXPECT_FALSE(ai->enemyWeaponController);  // the shipped carrier has neither
    EXPECT_FALSE(ai->equip_Enemy);
    ai->AttackStart();  // and its attack goes on without them
    EXPECT_EQ(ai->NowState, State::Attack);
    Run(1.1);

    engine::Object* volumeObj = world->CreateObject("Volume", e->gameObject());
    auto* volume = volumeObj->AddComponent<Equip_Enemy_GeneralHitCollider>();
    engine::Object* helmetObj = world->CreateObject("Helmet", e->gameObject());
    auto* helmet = helmetObj->AddComponent<Equip_Enemy>();
    helmet->HpPercent = 40;
    engine::Object* gunObj = world->CreateObject("Gun", e->gameObject());
    auto* gun = gunObj->AddComponent<EnemyWeaponController>();
    ai->Init(e, 3);
    EXPECT_EQ(ai->equip_Enemy.Get(), helmet);
    EXPECT_NE(ai->equip_Enemy.Get(), volume);
    EXPECT_DOUBLE_EQ(helmet->Hp_Max, 40);
    EXPECT_DOUBLE_EQ(helmet->Hp, 40);
    EXPECT_EQ(helmet->GetOwner(), e);
    EXPECT_EQ(ai->enemyWeaponController.Get(), gun);
    EXPECT_FALSE(gun->AttackFlag);
    ai->AttackStart();
    EXPECT_TRUE(gun->AttackFlag);
    EXPECT_TRUE(ai->_animator()->GetBool("Shoot_t"));
}

// Spawned at scale 2 the dummy starts at 0, grows to 2.2 in 0.3 s, settles at 2 after another
// 0.1 s and stays; it plays "DummyBorn" once and never moves or attacks.
TEST_F(BombCarrierAndDummy, DummyPopsUpToElevenTenthsAndSettles) {
    EnemyData& row = Enemy(1231, 0);
    row.m_Prefab = "EnemyPrefab/Dummy";
    row.m_AIPrefab = "EnemyPrefab/AI/AI_Dummy";
    row.m_MovePrefab = "EnemyPrefab/Move/Move_Stand";
    row.m_Scale = 2;
    row.m_AttackTime = 0.5f;
    GlobalTestAccess::ClearSoundRequests();
    EnemyController* e = Spawn(1231, 1, 2, 6);
    EXPECT_EQ(e->transform()->localScale(), glm::vec3(0.0f));
    int born = 0;
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name == "DummyBorn") {
            ++born;
            EXPECT_FALSE(r.isBattleSfx);
            EXPECT_FALSE(r.loop);
            EXPECT_FLOAT_EQ(r.volume, 1);
        }
    EXPECT_EQ(born, 1);
    const glm::vec3 at = e->transform()->position();
    struct Check {
        int frames;  // of 0.05 s, in all
        float scale;
    };
    int done = 0;
    for (const Check& c : {Check{3, 1.1f}, Check{6, 2.2f}, Check{7, 2.1f}, Check{8, 2.0f}, Check{40, 2.0f}}) {
        for (; done < c.frames; ++done) world->Step(0.05);
        SCOPED_TRACE(c.frames);
        EXPECT_NEAR(e->transform()->localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(e->transform()->localScale().y, c.scale, 1e-4f);
    }
    EXPECT_EQ(e->transform()->position(), at);
    EXPECT_EQ(e->enemyAImanager->NowState, State::Idle);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, RoadBlockGroup::RoadBlockHpMax);
}

}  // namespace
