/*
 * Checks with GoogleTest how a spawned enemy gets its hit points and attack, and how it answers
 * damage, healing, shields, armour parts, a second Init and roar odds. The input is static battle
 * state and data rows, which have to be in place before the spawn because the numbers are worked
 * out there. InitNumbers runs the scaling rules as a table of cases. The EnemyDamage tests share
 * one spawn helper and the list of texts recorded by the UI, which is cleared ahead of a call
 * whose texts are counted.
 */
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "GameRecorders.h"
#include "data/Global.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;
using DT = WeaponController::DamageType;
using State = BattleManager::State;

// Level rows: 9 -> 900 / 90, 10 -> 1000 / 100, 1 -> 40 / 4.
struct InitCase {
    const char* name;
    State state;
    int fix;      // m_AllAttFix of the idle map or the battle map
    bool hasMap;  // a battle map in a staged battle
    int level;
    int spawnHp, spawnAtk;
    int idleHp;             // idle map m_HpPercent
    int stageHp, stageAtk;  // stage percents in a staged battle
    bool turretEvent;       // battle kind TurretInfinity with a stage row of 200 / 300
    int rowHp, rowAtk;      // enemy row percents
    // Expected results. One hp value serves for both Hp and Hp_Max, since a fresh enemy starts
    // full.
    double hp, attack;
};

class InitNumbers : public BattleFixture, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitNumbers, ScaleHitPointsAndAttackByLevelMapStageAndSpawn) {
    const InitCase& c = GetParam();
    // Level 9 is needed for the blend: a fix of 60 mixes the level 10 row with the row below it.
    // Level 1 has no row beneath, so its case with fix 40 keeps 40 / 4 instead of shrinking to 16
    // / 1.6.
    Level(1, 40, 4);
    Level(9, 900, 90);
    Level(10, 1000, 100);
    EnemyData& row = Enemy(1001);
    row.m_HpPercent = c.rowHp;
    row.m_AttackPercent = c.rowAtk;
    MapData map;
    map.m_AllAttFix = c.fix;
    auto script = std::make_shared<EnemyInfoData>();
    auto stage = std::make_shared<EnemyInfoData_Stage>();
    stage->m_HpPercent = c.stageHp;
    stage->m_AttackPercent = c.stageAtk;
    // The key 3 has to agree with StageID below, and the turret event row uses it too; the
    // percents are looked up by stage number.
    script->enemyInfoData_Stages[3] = stage;
    if (c.state == State::Boss) {
        BattleManager::NowState = State::Boss;
        // Without a battle map there is no fix to apply: the same c.fix of 60 that gives 960 hit
        // points with a map leaves the full 1000 here.
        BattleManager::MapID_Now = c.hasMap ? &map : nullptr;
        BattleManager::EnemyInfoData_Now = script;
        BattleManager::StageID = 3;
        if (c.turretEvent) {
            BattleManager::NowBossState = BattleManager::BossState::TurretInfinity;
            auto t = std::make_shared<TurretActivityInfoData>();
            t->m_HpPercent = 200;
            t->m_AttackPercent = 300;
            (*DataTables::TurretActivityInfoTable)[3] = t;
        }
    } else {
        IdleMap(c.fix, c.idleHp);
    }
    BattleManager::EnemyBornInfo born;
    born.HpPercent = c.spawnHp;
    born.AttackPercent = c.spawnAtk;
    EnemyController* e = Spawn(1001, c.level, 2, 18, born);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->Hp_Max, c.hp);
    EXPECT_DOUBLE_EQ(e->Hp, c.hp);
    EXPECT_DOUBLE_EQ(e->AttackPower(), c.attack);
    EXPECT_EQ(e->Level, c.level);
}

// A fix above 100 multiplies, 1000 x 1.5 = 1500, while a fix of 0 leaves the row alone rather than
// falling to the 900 of level 9. Stage percents 200 / 50 give 1000 x 2 and 100 x 0.5. In the
// turret case both sets multiply: 1000 x 1.5 x 2 = 3000 and 100 x 1 x 3 = 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitNumbers,
    ::testing::Values(InitCase{"IdleFix100KeepsRow", State::Idle, 100, false, 10, 100, 100, 100, 0, 0, false,
                               100, 100, 1000, 100},
                      InitCase{"IdleFix0KeepsRow", State::Idle, 0, false, 10, 100, 100, 100, 0, 0, false, 100,
                               100, 1000, 100},
                      // (1000 x 60 + 40 x 900) / 100 and (100 x 60 + 40 x 90) / 100
                      InitCase{"IdleFix60BlendsWithLevelBelow", State::Idle, 60, false, 10, 100, 100, 100, 0,
                               0, false, 100, 100, 960, 96},
                      InitCase{"IdleFix150Scales", State::Idle, 150, false, 10, 100, 100, 100, 0, 0, false,
                               100, 100, 1500, 150},
                      InitCase{"IdleFix40AtLevel1KeepsRow", State::Idle, 40, false, 1, 100, 100, 100, 0, 0,
                               false, 100, 100, 40, 4},
                      // spawn 50 % / 200 %, idle 120 % on hit points only: 1000 x 0.5 x 1.2, 100 x 2
                      InitCase{"IdlePercentOnlyOnHitPoints", State::Idle, 100, false, 10, 50, 200, 120, 0, 0,
                               false, 100, 100, 600, 200},
                      // the spawn ratio 33 / 100 is the single-precision 0.33000001311302185
                      InitCase{"SpawnRatioInSinglePrecision", State::Idle, 100, false, 10, 33, 100, 100, 0, 0,
                               false, 100, 100, 330.00001311302185, 100},
                      InitCase{"RowPercentsLast", State::Idle, 100, false, 10, 100, 100, 100, 0, 0, false,
                               300, 150, 3000, 150},
                      InitCase{"StagePercents", State::Boss, 100, true, 10, 100, 100, 0, 200, 50, false, 100,
                               100, 2000, 50},
                      // stage 150 % / 100 %, then the event row 200 % / 300 %
                      InitCase{"TurretEventRowAfterStage", State::Boss, 100, true, 10, 100, 100, 0, 150, 100,
                               true, 100, 100, 3000, 300},
                      InitCase{"BattleMapFixBlends", State::Boss, 60, true, 10, 100, 100, 0, 100, 100, false,
                               100, 100, 960, 96},
                      InitCase{"NoBattleMapSkipsFix", State::Boss, 60, false, 10, 100, 100, 0, 100, 100,
                               false, 100, 100, 1000, 100}),
    [](const auto& info) { return std::string(info.param.name); });

class EnemyDamage : public BattleFixture {
protected:
    // The level row carries the wanted hit points and the idle map is neutral at 100 / 100, so the
    // enemy spawns with exactly hp.
    EnemyController* Zombie(double hp) {
        Level(1, hp, 4);
        Enemy(1001);
        IdleMap(100, 100);
        return Spawn(1001, 1);
    }
    // Returns the recorder's own list by reference, so clearing it drops the texts shown so far
    // and a later size check counts new ones only.
    std::vector<UIManager::Text>& texts() { return UIManagerTestAccess::Shown(ui); }
};

// The result codes are -1 for a refused hit, 0 for a hit that took nothing, 1 for a wound, 2 for a
// kill and 3 for a kill with text flag 2.
struct DamageCase {
    const char* name;
    double hpBefore;
    double damage;
    int textFlag;
    int result;
    double hpAfter;
    bool shown;
    double textAmount;
};

class GetDamageResults : public EnemyDamage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GetDamageResults, AnswerTheFixedCodes) {
    const DamageCase& c = GetParam();
    EnemyController* e = Zombie(100);
    ASSERT_NE(e, nullptr);
    // Overwrites the current value only, so Hp_Max stays 100. The DeadRefuses case gets its dead
    // enemy this way, without the death routine having run.
    e->Hp = c.hpBefore;
    texts().clear();
    EXPECT_EQ(e->GetDamage(c.damage, DT::Strike, c.textFlag), c.result);
    EXPECT_DOUBLE_EQ(e->Hp, c.hpAfter);
    // Has to be an ASSERT: the checks below index texts()[0], which must not happen on an empty
    // list.
    ASSERT_EQ(texts().size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(texts()[0].kind, "Damage");
        EXPECT_DOUBLE_EQ(texts()[0].Damage, c.textAmount);
        EXPECT_EQ(texts()[0].Flag, c.textFlag);
        EXPECT_EQ(texts()[0].target.Get(), e->AimPoint.Get());
    }
}

// Damage between 0 and 1 is raised to 1, so 0.4 takes 100 to 99 and the text shows 1. Zero and
// negative damage change nothing, yet still show their raw amount. Overkill stops at zero: 10 - 15
// leaves 0, not -5, while the text keeps the full 15.
INSTANTIATE_TEST_SUITE_P(Branches, GetDamageResults,
                         ::testing::Values(DamageCase{"SmallHitCountsOne", 100, 0.4, 0, 1, 99, true, 1},
                                           DamageCase{"ZeroIsAbsorbed", 100, 0, 0, 0, 100, true, 0},
                                           DamageCase{"NegativeIsAbsorbed", 100, -5, 0, 0, 100, true, -5},
                                           DamageCase{"Hit", 100, 30, 1, 1, 70, true, 30},
                                           DamageCase{"KillPlain", 10, 10, 0, 2, 0, true, 10},
                                           DamageCase{"KillCritical", 10, 15, 1, 2, 0, true, 15},
                                           DamageCase{"KillHeadShot", 10, 15, 2, 3, 0, true, 15},
                                           DamageCase{"DeadRefuses", 0, 5, 0, -1, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The world is not advanced after the kill, so the body still exists and can be hit again. The
// later calls must all answer -1, healing included, so a dead enemy is neither revived nor counted
// twice in KillNum.
TEST_F(EnemyDamage, KillRunsDieOnceAndLeavesTheLiveList) {
    EnemyController* e = Zombie(10);
    ASSERT_EQ(BattleManager::enemys, std::vector<EnemyController*>{e});
    EXPECT_EQ(e->GetDamage(10, DT::Strike, 0), 2);
    EXPECT_TRUE(BattleManager::enemys.empty());
    EXPECT_EQ(BattleManager::KillNum, 1);
    EXPECT_EQ(e->enemyAImanager->NowState, EnemyAImanager::AIState::None);
    EXPECT_EQ(e->GetDamage(10, DT::Strike, 2), -1);
    EXPECT_EQ(e->GetAdditionalDamage(10, DT::Strike, 1), -1);
    EXPECT_EQ(e->GetHeal(-10, DT::Heal, 0), -1);
    EXPECT_EQ(BattleManager::KillNum, 1);
}

// A shield that swallows every hit.
class ShieldAI : public EnemyAImanager {
public:
    // Stands between the hit and the hit points: whatever comes in, 0 is left to subtract, so
    // GetDamage answers 0.
    double CheckDamage(double, WeaponController::DamageType) override { return 0; }
};

TEST_F(EnemyDamage, ShieldFieldShowsWhatGotThroughAndStillFlashes) {
    EnemyController* e = Zombie(100);
    world->Advance(0.6);  // the fade-in has ended: lit
    ASSERT_EQ(e->enemyMaterialManager->m_curState, EnemyMaterialManager::Material_State::ToonLitBase);
    // The new component takes over from the spawned behaviour as the one the controller asks. Its
    // link back to the enemy is set by hand, as the spawn is already over.
    auto* shield = e->enemyAImanager->gameObject()->AddComponent<ShieldAI>();
    shield->enemyController = e;
    shield->HasATField = true;
    e->enemyAImanager = shield;
    texts().clear();
    EXPECT_EQ(e->GetDamage(40, DT::Strike, 0), 0);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_DOUBLE_EQ(texts()[0].Damage, 0);
    // The flash timer starts at its full 0.15 s although no hit points were lost.
    EXPECT_FLOAT_EQ(e->enemyMaterialManager->BeAttackTime, 0.15f);
    EXPECT_DOUBLE_EQ(e->Hp, 100);
    shield->HasATField = false;  // without the field the text shows the hit before filtering
    texts().clear();
    EXPECT_EQ(e->GetDamage(40, DT::Strike, 0), 0);
    EXPECT_DOUBLE_EQ(texts()[0].Damage, 40);
}

// Unlike GetDamage, a small amount is taken as it is: 100 - 0.5 = 99.5, not 99. A kill with flag 2
// answers 2, where GetDamage would answer 3.
TEST_F(EnemyDamage, AdditionalDamageNeverRaisesOrAnswersThree) {
    EnemyController* e = Zombie(100);
    texts().clear();
    EXPECT_EQ(e->GetAdditionalDamage(0.5, DT::Strike, 1), 1);
    EXPECT_DOUBLE_EQ(e->Hp, 99.5);
    EXPECT_EQ(e->GetAdditionalDamage(200, DT::Strike, 2), 2);
}

TEST_F(EnemyDamage, AdditionalTextByType) {
    struct Row {
        int type;
        bool shown;
        DT textType;
        int flag;
    };
    EnemyController* e = Zombie(1000);
    // Type -1 falls back to a plain Strike text, whereas the unlisted type 5 shows nothing at all.
    for (Row r : {Row{0, true, DT::Poison, 0}, Row{1, true, DT::Explosion, 3}, Row{2, true, DT::Enegy, 4},
                  Row{-1, true, DT::Strike, 0}, Row{5, false, DT::Strike, 0}}) {
        texts().clear();
        e->ShowAdditionalText(7, r.type);
        ASSERT_EQ(texts().size(), r.shown ? 1u : 0u) << r.type;
        if (r.shown) {
            EXPECT_EQ(texts()[0].kind, "Additional");
            EXPECT_EQ(texts()[0].damageType, r.textType) << r.type;
            EXPECT_EQ(texts()[0].Flag, r.flag) << r.type;
        }
    }
    // An amount of 0 is dropped even for type 1, which did show a text in the loop above.
    texts().clear();
    e->ShowAdditionalText(0, 1);
    EXPECT_TRUE(texts().empty());
}

// Healing is passed as a negative amount. From 80, -50 would reach 130 and is capped at the
// maximum of 100; at full hit points the call answers 0 and shows no text.
TEST_F(EnemyDamage, HealCapsAtMaximumAndShowsTheNegativeAmount) {
    EnemyController* e = Zombie(100);
    texts().clear();
    EXPECT_EQ(e->GetHeal(-50, DT::Heal, 0), 0);  // already full
    EXPECT_TRUE(texts().empty());
    e->Hp = 80;
    EXPECT_EQ(e->GetHeal(-50, DT::Heal, 0), 1);
    EXPECT_DOUBLE_EQ(e->Hp, 100);
    ASSERT_EQ(texts().size(), 1u);
    // The text carries the requested amount, not the 20 points really gained.
    EXPECT_DOUBLE_EQ(texts()[0].Damage, -50);
    EXPECT_EQ(texts()[0].damageType, DT::Heal);
}

// A behaviour whose shield stands at 30 of 60.
class ShieldedAI : public EnemyAImanager {
public:
    double s = 30;
    double GetShieldHp() const override { return s; }
    double GetShieldMaxHp() const override { return 60; }
};

// While the shield has points left, the percent is the shield's, 30 / 60 = 50. Once it is at 0 the
// enemy's own 50 / 200 = 25 comes back.
TEST_F(EnemyDamage, HitPointPercentReportsARaisedShield) {
    EnemyController* e = Zombie(200);
    e->Hp = 50;
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 25);
    auto* shield = e->enemyAImanager->gameObject()->AddComponent<ShieldedAI>();
    e->enemyAImanager = shield;
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 50);
    shield->s = 0;
    EXPECT_DOUBLE_EQ(e->NowHpPercent(), 25);
}

// The answer covers the controllers on child objects as well as the enemy's own: heavy plate
// outranks no armour, and an obstacle part outranks the plate and turns the disintegration effect
// off again.
TEST_F(EnemyDamage, ArmourClassIsTheStrongestOfTheParts) {
    EnemyController* e = Zombie(100);
    EXPECT_EQ(e->GetDamageType(), EnemyController::EnemyDamageType::NoAmmor);
    auto* plate = world->CreateObject("Plate", e->gameObject())->AddComponent<EnemyController>();
    plate->enemyDamageType = EnemyController::EnemyDamageType::HeavyAmmor;
    // The parts are gathered again after a child is added, so that the new one takes part in the
    // comparison.
    e->GetallEnemyControllers();
    EXPECT_EQ(e->GetDamageType(), EnemyController::EnemyDamageType::HeavyAmmor);
    EXPECT_TRUE(e->IsDisintEffect());
    auto* rock = world->CreateObject("Rock", e->gameObject())->AddComponent<EnemyController>();
    rock->enemyDamageType = EnemyController::EnemyDamageType::Obstacle;
    e->GetallEnemyControllers();
    EXPECT_EQ(e->GetDamageType(), EnemyController::EnemyDamageType::Obstacle);
    EXPECT_FALSE(e->IsDisintEffect());
}

TEST_F(EnemyDamage, InvincibleObstacleRefusesDamage) {
    auto* o = world->CreateObject("Rock")->AddComponent<ObstacleController>();
    o->Hp = o->Hp_Max = 100;  // no level rows here
    // With Hp at 100 the refusal must come from this flag; at 0 hit points the same -1 would come
    // from being dead.
    o->IsInvincible = true;
    EXPECT_EQ(o->GetDamage(10, DT::Strike, 0), -1);
    EXPECT_DOUBLE_EQ(o->Hp, 100);
}

// Init may run again on a live enemy. It has to keep the existing companions and the single entry
// in the live list, yet take over new values such as the loot id 5.
TEST_F(EnemyDamage, SecondInitReusesTheCompanionsAndListsOnce) {
    EnemyController* e = Zombie(100);
    EnemyAImanager* ai = e->enemyAImanager.Get();
    EnemyMoveManager* mover = e->enemyMoveManager.Get();
    e->Init(1001, 1, 100, 100, 5, 100, 0);
    EXPECT_EQ(e->enemyAImanager.Get(), ai);
    EXPECT_EQ(e->enemyMoveManager.Get(), mover);
    EXPECT_EQ(BattleManager::enemys, std::vector<EnemyController*>{e});
    EXPECT_EQ(e->LootID, 5);
    EXPECT_EQ(e->gameObject()->GetComponents<EnemyMaterialManager>().size(), 1u);
}

TEST_F(EnemyDamage, ZombieRowsRoarByTheirOdds) {
    Level(1, 100, 4);
    IdleMap(100, 100);
    // Rows 1101 and 1001 share the second argument 1 and differ in the boss flag: the boss roars
    // at every spawn, the other by chance. Row 1002 with 2 stays silent.
    EnemyData& boss = Enemy(1101, 1);
    boss.m_IsBoss = true;
    Enemy(1001, 1);
    Enemy(1002, 2);
    auto roars = [] {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.name.rfind("ZombieRoar", 0) == 0) ++n;
        return n;
    };
    GlobalTestAccess::ClearSoundRequests();
    for (int i = 0; i < 5; ++i) Spawn(1101, 1);
    world->Advance(2.1);
    EXPECT_EQ(roars(), 5);
    GlobalTestAccess::ClearSoundRequests();
    for (int i = 0; i < 5; ++i) Spawn(1002, 1);
    world->Advance(2.1);
    EXPECT_EQ(roars(), 0);
    GlobalTestAccess::ClearSoundRequests();
    for (int i = 0; i < 100; ++i) Spawn(1001, 1);
    world->Advance(2.1);
    // The expected count is 20 with a standard deviation of 4, so the accepted 9 to 34 leaves room
    // for chance while still telling the odds apart from never and always.
    EXPECT_GT(roars(), 8);  // one in five of 100 on average
    EXPECT_LT(roars(), 35);
}

}  // namespace
