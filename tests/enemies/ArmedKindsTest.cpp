// Armour and guns on the shipped bodies: the armour part's own hit points and breaking hit, the
// wearer whose hits all go to the part, the shooter that aims at its lane's road block, the
// weapon-switching shooter's thresholds and the shielded shooter that fires only once its shield
// is gone. Bad templates (no part, no gun) are said once and the enemy plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlienTestSupport.h"
#include "SettingLogTestAccess.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "enemies/EnemyAImanager_Equip.h"
#include "enemies/EnemyAImanager_Weapon.h"
#include "enemies/EnemyAImanager_WeaponChange.h"
#include "enemies/EnemyAImanager_Weapon_Equip.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy.h"
#include "enemies/Equip_Enemy_GeneralHitCollider.h"
#include "enemies/HumanMoveManager.h"
#include "enemies/Weapon_Enemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "profile/PlayerDataSave.h"

namespace {

using alientest::AlienFixture;
using battletest::Spawn;
using DT = WeaponController::DamageType;
using State = EnemyAImanager::AIState;

class Armed : public AlienFixture {
protected:
    void SetUp() override {
        AlienFixture::SetUp();
        EnemyPartLog::ResetStatics();
        SettingLogTestAccess::SetListener([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
        savedWeapons = DataTables::WeaponTable;
        DataTables::WeaponTable.emplace();
        for (auto [id, pose] : {std::pair{901, 1}, {920, 2}, {921, 10}}) {
            auto w = std::make_shared<WeaponData>();
            w->m_ID = id;
            w->m_WeaponPose = pose;
            (*DataTables::WeaponTable)[id] = w;
        }
    }
    void TearDown() override {
        SettingLogTestAccess::SetListener(nullptr);
        AlienFixture::TearDown();
        DataTables::WeaponTable = savedWeapons;
        EnemyPartLog::ResetStatics();
    }
    // A row on the shipped body and behaviour, standing still unless `move` names a mover.
    EnemyData& Armoured(int id, const std::string& body, const std::string& ai, int hpPercent = 100,
                        const std::string& move = "EnemyPrefab/Move/Move_Stand") {
        EnemyData& row = Enemy(id, 1);
        row.m_Prefab = "EnemyPrefab/" + body;
        row.m_AIPrefab = "EnemyPrefab/AI/" + ai;
        row.m_MovePrefab = move;
        row.m_HpPercent = hpPercent;
        return row;
    }
    static Equip_Enemy* Part(EnemyController* e) {
        for (Equip_Enemy* p : e->gameObject()->GetComponentsInChildren<Equip_Enemy>(true)) return p;
        return nullptr;
    }

    std::vector<std::string> errors;

private:
    std::optional<TableOf<WeaponData>> savedWeapons;
};

// --- The armour part itself ---

TEST_F(Armed, APartTakesItsShareOfTheOwnersMaximum) {
    Armoured(1301, "Zombie_Helmet", "AI_Equip", 1000);  // level 1: 100 x 1000 % = 1000
    EnemyController* e = Spawn(1301, 1, 2, 10);
    Equip_Enemy* part = Part(e);
    ASSERT_NE(part, nullptr);
    EXPECT_DOUBLE_EQ(part->Hp_Max, 1000);  // the template's 100 %
    EXPECT_EQ(part->GetOwner(), e);
    part->HpPercent = 30;
    part->SetHp(e);
    EXPECT_DOUBLE_EQ(part->Hp_Max, 300);
    EXPECT_DOUBLE_EQ(part->Hp, 300);
}

// The answers of a part of 50 hit points to a series of hits.
TEST_F(Armed, APartsHitsAnswerHitBreakAndGone) {
    struct Step {
        double damage;
        int answer;
        double hpAfter;
    };
    const std::vector<Step> steps = {
        {0.4, 1, 49},  // below 1 counts as 1
        {0, 1, 49},    // nothing taken, still standing
        {20, 1, 29},   // a plain hit
        {80, 2, 0},    // the breaking hit: the rest is lost
        {10, -1, 0},   // gone
        {0.4, -1, 0},
    };
    Armoured(1301, "Zombie_Helmet", "AI_Equip", 50);
    EnemyController* e = Spawn(1301, 1, 2, 10);
    Equip_Enemy* part = Part(e);
    ASSERT_DOUBLE_EQ(part->Hp, 50);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.damage);
        EXPECT_EQ(part->GetDamage(s.damage, DT::Strike, 0), s.answer);
        EXPECT_DOUBLE_EQ(part->Hp, s.hpAfter);
    }
    EXPECT_DOUBLE_EQ(e->Hp, 50);  // the owner was never touched
}

// The break throws the part off: it leaves the owner where it is, falls as a solid body, the
// owner no longer counts it among its parts and loses its buffs that end with a part; the part
// fades and is gone.
TEST_F(Armed, ABrokenPartFallsOffFadesAndTakesThePartBuffsWithIt) {
    Buff(700001, EnemyBuff::Type::FixDamageRatio, 30, 0, 1).m_RemoveCondition = 0;
    Buff(700002, EnemyBuff::Type::FixDamageRatio, 30, 0, 1).m_RemoveCondition = 1;
    Armoured(1301, "Zombie_Helmet", "AI_Equip", 50);
    EnemyController* e = Spawn(1301, 1, 2, 10);
    e->AddBuff(700001);
    e->AddBuff(700002);
    Equip_Enemy* part = Part(e);
    engine::Handle<Equip_Enemy> held = part;
    const glm::vec3 where = part->transform()->position();
    EXPECT_EQ(e->AllEnemyControllers.size(), 2u);

    EXPECT_EQ(part->GetDamage(60, DT::Strike, 0), 2);
    EXPECT_EQ(part->gameObject()->parent(), nullptr);
    EXPECT_EQ(part->transform()->position(), where);
    auto* rb = part->gameObject()->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(rb->useGravity);
    EXPECT_FALSE(part->gameObject()->GetComponent<engine::Collider>()->isTrigger);
    EXPECT_EQ(e->AllEnemyControllers.size(), 1u);
    EXPECT_EQ(e->BuffExist(700001), 0);
    EXPECT_EQ(e->BuffExist(700002), 1);

    Run(4);
    EXPECT_FALSE(held);  // faded and destroyed
    EXPECT_FALSE(e->IsDead());
}

// A weapon part whose template names no owner only falls and fades when it breaks.
TEST_F(Armed, AWeaponPartWithoutAnOwnerBreaksWithoutReachingForOne) {
    engine::Object* o = world->CreateObject("Rifle");
    o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* w = o->AddComponent<Weapon_Enemy>();
    engine::Handle<Weapon_Enemy> held = w;
    w->Hp_Max = w->Hp = 5;
    EXPECT_EQ(w->GetDamage(0.4, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(w->Hp, 4);
    EXPECT_EQ(w->GetDamage(9, DT::Strike, 0), 2);
    EXPECT_FALSE(o->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(w->GetDamage(1, DT::Strike, 0), -1);
    Run(4);
    EXPECT_FALSE(held);
}

// --- The armoured melee enemy ---

// An enemy with a 50-point part hit for 80 takes nothing, the part breaks and the 30 beyond it are
// lost; the next hit reaches the enemy, and the enemy walks on at its changed gait and speed.
TEST_F(Armed, AnArmouredEnemysBreakingHitIsLostAndTheNextReachesIt) {
    Armoured(1301, "Zombie_Helmet", "AI_Equip", 50, "EnemyPrefab/Move/Move_Walk");
    EnemyController* e = Spawn(1301, 1, 2, 10);
    auto* ai = Ai<EnemyAImanager_Equip>(e);
    ASSERT_NE(ai, nullptr);
    Equip_Enemy* part = Part(e);
    EXPECT_TRUE(e->IsUsingEquip());
    EXPECT_DOUBLE_EQ(ai->GetShieldHp(), 50);
    EXPECT_DOUBLE_EQ(ai->GetShieldMaxHp(), 50);

    EXPECT_EQ(e->GetDamage(20, DT::Strike, 0), 0);
    EXPECT_DOUBLE_EQ(e->Hp, 50);
    EXPECT_DOUBLE_EQ(part->Hp, 30);
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 60);  // the part's health shows while it stands

    EXPECT_EQ(e->GetDamage(80, DT::Strike, 0), 0);
    EXPECT_DOUBLE_EQ(e->Hp, 50);
    EXPECT_TRUE(ai->isHelmetBroken);
    EXPECT_FALSE(e->IsUsingEquip());
    EXPECT_DOUBLE_EQ(ai->GetShieldHp(), 0);
    EXPECT_EQ(ai->_animator()->GetInteger("ActionType"), 2);  // the template's broken gait
    EXPECT_FLOAT_EQ(e->enemyMoveManager->BaseMoveSpeed, 1.4f);

    EXPECT_EQ(e->GetDamage(10, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(e->Hp, 40);
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 80);
}

TEST_F(Armed, ThePartsPiercingReductionAddsToTheOwnersWhileItStands) {
    Armoured(1301, "Zombie_Helmet", "AI_Equip", 50);
    EnemyController* e = Spawn(1301, 1, 2, 10);
    e->PiercingRateReduce = 10;
    Part(e)->PiercingRateReduce = 25;
    EXPECT_FLOAT_EQ(e->GetPiercingRateReduce(), 35);
    e->GetDamage(50, DT::Strike, 0);
    EXPECT_FLOAT_EQ(Ai<EnemyAImanager_Equip>(e)->GetPiercingRateReduce(), 10);
}

TEST_F(Armed, AnArmouredKindOnABodyWithoutAPartIsSaidOnceAndTakesItsHitsItself) {
    Armoured(1301, "Zombie_Normal", "AI_Equip", 50);
    EnemyController* a = Spawn(1301, 1, 1, 10);
    EnemyController* b = Spawn(1301, 1, 3, 10);
    EXPECT_EQ(a->GetDamage(20, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(a->Hp, 30);
    EXPECT_FALSE(b->IsUsingEquip());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("1301"), std::string::npos);
}

// --- The shooter ---

// At its attack row the shooter aims at the road block of its lane and fires once per attack; a
// column outside the lanes keeps the earlier aim. It ends each attack after AttackOverDelay.
TEST_F(Armed, AShooterFiresAtItsLanesRoadBlockAndEndsItsAttackOnTheDelay) {
    barricade->EnemyTargetObjList.clear();
    for (int i = 0; i < 5; ++i) barricade->EnemyTargetObjList.emplace_back(world->CreateObject("Lane"));
    Armoured(1302, "Zombie_Gunner", "AI_Weapon");
    EnemyController* e = Spawn(1302, 1, 3, 0);  // already at its attack row
    auto* ai = Ai<EnemyAImanager_Weapon>(e);
    ASSERT_NE(ai, nullptr);
    EnemyWeaponController* gun = ai->enemyWeaponController.Get();
    ASSERT_NE(gun, nullptr);
    ai->AttackTimeMax = 0.5f;
    ai->AttackOverDelay = 0.4f;

    Run(0.45);
    EXPECT_EQ(ai->NowState, State::Idle);
    Run(0.1);
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_EQ(gun->Target.Get(), barricade->EnemyTargetObjList[3].Get());
    // The attack began on the first frame past 0.5 s and ends 0.4 s later, with the timer from 0.
    Run(0.3);
    EXPECT_EQ(ai->NowState, State::Attack);
    Run(0.1);
    EXPECT_EQ(ai->NowState, State::Idle);
    EXPECT_LT(ai->AttackTime, 0.1f);

    // Outside the lanes the aim stays.
    e->enemyMoveManager->NowPos->x = 7;
    ai->SetTarget();
    EXPECT_EQ(gun->Target.Get(), barricade->EnemyTargetObjList[3].Get());
    e->enemyMoveManager->NowPos->x = 3;
}

TEST_F(Armed, AShooterWithoutAGunIsSaidOnceAndAttacksWithoutFiring) {
    Armoured(1302, "Zombie_Normal", "AI_Weapon");
    EnemyController* e = Spawn(1302, 1, 2, 0);
    auto* ai = Ai<EnemyAImanager_Weapon>(e);
    ai->AttackStart();
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_TRUE(ai->_animator()->GetBool("Shoot_t"));
    Spawn(1302, 1, 1, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gun"), std::string::npos);
}

// --- The weapon-switching shooter ---

// The gun for a health percent: the leading thresholds at or above it, minus 1.
TEST(WeaponChange, TheGunForAHealthIsTheLeadingThresholdsAtOrAboveItMinusOne) {
    struct Case {
        std::vector<float> list;
        float p;
        int gun;
    };
    const std::vector<Case> cases = {
        {{100, 70, 40}, 100, 0}, {{100, 70, 40}, 80, 0}, {{100, 70, 40}, 70, 1}, {{100, 70, 40}, 60, 1},
        {{100, 70, 40}, 40, 2},  {{100, 70, 40}, 30, 2}, {{70, 40}, 80, -1},     {{70, 40}, 60, 0},
        {{70, 40}, 30, 1},       {{}, 30, -1},           {{40, 70}, 50, -1},  // only leading entries count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " thresholds at " << c.p);
        EXPECT_EQ(EnemyAImanager_WeaponChange::WeaponForHealth(c.list, c.p), c.gun);
    }
}

class WeaponChangeOnBody : public Armed {
protected:
    // The shipped three-gun shooter; hit points 1000.
    EnemyAImanager_WeaponChange* Shooter(std::vector<float> thresholds) {
        Armoured(1303, "Zombie_GunnerChange", "AI_WeaponChange", 1000, "EnemyPrefab/Move/Move_Human");
        enemy = Spawn(1303, 1, 2, 10);
        enemy->enemyMoveManager->setEnabled(false);
        auto* ai = Ai<EnemyAImanager_WeaponChange>(enemy);
        ai->HPChangeWeaponList = std::move(thresholds);
        return ai;
    }
    // Health to p percent, then one health check.
    void HealthThenCheck(EnemyAImanager_WeaponChange* ai, double p) {
        enemy->Hp = enemy->Hp_Max * p / 100;
        Run(0.55);
        (void)ai;
    }
    int ActiveGun(EnemyAImanager_WeaponChange* ai) const {
        int active = -1, count = 0;
        for (size_t i = 0; i < ai->enemyWeaponControllerList.size(); ++i)
            if (ai->enemyWeaponControllerList[i]->gameObject()->activeSelf()) {
                active = int(i);
                ++count;
            }
        return count == 1 ? active : -2;
    }
    EnemyController* enemy = nullptr;
};

TEST_F(WeaponChangeOnBody, TheGunsAreOrderedByTheirIndexAndOnlyTheFirstIsOut) {
    auto* ai = Shooter({100, 70, 40});
    ASSERT_EQ(ai->enemyWeaponControllerList.size(), 3u);
    EXPECT_EQ(ai->enemyWeaponControllerList[0]->WeaponTableID, 901);
    EXPECT_EQ(ai->enemyWeaponControllerList[1]->WeaponTableID, 920);
    EXPECT_EQ(ai->enemyWeaponControllerList[2]->WeaponTableID, 921);
    EXPECT_EQ(ai->enemyWeaponController.Get(), ai->enemyWeaponControllerList[0].Get());
    EXPECT_EQ(ActiveGun(ai), 0);
}

// (100, 70, 40): weapon 0 at 80 %, weapon 1 at 60 %, weapon 2 at 30 %; each switch takes the pose
// of the gun's row. A drop from 80 % straight to 30 % takes weapon 2, and a heal keeps it.
TEST_F(WeaponChangeOnBody, ThresholdsWithALeading100SwitchAt70And40AndNeverBack) {
    struct Step {
        double p;
        int gun;
        int pose;
    };
    const std::vector<Step> gradual = {{80, 0, 1}, {60, 1, 2}, {30, 2, 10}, {90, 2, 10}};
    auto* ai = Shooter({100, 70, 40});
    auto* human = dynamic_cast<HumanMoveManager*>(enemy->enemyMoveManager.Get());
    ASSERT_NE(human, nullptr);
    ai->MoveType = 1;
    for (const Step& s : gradual) {
        SCOPED_TRACE(s.p);
        HealthThenCheck(ai, s.p);
        EXPECT_EQ(ai->UsingWeaponIndex, s.gun);
        EXPECT_EQ(ActiveGun(ai), s.gun);
        EXPECT_EQ(ai->enemyWeaponController.Get(), ai->enemyWeaponControllerList[size_t(s.gun)].Get());
        EXPECT_EQ(ai->MoveType, s.pose);
        EXPECT_EQ(ai->_animator()->GetInteger("WeaponType_int"), s.pose);
    }
}

TEST_F(WeaponChangeOnBody, ADropFrom80To30TakesTheLastGunAtOnce) {
    auto* ai = Shooter({100, 70, 40});
    HealthThenCheck(ai, 80);
    EXPECT_EQ(ai->UsingWeaponIndex, 0);
    HealthThenCheck(ai, 30);
    EXPECT_EQ(ai->UsingWeaponIndex, 2);
    EXPECT_EQ(ActiveGun(ai), 2);
    HealthThenCheck(ai, 90);
    EXPECT_EQ(ai->UsingWeaponIndex, 2);
}

// Thresholds without the leading 100: (70, 40) keeps weapon 0 at 80 % and at 60 %, and gives
// weapon 1 only at 30 %.
TEST_F(WeaponChangeOnBody, ThresholdsWithoutTheLeading100SwitchOneGunLater) {
    const std::vector<std::pair<double, int>> steps = {{80, 0}, {60, 0}, {30, 1}};
    auto* ai = Shooter({70, 40});
    for (auto [p, gun] : steps) {
        SCOPED_TRACE(p);
        HealthThenCheck(ai, p);
        EXPECT_EQ(ai->UsingWeaponIndex, gun);
        EXPECT_EQ(ActiveGun(ai), gun);
    }
}

// The check runs every CheckTimeMax seconds, not every frame.
TEST_F(WeaponChangeOnBody, HealthIsCheckedEveryHalfSecond) {
    auto* ai = Shooter({100, 70, 40});
    Run(0.3);
    enemy->Hp = enemy->Hp_Max * 0.3;
    Run(0.1);
    EXPECT_EQ(ai->UsingWeaponIndex, 0);
    Run(0.15);
    EXPECT_EQ(ai->UsingWeaponIndex, 2);
}

// --- The shielded shooter ---

// It never fires while its shield stands, however long it idles at its attack row; the breaking
// hit brings the gun out with its pose, and from then on it fires by the timer.
TEST_F(Armed, AShieldedShooterFiresOnlyOnceItsShieldIsGone) {
    barricade->EnemyTargetObjList.clear();
    for (int i = 0; i < 5; ++i) barricade->EnemyTargetObjList.emplace_back(world->CreateObject("Lane"));
    Armoured(1304, "Zombie_Shield", "AI_Weapon_Equip", 100, "EnemyPrefab/Move/Move_Human");
    EnemyController* e = Spawn(1304, 1, 1, 0);
    auto* ai = Ai<EnemyAImanager_Weapon_Equip>(e);
    ASSERT_NE(ai, nullptr);
    EnemyWeaponController* gun = ai->enemyWeaponController.Get();
    ASSERT_NE(gun, nullptr);
    ai->AttackTimeMax = 0.5f;
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    EXPECT_TRUE(ai->isAttacking());  // hit reactions see it braced behind the shield

    Run(5);
    EXPECT_EQ(ai->NowState, State::Idle);
    EXPECT_EQ(gun->Target.Get(), nullptr);
    EXPECT_FALSE(gun->AttackFlag);
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 100);

    Equip_Enemy* shield = Part(e);
    ASSERT_DOUBLE_EQ(shield->Hp_Max, 150);  // the template's 150 %
    EXPECT_EQ(e->GetDamage(200, DT::Strike, 0), 0);
    EXPECT_DOUBLE_EQ(e->Hp, 100);
    EXPECT_TRUE(ai->isHelmetBroken);
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_EQ(ai->MoveType, 2);  // gun row 920's pose
    EXPECT_EQ(ai->_animator()->GetInteger("WeaponType_int"), 2);
    EXPECT_FALSE(ai->isAttacking());

    Run(0.55);
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_EQ(gun->Target.Get(), barricade->EnemyTargetObjList[1].Get());
}

}  // namespace

namespace {

// The shipped shooter and its gun on the shipped weapon table, the tables read and a profile:
// its shots fly from its muzzle into the road block of its lane.
class ArmedOnShippedGuns : public Armed {
protected:
    void SetUp() override {
        Armed::SetUp();
        savedIds = WeaponData::WeaponIDs;
        DataTables tables;
        tables.ReadWeaponTable();
        DataTables::TablesReadFinish = true;
        PlayerDataSave::Save = std::make_unique<PlayerDataSave::SaveData>();
        battle->setEnabled(false);  // no idle map boots: the field is the test's
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        barricade->EnemyTargetObjList.clear();
        for (int x = 0; x < 5; ++x) {
            engine::Object* aim = world->CreateObject("LaneAim");
            aim->transform()->setPosition(
                {BattleManager::CellToWorld(x, 0).x, 0.8f, 4});  // as the main scene's
            barricade->EnemyTargetObjList.emplace_back(aim);
        }
    }
    void TearDown() override {
        PlayerDataSave::Save.reset();
        Armed::TearDown();
        WeaponData::WeaponIDs = savedIds;
    }
    std::vector<int> savedIds;
};

TEST_F(ArmedOnShippedGuns, AShootingZombieWearsDownTheRoadBlockOfItsLane) {
    EnemyData& row = Armoured(1302, "Zombie_Gunner", "AI_Weapon");
    row.m_AttackTime = 1;
    row.m_AttackRange = 5;
    EnemyController* e = Spawn(1302, 1, 2, 2);
    auto* ai = Ai<EnemyAImanager_Weapon>(e);
    ASSERT_NE(ai, nullptr);
    EXPECT_DOUBLE_EQ(ai->enemyWeaponController->EnemyAttack, e->AttackPower());
    const double full = RoadBlockGroup::RoadBlockHp;
    BulletTestAccess::ClearGivenLog();
    Run(3);
    ASSERT_FALSE(BulletTestAccess::GivenLog().empty());
    EXPECT_EQ(BulletTestAccess::GivenLog()[0].weaponId, 901);
    EXPECT_EQ(BulletTestAccess::GivenLog()[0].ownerType, int(OwnerType::Enemy));
    EXPECT_LT(RoadBlockGroup::RoadBlockHp, full);
}

}  // namespace

namespace {

// A hit volume under a zombie: the owner's set-up finds its owner and offset and switches it on;
// it follows the owner without turning, is never damaged, its hits count as the owner's, and the
// owner's death switches it off.
TEST_F(Armed, AHitVolumeFollowsItsOwnerAndIsSwitchedWithItsLife) {
    Armoured(1301, "Zombie_Normal", "AI_Zombie");
    engine::Object* body = engine::Instantiate("EnemyPrefab/Zombie_Normal", BattleManager::CellToWorld(2, 10),
                                               glm::vec3(0, 180, 0));
    ASSERT_NE(body, nullptr);
    engine::Object* volumeObj = world->CreateObject("HitVolume", body);
    volumeObj->transform()->setPosition(body->transform()->position() + glm::vec3(0, 1, -1));
    auto* box = volumeObj->AddComponent<engine::BoxCollider>();
    box->setEnabled(false);
    auto* volume = volumeObj->AddComponent<Equip_Enemy_GeneralHitCollider>();
    auto* e = body->GetComponent<EnemyController>();
    BattleManager::EnemyBornInfo info;
    info.EnemyId = 1301;
    e->Init(info, 1);
    e->SetBornPos(2, 10);

    EXPECT_EQ(volume->GetOwner(), e);
    EXPECT_EQ(volume->col.Get(), box);
    EXPECT_LT(glm::distance(volume->PosFix, glm::vec3(0, 1, -1)), 1e-5f);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(BattleManager::GetEnemyController(volumeObj), e);
    EXPECT_EQ(volume->GetDamage(50, DT::Strike, 0), -1);

    body->transform()->setPosition(body->transform()->position() + glm::vec3(1, 0, -2));
    body->transform()->setRotation(engine::Transform::QuatFromEuler({0, 90, 0}));
    world->Step(1.0 / 45);
    EXPECT_LT(glm::distance(volumeObj->transform()->position(),
                            body->transform()->position() + glm::vec3(0, 1, -1)),
              1e-4f);

    e->MakeEnemyDie();
    EXPECT_FALSE(box->enabled());
}

}  // namespace
