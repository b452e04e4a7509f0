// The bodies without ragdoll and the battle drones on the shipped templates: no hurt during the
// stage change, the short fade, the wreck thrown up and away, the force fields, the bomb drone's
// timing and the healing drone's target choice, heal ticks and beam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "DroneTestSupport.h"
#include "enemies/BattleDroneController.h"
#include "enemies/BattleDroneNormalEffect.h"
#include "enemies/EnemyAImanager_BattleDrone_Bomb.h"
#include "enemies/EnemyAImanager_BattleDrone_Heal.h"
#include "enemies/EnemyMaterialManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "projectiles/EnemyBomb.h"
#include "ui/ATShieldEffect.h"

namespace {

using battletest::Spawn;
using dronetest::DroneFixture;
using DT = WeaponController::DamageType;
using State = EnemyAImanager::AIState;

class BattleDrones : public DroneFixture {
protected:
    // The shipped battle drone of behaviour `ai`, standing at its attack row (row 6 and nearer)
    // and never attacking during a case.
    EnemyData& BattleRow(int id, const std::string& body, const std::string& ai) {
        EnemyData& row = DroneRow(id, body, ai, "Move_Walk", 6);
        row.m_AttackTime = 100;
        return row;
    }
    EnemyAImanager_BattleDrone_Heal* Healer(EnemyController* e) {
        return Ai<EnemyAImanager_BattleDrone_Heal>(e);
    }
};

// During the stage-change animation a hit answers 0 and changes nothing, with no text and no
// flash; the same hit afterwards hurts.
TEST_F(BattleDrones, BodiesWithoutRagdollAndDronesTakeNothingDuringTheStageChange) {
    struct Case {
        const char* body;
        const char* ai;
        const char* move;
    };
    const Case cases[] = {{"Drone_Scout", "AI_DroneIdle", "Move_Drone"},
                          {"BattleDrone", "AI_BattleDrone", "Move_Walk"},
                          {"Dummy", "AI_Dummy", "Move_Stand"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        DroneRow(1211, c.body, c.ai, c.move, 6);
        EnemyController* e = Spawn(1211, 1, 2, 4);
        Run(1);  // fully faded in
        UIManagerTestAccess::Shown(ui).clear();
        battle->NextStageAnimationFlag = true;
        EXPECT_EQ(e->GetDamage(30, DT::Strike, 0), 0);
        EXPECT_EQ(e->GetDamage(1e9, DT::Explosion, 1), 0);
        EXPECT_DOUBLE_EQ(e->Hp, 100);
        EXPECT_TRUE(UIManagerTestAccess::Shown(ui).empty());
        EXPECT_EQ(e->enemyMaterialManager->BeAttackTime, 0);
        battle->NextStageAnimationFlag = false;
        EXPECT_EQ(e->GetDamage(30, DT::Strike, 0), 1);
        EXPECT_DOUBLE_EQ(e->Hp, 70);
        EXPECT_EQ(UIManagerTestAccess::Shown(ui).size(), 1u);
        EXPECT_GT(e->enemyMaterialManager->BeAttackTime, 0);
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
}

// A lit body without ragdoll waits 0.1 s, stays 0.5 s, fades 0.5 s and is gone.
TEST_F(BattleDrones, ABodyWithoutRagdollFadesInOneSecondAfterATenthOfASecond) {
    DroneRow(1231, "Dummy", "AI_Dummy", "Move_Stand", 0).m_Species = 0;
    EnemyController* e = Spawn(1231, 1, 2, 8);
    Run(1);
    e->MakeEnemyDie();
    EXPECT_EQ(Count(1231), 0);
    engine::Handle<EnemyController> body(e);
    Run(1.05);
    ASSERT_TRUE(body);
    EXPECT_EQ(e->enemyMaterialManager->m_curState, EnemyMaterialManager::Material_State::ToonLitAlpha);
    EXPECT_FLOAT_EQ(e->enemyMaterialManager->FadeOutSpeed, 2);
    Run(0.1);
    EXPECT_FALSE(body);
}

// The wreck is thrown with an impulse of x in [-3, 3], y and z in [1, 5], and spun about its
// vertical axis; the drone plays its death animation rather than going limp.
TEST_F(BattleDrones, TheWreckIsThrownUpAndAwayAndSpins) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        BattleRow(1211, "BattleDrone", "AI_BattleDrone");
        EnemyController* e = Spawn(1211, 1, 2, 4);
        auto* drone = dynamic_cast<BattleDroneController*>(e);
        ASSERT_NE(drone, nullptr);
        engine::Rigidbody* body = drone->DronRigidbody.Get();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
        world->Step(1.0 / 45);
        e->MakeEnemyDie();
        EXPECT_FALSE(body->isKinematic);
        const glm::vec3 impulse = body->velocity() * body->mass;
        EXPECT_GE(impulse.x, -3.0f - 1e-4f);
        EXPECT_LE(impulse.x, 3.0f + 1e-4f);
        EXPECT_GE(impulse.y, 1.0f - 1e-4f);
        EXPECT_LE(impulse.y, 5.0f + 1e-4f);
        EXPECT_GE(impulse.z, 1.0f - 1e-4f);
        EXPECT_LE(impulse.z, 5.0f + 1e-4f);
        EXPECT_GT(body->angularVelocity().y, 0);
        EXPECT_NEAR(body->angularVelocity().x, 0, 1e-5f);
        EXPECT_NEAR(body->angularVelocity().z, 0, 1e-5f);
        EXPECT_TRUE(e->enemyAImanager->_animator()->GetBool("DieFlag"));
        EXPECT_TRUE(e->enemyAImanager->_animator()->enabled());
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
}

// Switching a model off stops every emitter of its effects that was emitting and tells that
// emitter's animator "Hide"; emitters already off and objects outside the list are left alone.
TEST_F(BattleDrones, AModelSwitchedOffStopsItsEffects) {
    engine::Object* model = world->CreateObject("Model");
    engine::Object* flame = world->CreateObject("Flame", model);
    engine::Object* spark = world->CreateObject("Spark", flame);
    engine::Object* smoke = world->CreateObject("Smoke", model);
    engine::Object* other = world->CreateObject("Other", model);
    auto* flameFx = flame->AddComponent<engine::ParticleEmitter>();
    auto* sparkFx = spark->AddComponent<engine::ParticleEmitter>();
    auto* smokeFx = smoke->AddComponent<engine::ParticleEmitter>();
    auto* otherFx = other->AddComponent<engine::ParticleEmitter>();
    auto* sparkAnim = spark->AddComponent<engine::Animator>();
    auto* smokeAnim = smoke->AddComponent<engine::Animator>();
    smokeFx->emitting = false;
    auto* effect = model->AddComponent<BattleDroneNormalEffect>();
    effect->Effects = {engine::Handle<engine::Object>(flame), engine::Handle<engine::Object>(smoke)};
    world->Step(1.0 / 45);
    model->SetActive(false);
    EXPECT_FALSE(flameFx->emitting);
    EXPECT_FALSE(sparkFx->emitting);
    EXPECT_TRUE(otherFx->emitting);
    EXPECT_TRUE(sparkAnim->GetBool("Hide"));
    EXPECT_FALSE(smokeAnim->GetBool("Hide"));  // it was not emitting
}

// Each of the three force-field kinds has the row's count of hits, at least one, and each hit
// takes one whatever its size.
TEST_F(BattleDrones, ForceFieldKindsDieOnTheirCountOfHits) {
    struct Case {
        const char* body;
        const char* ai;
        float value1;
        int hits;
    };
    const Case cases[] = {
        {"BattleDrone", "AI_BattleDrone_ATZone", 3, 3},
        {"BattleDrone_Bomb", "AI_BattleDrone_Bomb_ATZone", 3, 3},
        {"BattleDrone_Heal", "AI_BattleDrone_Heal_ATZone", 3, 3},
        {"BattleDrone", "AI_BattleDrone_ATZone", 0.4f, 1},
        {"BattleDrone_Heal", "AI_BattleDrone_Heal_ATZone", 2.9f, 2},
    };
    GuideTipsManagerTestAccess::ForceFieldTipsRequests() = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ai) + " " + std::to_string(c.value1));
        BattleRow(1212, c.body, c.ai).m_Value1 = c.value1;
        EnemyController* e = Spawn(1212, 1, 2, 4);
        EXPECT_TRUE(e->enemyAImanager->GetHasATField());
        EXPECT_DOUBLE_EQ(e->Hp_Max, c.hits);
        for (int i = 1; i <= c.hits; ++i)
            EXPECT_EQ(e->GetDamage(i % 2 ? 1e9 : 0.1, DT::Strike, 0), i == c.hits ? 2 : 1) << "hit " << i;
        EXPECT_TRUE(e->IsDead());
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
    EXPECT_EQ(GuideTipsManagerTestAccess::ForceFieldTipsRequests(), 5);
}

// The shield of each force-field kind sparks while its drone lives and stops emitting at its
// death; the sparks already out live their time.
TEST_F(BattleDrones, ForceFieldKindsStopTheirShieldWhenTheyDie) {
    const char* const kinds[][2] = {{"BattleDrone", "AI_BattleDrone_ATZone"},
                                    {"BattleDrone_Bomb", "AI_BattleDrone_Bomb_ATZone"},
                                    {"BattleDrone_Heal", "AI_BattleDrone_Heal_ATZone"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k[1]);
        BattleRow(1212, k[0], k[1]).m_Value1 = 1;
        EnemyController* e = Spawn(1212, 1, 2, 4);
        auto* shield = e->gameObject()->GetComponentInChildren<ATShieldEffect>();
        ASSERT_NE(shield, nullptr);
        auto* sparks = shield->gameObject()->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(sparks, nullptr);
        Run(0.3);
        EXPECT_TRUE(sparks->emitting);
        ASSERT_GT(sparks->particleCount(), 0);
        EXPECT_EQ(e->GetDamage(1, DT::Strike, 0), 2);
        EXPECT_FALSE(sparks->emitting);
        world->Step(1.0 / 45);
        EXPECT_GT(sparks->particleCount(), 0);
        world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
}

// With AttackTimeMax 2 a bomb drone idling from its spawn blows up 3 s after it (1 s of grace, then
// 2 s of idle time); shot down at 1 s it blows up at once. The stage change holds its timer.
TEST_F(BattleDrones, BombDroneBlowsUpAfterGraceAndIdleTimeOrWhenShotDown) {
    struct Case {
        const char* name;
        double killAt;  // < 0: never shot
        bool fading;
        double blastAfter;  // < 0: no blast within 5 s
    };
    const Case cases[] = {{"Idles", -1, false, 3}, {"ShotDown", 1, false, 1}, {"StageChange", -1, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleRow(1213, "BattleDrone_Bomb", "AI_BattleDrone_Bomb");
        EnemyController* e = Spawn(1213, 1, 2, 3);
        auto* ai = Ai<EnemyAImanager_BattleDrone_Bomb>(e);
        ASSERT_NE(ai, nullptr);
        ai->AttackTimeMax = 2;
        engine::Handle<EnemyBomb> bomb(e->gameObject()->GetComponentInChildren<EnemyBomb>(true));
        ASSERT_TRUE(bomb);
        battle->NextStageAnimationFlag = c.fading;
        engine::Handle<EnemyController> drone(e);
        double t = 0;
        const double step = 1.0 / 45;
        double blastAt = -1;
        OwnerType owner = OwnerType::None;
        while (t < 5) {
            if (c.killAt >= 0 && t >= c.killAt && drone && !drone->IsDead()) {
                EXPECT_EQ(drone->GetDamage(1e9, DT::Strike, 0), 2);
            }
            if (blastAt < 0 && bomb && bomb->isDetonated) {
                blastAt = t;
                owner = bomb->ownerType;
            }
            world->Step(step);
            t += step;
        }
        if (c.blastAfter < 0) {
            EXPECT_LT(blastAt, 0);
            ASSERT_TRUE(drone);
            EXPECT_FALSE(drone->IsDead());
        } else {
            EXPECT_NEAR(blastAt, c.blastAfter, 0.1);
            EXPECT_EQ(owner, OwnerType::Enemy);
        }
        battle->NextStageAnimationFlag = false;
        if (drone) world->Destroy(drone->gameObject());
        world->Step(step);
    }
}

// m_Value2 = 2 and m_Value3 = 10: a species-3 enemy at 50 % is found after 2 s at the attack row,
// then healed by 10 % of its maximum every 2 s; at 99 % or more it is let go and the beam goes off.
TEST_F(BattleDrones, HealerFindsEveryTwoSecondsAndHealsTenPercentPerTick) {
    EnemyData& h = BattleRow(1215, "BattleDrone_Heal", "AI_BattleDrone_Heal");
    h.m_Value2 = 2;
    h.m_Value3 = 10;
    EnemyData& t = BattleRow(1211, "BattleDrone", "AI_BattleDrone");
    t.m_AttackRange = 19;
    EnemyController* healer = Spawn(1215, 1, 2, 4);
    EnemyController* target = Spawn(1211, 1, 3, 10);
    target->Hp = 50;
    auto* ai = Healer(healer);
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(ai->HealWeaponObj);
    ASSERT_TRUE(ai->HealPoint);
    EXPECT_FLOAT_EQ(ai->HealTimerMax, 2);

    Run(1.9);
    EXPECT_FALSE(ai->HealTarget);
    Run(0.2);
    EXPECT_EQ(ai->HealTarget.Get(), target);
    EXPECT_DOUBLE_EQ(target->Hp, 50);
    Run(1.8);  // 3.9 s: turned to the target, beam on
    EXPECT_DOUBLE_EQ(target->Hp, 50);
    EXPECT_TRUE(ai->HealStartEffect->activeSelf());
    EXPECT_TRUE(ai->HealBeamEffect->activeSelf());
    EXPECT_TRUE(ai->HealEndEffect->activeSelf());
    engine::LineRenderer* line = ai->HealBeamEffect->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_LT(glm::distance(line->positions[0], ai->HealPoint->transform()->position()), 1e-4f);
    EXPECT_LT(glm::distance(line->positions[1], target->AimPointWorldPosition()), 1e-4f);
    EXPECT_EQ(ai->NowState, State::Idle);  // healing, not attacking
    Run(0.2);
    EXPECT_DOUBLE_EQ(target->Hp, 60);
    Run(2);
    EXPECT_DOUBLE_EQ(target->Hp, 70);

    target->Hp = 95;  // the next tick fills it, and then it is let go
    Run(2.2);
    EXPECT_DOUBLE_EQ(target->Hp, 100);
    EXPECT_FALSE(ai->HealTarget);
    EXPECT_FALSE(ai->HealStartEffect->activeSelf());
    EXPECT_FALSE(ai->HealBeamEffect->activeSelf());
    EXPECT_FALSE(ai->Healing);
}

// Candidates in list order: species 3, z at most 33, not the healer, alive, at most 90 %. The
// first boss among them wins over earlier ones; otherwise the first.
TEST_F(BattleDrones, HealerChoosesTheFirstBossElseTheFirstCandidate) {
    BattleRow(1215, "BattleDrone_Heal", "AI_BattleDrone_Heal").m_Value2 = 2;
    BattleRow(1211, "BattleDrone", "AI_BattleDrone").m_AttackRange = 19;
    EnemyData& boss = BattleRow(1217, "BattleDrone", "AI_BattleDrone");
    boss.m_AttackRange = 19;
    boss.m_IsBoss = true;
    BattleRow(1218, "BattleDrone", "AI_BattleDrone").m_Species = 2;
    struct Candidate {
        int id;
        int row;
        double hp;
    };
    struct Case {
        const char* name;
        std::vector<Candidate> candidates;
        int chosen;  // index, -1: none
        bool healerHurt;
        bool fading;
    };
    const Case cases[] = {
        {"BossBeforeEarlierMoreHurt", {{1211, 8, 40}, {1217, 9, 80}}, 1, false, false},
        {"FirstWithoutBoss", {{1211, 8, 70}, {1211, 9, 30}}, 0, false, false},
        {"At91Never", {{1211, 8, 91}, {1217, 9, 90.5}}, -1, false, false},
        {"At90Taken", {{1211, 8, 90}}, 0, false, false},
        {"BeyondZ33Never", {{1217, 15, 10}, {1211, 14, 80}}, 1, false, false},
        {"OtherSpeciesNever", {{1218, 8, 10}}, -1, false, false},
        {"NotItself", {}, -1, true, false},
        {"NoneDuringStageChange", {{1211, 8, 10}}, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyController* healer = Spawn(1215, 1, 2, 4);
        if (c.healerHurt) healer->Hp = 10;
        std::vector<EnemyController*> made;
        for (const Candidate& k : c.candidates) {
            made.push_back(Spawn(k.id, 1, 3, k.row));
            made.back()->Hp = k.hp;
        }
        battle->NextStageAnimationFlag = c.fading;
        EnemyController* got = Healer(healer)->CheckEnemyNeedHeal();
        EXPECT_EQ(got, c.chosen < 0 ? nullptr : made[size_t(c.chosen)]);
        EXPECT_TRUE(Healer(healer)->TempEnemyControllers.empty());
        battle->NextStageAnimationFlag = false;
        world->Destroy(healer->gameObject());
        for (EnemyController* e : made) world->Destroy(e->gameObject());
        world->Step(1.0 / 45);
    }
}

// A target that dies is dropped at the next step and not healed; one that is taken away reads as
// none. A healer on a body without a drone body never finds anyone.
TEST_F(BattleDrones, HealerDropsDeadOrGoneTargetsAndNeedsADroneBody) {
    EnemyData& h = BattleRow(1215, "BattleDrone_Heal", "AI_BattleDrone_Heal");
    h.m_Value2 = 2;
    h.m_Value3 = 10;
    BattleRow(1211, "BattleDrone", "AI_BattleDrone").m_AttackRange = 19;
    EnemyController* healer = Spawn(1215, 1, 2, 4);
    auto* ai = Healer(healer);
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "taken away" : "killed");
        EnemyController* target = Spawn(1211, 1, 3, 10);
        target->Hp = 50;
        ASSERT_TRUE(RunUntil(5, [&] { return ai->HealTarget.Get() == target; }));
        if (destroy)
            world->Destroy(target->gameObject());
        else
            target->MakeEnemyDie();
        world->Step(1.0 / 45);
        world->Step(1.0 / 45);
        EXPECT_FALSE(ai->HealTarget);
        EXPECT_FALSE(ai->HealStartEffect->activeSelf());
        if (!destroy) {
            EXPECT_DOUBLE_EQ(target->Hp, 0);
        }
        Run(3);
    }

    Kind(1216, "AI_BattleDrone_Heal").m_Value2 = 1;  // the alien body: no drone body
    EnemyController* plain = Spawn(1216, 1, 1, 4);
    EnemyController* hurt = Spawn(1211, 1, 0, 10);
    hurt->Hp = 50;
    world->Destroy(healer->gameObject());
    auto* lost = Healer(plain);
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->HealWeaponObj);
    Run(4);
    EXPECT_FALSE(lost->HealTarget);
    EXPECT_EQ(lost->CheckEnemyNeedHeal(), nullptr);
    EXPECT_DOUBLE_EQ(hurt->Hp, 50);
}

}  // namespace
