// The tank's behaviour on the shipped armed tank: the turret and gun follow the hero at the
// attack row by smooth turns that snap once close, the engine loops from spawn to the first stop,
// the gun fires along the barrel at each attack, no damage lands during the stage change, and the
// wreck bursts, arms its bomb a second after death and shows its burnt skin 0.1 s later.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AlienTestSupport.h"
#include "SettingLogTestAccess.h"
#include "enemies/EnemyAImanager_Tank.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/MBTController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "projectiles/EnemyBomb.h"

namespace {

using alientest::AlienFixture;
using battletest::Spawn;
using DT = WeaponController::DamageType;
using State = EnemyAImanager::AIState;

class TankBehaviour : public AlienFixture {
protected:
    void SetUp() override {
        AlienFixture::SetUp();
        EnemyData& row = Enemy(1305, 4);
        row.m_Prefab = "EnemyPrefab/Tank_Armed";
        row.m_AIPrefab = "EnemyPrefab/AI/AI_Tank";
        row.m_MovePrefab = "EnemyPrefab/Move/Move_Stand";
        row.m_AttackRange = 7;
        hero = world->CreateObject("Hero");
    }
    // A tank at cell (2, y): at its attack row for y up to 7.
    EnemyAImanager_Tank* Tank(int y = 5) {
        tank = Spawn(1305, 1, 2, y);
        auto* ai = Ai<EnemyAImanager_Tank>(tank);
        if (ai) ai->heroObj = hero;
        return ai;
    }
    static float Yaw(engine::Object* o) {
        return EnemyAImanager_Tank::ProperAngleDegrees(o->transform()->localEulerAngles().y);
    }
    static float Pitch(engine::Object* o) {
        return EnemyAImanager_Tank::ProperAngleDegrees(o->transform()->localEulerAngles().x);
    }
    int Requests(const std::string& operation) const {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.operation == operation && r.name == EnemyAImanager_Tank::EngineSound) ++n;
        return n;
    }

    engine::Object* hero = nullptr;
    EnemyController* tank = nullptr;
};

TEST(TankAngles, ProperAnglesLieInMinus180To180) {
    const std::vector<std::pair<float, float>> cases = {{0, 0},    {180, 180},     {-180, 180}, {190, -170},
                                                        {360, 0},  {540, 180},     {-190, 170}, {725, 5},
                                                        {-360, 0}, {359.5f, -0.5f}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(EnemyAImanager_Tank::ProperAngleDegrees(in), out) << in;
}

TEST_F(TankBehaviour, InitTakesTheBodysTurretAndGunAndStartsTheEngineLoop) {
    GlobalTestAccess::ClearSoundRequests();
    EnemyAImanager_Tank* ai = Tank();
    ASSERT_NE(ai, nullptr);
    auto* body = dynamic_cast<MBTController*>(tank);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(ai->turretObj.Get(), body->turretObj.Get());
    EXPECT_EQ(ai->gunObjTarget.Get(), body->gunObjTarget.Get());
    EXPECT_FLOAT_EQ(ai->rotateSpeed, 60);
    EXPECT_FLOAT_EQ(ai->elevateSpeed, 20);
    ASSERT_EQ(Requests("PlaySFX"), 1);
    for (const auto& r : GlobalTestAccess::SoundRequests())
        if (r.operation == "PlaySFX" && r.name == EnemyAImanager_Tank::EngineSound) {
            EXPECT_TRUE(r.isBattleSfx);
            EXPECT_TRUE(r.loop);
            EXPECT_FLOAT_EQ(r.volume, 1);
        }
    EXPECT_NE(ai->enemyWeaponController.Get(), nullptr);
}

// The tank at (0, 0, 15) facing the road blocks, its turret 0.2 further back; the hero at x = 4 is
// aimed at (4, 0.7, 0), whatever its height and depth: the turret's wanted local yaw is
// -atan(4 / 15.2) = -14.74 degrees. The turn eases in, never faster than 60 degrees a second, and
// ends exactly on the target; a hero on the other side turns it back to +14.74.
TEST_F(TankBehaviour, TheTurretFollowsASidewaysHeroSmoothlyAndSnapsWhenClose) {
    EnemyAImanager_Tank* ai = Tank();
    engine::Object* turret = ai->turretObj.Get();
    engine::Object* gun = ai->gunObj.Get();
    hero->transform()->setPosition({4, 3, 9});
    world->Step(1.0 / 45);
    EXPECT_EQ(ai->aimPos, glm::vec3(4, 0.7f, 0));
    const float wanted = -std::atan(4.0f / 15.2f) * 180 / 3.14159265f;
    EXPECT_NEAR(Yaw(ai->turretObjTarget.Get()), wanted, 0.01);
    float last = Yaw(turret);
    EXPECT_LT(last, 0);
    EXPECT_GT(last, wanted);
    for (int i = 0; i < 30; ++i) {
        world->Step(1.0 / 45);
        const float now = Yaw(turret);
        EXPECT_LE(now, last);                       // always towards the target
        EXPECT_LE(last - now, 60.0f / 45 + 1e-3f);  // never beyond the speed limit
        last = now;
    }
    Run(3);
    EXPECT_EQ(turret->transform()->localRotation(), ai->turretObjTarget->transform()->localRotation());
    EXPECT_NEAR(Yaw(turret), wanted, 0.01);
    // The gun tips down by atan(0.6 / 15.02) to the aim's height, turning in pitch only.
    EXPECT_EQ(gun->transform()->localRotation(), ai->gunObjTarget->transform()->localRotation());
    EXPECT_NEAR(Pitch(gun), 2.29, 0.05);
    EXPECT_NEAR(Yaw(gun), 0, 1e-3);

    hero->transform()->setPosition({-4, 0, 0});
    Run(4);
    EXPECT_NEAR(Yaw(turret), -wanted, 0.01);
}

TEST_F(TankBehaviour, AwayFromItsAttackRowTheTurretStaysStill) {
    EnemyAImanager_Tank* ai = Tank(12);
    hero->transform()->setPosition({4, 0, 0});
    Run(2);
    EXPECT_FLOAT_EQ(Yaw(ai->turretObj.Get()), 0);
    EXPECT_FLOAT_EQ(Pitch(ai->gunObj.Get()), 0);
}

// The engine plays from spawn to the first stop; driving on and stopping again neither starts
// nor stops it.
TEST_F(TankBehaviour, ATankIsSilentFromItsFirstStopOn) {
    GlobalTestAccess::ClearSoundRequests();
    EnemyAImanager_Tank* ai = Tank();
    ai->MoveStart();
    EXPECT_TRUE(ai->_animator()->GetBool("Moving"));
    EXPECT_EQ(Requests("StopSFX"), 0);
    ai->MoveOver();
    EXPECT_FALSE(ai->_animator()->GetBool("Moving"));
    EXPECT_FALSE(ai->_animator()->GetBool("Walking"));
    EXPECT_EQ(Requests("StopSFX"), 1);
    ai->MoveStart();
    ai->MoveOver();
    EXPECT_EQ(Requests("PlaySFX"), 1);
    EXPECT_EQ(Requests("StopSFX"), 1);
}

TEST_F(TankBehaviour, EachAttackFiresTheGunAlongTheBarrelAndEndsOnTheDelay) {
    EnemyAImanager_Tank* ai = Tank();
    EnemyWeaponController* gun = ai->enemyWeaponController.Get();
    gun->SetTarget(barricade->gameObject());
    ai->AttackTimeMax = 0.5f;
    ai->delayedTime = 0.3f;
    Run(0.55);
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_EQ(gun->Target.Get(), nullptr);  // no target: it fires along the gun
    Run(0.35);
    EXPECT_EQ(ai->NowState, State::Idle);
}

TEST_F(TankBehaviour, NoDamageLandsWhileTheStageChangeRuns) {
    Tank();
    const double hp = tank->Hp;
    battle->NextStageAnimationFlag = true;
    EXPECT_EQ(tank->GetDamage(50, DT::Strike, 0), 0);
    EXPECT_DOUBLE_EQ(tank->Hp, hp);
    battle->NextStageAnimationFlag = false;
    EXPECT_EQ(tank->GetDamage(50, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(tank->Hp, hp - 50);
}

// Killed, the tank holds the stage change a second and plays its death; its bomb is armed 1 s
// after death, not at death, when the parts fly off (the gun falls without a push, its collider
// on); the burnt skin comes 0.1 s later.
TEST_F(TankBehaviour, AKilledTankArmsItsBombASecondLaterAndShowsItsBurntSkin) {
    EnemyAImanager_Tank* ai = Tank();
    GlobalTestAccess::ClearSoundRequests();
    auto* bomb = tank->gameObject()->GetComponentInChildren<EnemyBomb>(true);
    ASSERT_NE(bomb, nullptr);
    auto* turretBody = ai->turretObj->GetComponent<engine::Rigidbody>();
    auto* gunBody = ai->gunObj->GetComponent<engine::Rigidbody>();
    auto* gunBox = ai->gunObj->GetComponent<engine::BoxCollider>();
    auto* hull = tank->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(turretBody && gunBody && gunBox && hull);
    EXPECT_FALSE(gunBox->enabled());
    auto* hullRenderer = tank->gameObject()->GetComponentInChildren<engine::MeshRenderer>();
    const auto texture = [&] { return hullRenderer->materials()[0].GetTexture("_MainTex"); };

    tank->MakeEnemyDie();
    EXPECT_FLOAT_EQ(battle->StageMoveAnimationDelayTime, 1);
    EXPECT_TRUE(ai->_animator()->enabled());
    EXPECT_EQ(Requests("StopSFX"), 1);  // killed on the move: the engine stops with it
    EXPECT_FALSE(bomb->isFuzeActive);

    Run(0.95);
    EXPECT_FALSE(bomb->isFuzeActive);
    EXPECT_TRUE(turretBody->isKinematic);
    world->Step(1.0 / 45);
    world->Step(1.0 / 45);
    world->Step(1.0 / 45);
    EXPECT_TRUE(bomb->isFuzeActive || bomb->isDetonated);
    EXPECT_FALSE(ai->_animator()->enabled());
    EXPECT_FALSE(turretBody->isKinematic);
    EXPECT_FALSE(gunBody->isKinematic);
    EXPECT_TRUE(gunBox->enabled());
    EXPECT_TRUE(hull->isKinematic);  // the hull stays as the wreck
    EXPECT_NE(texture(), ai->DestroyTex);

    Run(0.1);
    EXPECT_EQ(texture(), ai->DestroyTex);
}

// The tank behaviour on a body that is no tank: said once, and the enemy plays with its turret
// and gun left alone.
TEST_F(TankBehaviour, WithoutATankBodyTheBehaviourIsSaidOnceAndTurnsNothing) {
    EnemyPartLog::ResetStatics();
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&](bool isError, std::string_view line) {
        if (isError) errors.emplace_back(line);
    });
    Enemy(1306, 4).m_Prefab = "EnemyPrefab/Zombie_Normal";
    (*DataTables::EnemyTable)[1306]->m_AIPrefab = "EnemyPrefab/AI/AI_Tank";
    (*DataTables::EnemyTable)[1306]->m_MovePrefab = "EnemyPrefab/Move/Move_Stand";
    (*DataTables::EnemyTable)[1306]->m_AttackRange = 7;
    EnemyController* a = Spawn(1306, 1, 1, 5);
    Spawn(1306, 1, 3, 5);
    auto* ai = Ai<EnemyAImanager_Tank>(a);
    ASSERT_NE(ai, nullptr);
    ai->heroObj = hero;
    hero->transform()->setPosition({4, 0, 0});
    Run(1);
    EXPECT_FALSE(ai->turretObj);
    a->MakeEnemyDie();
    Run(1.2);
    SettingLogTestAccess::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1306"), std::string::npos);
    EnemyPartLog::ResetStatics();
}

}  // namespace
