// The alien behaviour line and its kinds on the shipped alien bodies and behaviour templates: force
// fields, jumpers, the hopper that walks when hit, the big snake's and the egg's spawns, the
// tentacles' buff waves, the exploding bug's burst and the obstacle breaker's swings.
#include <gtest/gtest.h>

#include <vector>

#include "AlienTestSupport.h"
#include "data/Global.h"
#include "enemies/EggController.h"
#include "enemies/EnemyAImanager_Alien_ATZone.h"
#include "enemies/EnemyAImanager_Alien_ExplosionBug.h"
#include "enemies/EnemyAImanager_Alien_Garoo.h"
#include "enemies/EnemyAImanager_Alien_General.h"
#include "enemies/EnemyAImanager_Alien_Magantee.h"
#include "enemies/EnemyAImanager_Alien_SnakeBig.h"
#include "enemies/EnemyAImanager_Alien_Snake_Egg.h"
#include "enemies/EnemyAImanager_Alien_Tentacles.h"
#include "enemies/EnemyAImanager_AttackObstacle.h"
#include "enemies/EnemyController.h"
#include "enemies/MaganteeMoveManager.h"
#include "enemies/MeshShatter.h"
#include "enemies/ObstacleController.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "ui/ATShieldEffect.h"

namespace {

using alientest::AlienFixture;
using battletest::Spawn;
using DT = WeaponController::DamageType;
using State = EnemyAImanager::AIState;
using OT = EnemyMoveManager::ObstacleType;

class AlienKinds : public AlienFixture {};

TEST_F(AlienKinds, LineSpeaksMovingAndAttackingAndEndsAnAttackOnItsDelay) {
    Kind(1042, "AI_Alien_Garoo");
    EnemyController* e = Spawn(1042, 1, 2, 12);
    e->enemyMoveManager->setEnabled(false);  // it stays where it is
    auto* ai = Ai<EnemyAImanager_Alien_General>(e);
    ASSERT_NE(ai, nullptr);
    engine::Animator* anim = ai->_animator();
    EXPECT_EQ(ai->NowState, State::Idle);
    EXPECT_FALSE(anim->GetInteger("ActionType"));  // the line writes no action type

    ai->MoveStart();
    EXPECT_EQ(ai->NowState, State::Move);
    EXPECT_TRUE(anim->GetBool("Moving"));
    ai->AttackTime = 1;
    ai->MoveOver();
    EXPECT_EQ(ai->NowState, State::Idle);
    EXPECT_FALSE(anim->GetBool("Moving"));
    EXPECT_EQ(ai->AttackTime, 0);

    // The attack step never advances.
    ai->AttackTypeList = {1, 2};
    ai->AttackStart();
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_TRUE(anim->GetBool("Attacking"));
    ai->AttackOver();
    EXPECT_EQ(ai->attackIndex, 0);

    // An attack that ends on its delay, before the clip's own end at 1.1 s.
    ai->delayedTime = 0.3f;
    ai->AttackStart();
    ai->StartCoroutine(ai->DelayOver());
    Run(0.25);
    EXPECT_EQ(ai->NowState, State::Attack);
    Run(0.1);
    EXPECT_EQ(ai->NowState, State::Idle);
}

// Whatever its size or kind, each damage event takes one hit point, and the texts read 1. The hit
// points are the row's count truncated, and never below one: a row of 0.4 would otherwise give an
// enemy dead from its spawn that never dies and holds the stage.
TEST_F(AlienKinds, ForceFieldDiesOnItsCountOfHitsWhateverTheDamage) {
    struct Case {
        float value1;
        int hits;
    };
    const Case cases[] = {{5, 5}, {2.9f, 2}, {1, 1}, {0.4f, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value1);
        Kind(1041, "AI_Alien_ATZone").m_Value1 = c.value1;
        UIManagerTestAccess::Shown(ui).clear();
        EnemyController* e = Spawn(1041, 1, 2, 18);
        EXPECT_DOUBLE_EQ(e->Hp_Max, c.hits);
        EXPECT_DOUBLE_EQ(e->Hp, c.hits);
        EXPECT_TRUE(e->enemyAImanager->GetHasATField());
        for (int i = 1; i <= c.hits; ++i) {
            const int r = i % 2 ? e->GetDamage(i == 1 ? 1e9 : 0.2, DT::Strike, 0)
                                : e->GetAdditionalDamage(250, DT::Poison, 0);
            EXPECT_EQ(r, i == c.hits ? 2 : 1) << "hit " << i;
        }
        EXPECT_TRUE(e->IsDead());
        EXPECT_EQ(Count(1041), 0);
        const auto& texts = UIManagerTestAccess::Shown(ui);
        ASSERT_EQ(texts.size(), size_t(c.hits));
        for (const auto& t : texts) EXPECT_EQ(t.Damage, 1);
    }
    EXPECT_EQ(GuideTipsManagerTestAccess::ForceFieldTipsRequests(), 5);  // one offer per spawn
}

// The force field's shield sparks while the alien lives and stops emitting at its death.
TEST_F(AlienKinds, ForceFieldStopsItsShieldWhenItDies) {
    Kind(1041, "AI_Alien_ATZone").m_Value1 = 2;
    EnemyController* e = Spawn(1041, 1, 2, 18);
    auto* shield = e->gameObject()->GetComponentInChildren<ATShieldEffect>();
    ASSERT_NE(shield, nullptr);
    auto* sparks = shield->gameObject()->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(sparks, nullptr);
    Run(0.3);
    EXPECT_EQ(e->GetDamage(1, DT::Strike, 0), 1);
    EXPECT_TRUE(sparks->emitting);  // alive behind its field
    ASSERT_GT(sparks->particleCount(), 0);
    EXPECT_EQ(e->GetDamage(1, DT::Strike, 0), 2);
    EXPECT_FALSE(sparks->emitting);
    EXPECT_GT(sparks->particleCount(), 0);
}

TEST_F(AlienKinds, JumperStartsItsJumpOncePerCellBeforeACellToJumpOrSwim) {
    Kind(1042, "AI_Alien_Garoo");
    EnemyController* e = Spawn(1042, 1, 2, 12);
    auto* ai = Ai<EnemyAImanager_Alien_Garoo>(e);
    EnemyMoveManager* mover = e->enemyMoveManager.Get();
    engine::Animator* anim = ai->_animator();
    auto cell = [](int x, int y) { return EnemyMoveManager::PathPosInfoArray[size_t(x)][size_t(y)].get(); };
    cell(2, 11)->Type = OT::ObstacleCanJump;
    cell(2, 9)->Type = OT::ObstacleCanSwim;
    cell(2, 8)->Type = OT::HighObstacle;

    struct Step {
        int row;     // the cell entered
        bool jumps;  // whether the next cell brings the jump
    };
    // The first look at (2, 12) counts as a new cell.
    const Step steps[] = {{12, true},  {12, false}, {11, false}, {10, true},
                          {10, false}, {9, false},  {8, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        mover->SetNowPos(2, s.row, false);
        mover->FinalPathPosList = {cell(2, s.row - 1)};
        anim->ResetTrigger("Jump");
        ai->AIUpdate();
        EXPECT_EQ(anim->GetBool("Jump"), s.jumps);
    }
}

TEST_F(AlienKinds, HopperWalksAtItsOwnSpeedOnceAHitHasReachedItsMover) {
    EnemyData& row = Kind(1043, "AI_Alien_Magantee");
    row.m_MovePrefab = "EnemyPrefab/Move/Move_Magantee";
    row.m_Type = 2;
    EnemyController* e = Spawn(1043, 1, 2, 15);
    auto* ai = Ai<EnemyAImanager_Alien_Magantee>(e);
    auto* mover = dynamic_cast<MaganteeMoveManager*>(e->enemyMoveManager.Get());
    ASSERT_NE(mover, nullptr);
    engine::Animator* anim = ai->_animator();
    const float speed = mover->BaseMoveSpeed;

    EXPECT_EQ(e->GetDamage(0, DT::Strike, 0), 0);  // no damage tells the mover nothing
    mover->SetNowPos(2, 14, false);
    ai->AIUpdate();
    EXPECT_FALSE(mover->WalkState);
    EXPECT_EQ(anim->GetInteger("MoveType"), 0);

    EXPECT_EQ(e->GetDamage(3, DT::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(e->Hp, e->Hp_Max - 3);  // the damage passes whole
    ai->AIUpdate();
    EXPECT_EQ(anim->GetInteger("MoveType"), 0) << "the mover walks from its next cell on";
    mover->SetNowPos(2, 13, false);
    ASSERT_TRUE(mover->WalkState);
    ai->AIUpdate();
    EXPECT_EQ(anim->GetInteger("MoveType"), 2);
    EXPECT_FLOAT_EQ(mover->BaseMoveSpeed, 1.4f);
    EXPECT_NE(speed, 1.4f);

    mover->SetBaseMoveSpeed(0.5f);  // the switch happens once
    ai->AIUpdate();
    EXPECT_FLOAT_EQ(mover->BaseMoveSpeed, 0.5f);
}

// The snake walks from row 19 to row 0; it counts only the cells at `from` and beyond and spawns
// on every `every`-th counted cell.
TEST_F(AlienKinds, BigSnakeSpawnsOnEveryCountedCellOfItsRhythm) {
    struct Case {
        float every, from;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {3, 10, {16, 13, 10}},
        {2.9f, 12, {17, 15, 13}},
        {1, 15, {18, 17, 16, 15}},
        {0, 17, {18, 17}},
    };
    Enemy(1099);
    Group(43, 1099);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        EnemyData& row = Kind(1044, "AI_Alien_SnakeBig", "EnemyPrefab/Alien_Snake");
        row.m_Value1 = 43;
        row.m_Value2 = c.every;
        row.m_Value3 = c.from;
        EnemyController* snake = Spawn(1044, 1, 2, 19);
        const size_t before = BattleManager::enemys.size();
        for (int y = 18; y >= 0; --y) snake->enemyMoveManager->SetNowPos(2, y, false);
        std::vector<int> rows;
        for (size_t i = before; i < BattleManager::enemys.size(); ++i) {
            const EnemyController* spawned = BattleManager::enemys[i];
            EXPECT_EQ(spawned->TableEnemyID, 1099);
            EXPECT_EQ(spawned->enemyMoveManager->NowPos->x, 2);
            rows.push_back(spawned->enemyMoveManager->NowPos->y);
        }
        EXPECT_EQ(rows, c.rows);
        snake->MakeEnemyDie();
    }
}

TEST_F(AlienKinds, BigSnakeCountsNoCellDuringTheFadeNorOnceDead) {
    Enemy(1099);
    Group(43, 1099);
    EnemyData& row = Kind(1044, "AI_Alien_SnakeBig", "EnemyPrefab/Alien_Snake");
    row.m_Value1 = 43;
    row.m_Value2 = 2;
    EnemyController* snake = Spawn(1044, 1, 2, 19);
    auto* ai = Ai<EnemyAImanager_Alien_SnakeBig>(snake);
    battle->NextStageAnimationFlag = true;
    snake->enemyMoveManager->SetNowPos(2, 18, false);
    EXPECT_EQ(ai->PosCount, 2);
    battle->NextStageAnimationFlag = false;
    snake->enemyMoveManager->SetNowPos(2, 17, false);
    snake->enemyMoveManager->SetNowPos(2, 16, false);
    EXPECT_EQ(Count(1099), 1);
    EXPECT_TRUE(ai->_animator()->GetBool("CastSpell"));
    snake->MakeEnemyDie();
    snake->enemyMoveManager->SetNowPos(2, 15, false);
    snake->enemyMoveManager->SetNowPos(2, 14, false);
    EXPECT_EQ(Count(1099), 1);
}

// Hatching takes its time in the field: the stage-change fade holds the countdown.
TEST_F(AlienKinds, EggHatchesAfterItsTimeOfFightingAndDies) {
    Enemy(1099);
    Group(44, 1099);
    EnemyData& row = Kind(1045, "AI_Alien_Snake_Egg", "EnemyPrefab/Alien_SnakeEgg");
    row.m_MovePrefab = "EnemyPrefab/Move/Move_Still";
    row.m_Value1 = 44;
    row.m_Value2 = 2;
    EnemyController* egg = Spawn(1045, 1, 3, 12);
    const glm::vec3 at = egg->transform()->position();
    Run(1.0);
    battle->NextStageAnimationFlag = true;
    Run(3.0);
    EXPECT_FALSE(egg->IsDead());
    battle->NextStageAnimationFlag = false;
    Run(0.85);
    EXPECT_FALSE(egg->IsDead());
    EXPECT_EQ(egg->enemyAImanager->NowState, State::Idle);
    EXPECT_EQ(egg->transform()->position(), at);
    EXPECT_EQ(Count(1099), 0);
    Run(0.3);
    EXPECT_TRUE(egg->IsDead());
    ASSERT_EQ(Count(1099), 1);
    const EnemyController* young = BattleManager::enemys.back();
    EXPECT_EQ(young->enemyMoveManager->NowPos->x, 3);
    EXPECT_EQ(young->enemyMoveManager->NowPos->y, 12);
    Run(3.0);
    EXPECT_EQ(Count(1099), 1);  // one hatching only
}

TEST_F(AlienKinds, EggWithoutAGroupStillDiesOnTime) {
    EnemyData& row = Kind(1045, "AI_Alien_Snake_Egg", "EnemyPrefab/Alien_SnakeEgg");
    row.m_MovePrefab = "EnemyPrefab/Move/Move_Still";
    row.m_Value1 = 77;  // no such group
    row.m_Value2 = 0.5f;
    EnemyController* egg = Spawn(1045, 1, 3, 12);
    Run(0.6);
    EXPECT_TRUE(egg->IsDead());
    EXPECT_TRUE(BattleManager::enemys.empty());
}

// The snake egg is an egg body: whichever way it dies, hatching or shot, its shell bursts into
// pieces that catch nothing, its own colliders go off and the fade takes it away. Only a hatching
// leaves young behind.
TEST_F(AlienKinds, SnakeEggShattersWhetherItHatchesOrIsShot) {
    struct Case {
        const char* name;
        bool shot;
        int young;
    };
    const Case cases[] = {{"hatches", false, 1}, {"shot to death", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleManager::enemys.clear();
        Enemy(1099);
        Group(44, 1099);
        EnemyData& row = Kind(1045, "AI_Alien_Snake_Egg", "EnemyPrefab/Alien_SnakeEgg");
        row.m_MovePrefab = "EnemyPrefab/Move/Move_Still";
        row.m_Value1 = 44;
        row.m_Value2 = 1;
        auto* egg = dynamic_cast<EggController*>(Spawn(1045, 1, 3, 12));
        ASSERT_NE(egg, nullptr);
        ASSERT_NE(Ai<EnemyAImanager_Alien_Snake_Egg>(egg), nullptr);
        MeshShatter* part = egg->gameObject()->GetComponentInChildren<MeshShatter>(true);
        ASSERT_NE(part, nullptr);
        engine::Object* shell = part->gameObject();
        const engine::Handle<engine::Object> body(egg->gameObject());

        if (c.shot) {
            Run(0.5);
            EXPECT_EQ(egg->GetDamage(1e6, DT::Strike, 0), 2);
        } else {
            Run(1.1);
        }
        ASSERT_TRUE(egg->IsDead());
        EXPECT_EQ(Count(1099), c.young);
        EXPECT_FALSE(shell->activeSelf());
        int pieces = 0;
        for (int i = 0; i < egg->transform()->childCount(); ++i) {
            engine::Object* o = egg->transform()->GetChild(i)->gameObject();
            if (!o->name().ends_with("_Fragment")) continue;
            ++pieces;
            for (engine::Collider* col : o->GetComponents<engine::Collider>()) EXPECT_FALSE(col->enabled());
        }
        EXPECT_GT(pieces, 0);
        for (const auto& col : egg->colliders) EXPECT_TRUE(!col || !col->enabled());
        // No second hatching from the dead egg, and the fade removes it with its pieces.
        Run(3.0);
        EXPECT_FALSE(body);
        EXPECT_EQ(Count(1099), c.young);
    }
}

// Across a stage-change fade the egg neither counts down nor takes hits; once the fade is over it
// hatches on the rest of its time and still bursts.
TEST_F(AlienKinds, SnakeEggWaitsOutTheFadeUnhurtThenHatchesAndBursts) {
    Enemy(1099);
    Group(44, 1099);
    EnemyData& row = Kind(1045, "AI_Alien_Snake_Egg", "EnemyPrefab/Alien_SnakeEgg");
    row.m_MovePrefab = "EnemyPrefab/Move/Move_Still";
    row.m_Value1 = 44;
    row.m_Value2 = 2;
    auto* egg = dynamic_cast<EggController*>(Spawn(1045, 1, 3, 12));
    ASSERT_NE(egg, nullptr);
    const double hp = egg->Hp;
    engine::Object* shell = egg->gameObject()->GetComponentInChildren<MeshShatter>(true)->gameObject();
    Run(1.0);
    battle->NextStageAnimationFlag = true;
    EXPECT_EQ(egg->GetDamage(1e6, DT::Explosion, 1), 0);
    Run(5.0);
    EXPECT_FALSE(egg->IsDead());
    EXPECT_DOUBLE_EQ(egg->Hp, hp);
    EXPECT_TRUE(shell->activeSelf());
    EXPECT_EQ(Count(1099), 0);
    battle->NextStageAnimationFlag = false;
    Run(0.85);
    EXPECT_FALSE(egg->IsDead());
    Run(0.3);
    EXPECT_TRUE(egg->IsDead());
    EXPECT_EQ(Count(1099), 1);
    EXPECT_FALSE(shell->activeSelf());
}

TEST_F(AlienKinds, TentaclesBuffEveryOtherEnemyInWavesWhileIdlingAtTheirRow) {
    Buff(200601, EnemyBuff::Type::FixAttackRatio, 1, 0, 1).m_Value1 = 1.2f;
    Kind(1046, "AI_Alien_Tentacles");
    Enemy(1099);
    EnemyController* a = Spawn(1046, 1, 1, 0);
    EnemyController* b = Spawn(1046, 1, 3, 0);
    EnemyController* far = Spawn(1099, 1, 2, 15);
    const double hp = RoadBlockGroup::RoadBlockHp;
    Run(0.4);
    for (EnemyController* e : {a, b, far}) EXPECT_EQ(e->BuffExist(200601), 0);
    Run(0.2);
    EXPECT_EQ(a->BuffExist(200601), 1);
    EXPECT_EQ(b->BuffExist(200601), 1);
    EXPECT_EQ(far->BuffExist(200601), 1);
    // Each wave renews the buff of one second; tentacles never attack.
    Run(3.0);
    EXPECT_EQ(far->BuffExist(200601), 1);
    for (EnemyController* e : {a, b}) EXPECT_NE(e->enemyAImanager->NowState, State::Attack);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, hp);
}

class ExplosionBug : public AlienFixture {
protected:
    void SetUp() override {
        AlienFixture::SetUp();
        Buff(Global::PoisonBuffID, EnemyBuff::Type::GetDamage, 5, 1, 5).m_Value2 = 1;
        Buff(200501, EnemyBuff::Type::GetDamage, 5, 1, 1).m_Value2 = -2;
        Kind(1047, "AI_Alien_ExplosionBug");
        Enemy(1099);
        bug = Place(Spawn(1047, 1, 2, 10), glm::vec3(0, 0, 25));
        poisoned = Place(Spawn(1099, 1, 2, 11), glm::vec3(0, 0, 27));
        edge = Place(Spawn(1099, 1, 2, 8), glm::vec3(0, 0, 21));
        beyond = Place(Spawn(1099, 1, 4, 10), glm::vec3(4.01f, 0, 25));
        poisoned->AddBuff(Global::PoisonBuffID);
        GlobalTestAccess::ClearSoundRequests();
    }
    static EnemyController* Place(EnemyController* e, glm::vec3 p) {
        e->transform()->setPosition(p);
        return e;
    }
    int BurstSounds() const {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.name == "Impact_SmallBomb" && r.isBattleSfx && r.volume == 1) ++n;
        return n;
    }
    EnemyController* bug = nullptr;
    EnemyController* poisoned = nullptr;
    EnemyController* edge = nullptr;    // exactly the reach away
    EnemyController* beyond = nullptr;  // 4.01 away
};

TEST_F(ExplosionBug, CleansesAndBuffsItsNeighboursAndOffersTheTipLater) {
    ASSERT_EQ(bug->GetDamage(1e9, DT::Strike, 0), 2);
    EXPECT_EQ(poisoned->BuffExist(200501), 1);
    EXPECT_EQ(edge->BuffExist(200501), 1);
    EXPECT_EQ(beyond->BuffExist(200501), 0);
    EXPECT_EQ(BurstSounds(), 1);
    Run(0.1);
    EXPECT_EQ(poisoned->BuffExist(Global::PoisonBuffID), 0);
    Run(0.2);
    EXPECT_EQ(GuideTipsManagerTestAccess::HealBugTipsRequests(), 0);
    Run(0.3);
    EXPECT_EQ(GuideTipsManagerTestAccess::HealBugTipsRequests(), 1);
}

TEST_F(ExplosionBug, BurstsNotDuringTheFadeButStillOffersTheTip) {
    battle->NextStageAnimationFlag = true;
    ASSERT_EQ(bug->GetDamage(1e9, DT::Strike, 0), 2);
    EXPECT_EQ(poisoned->BuffExist(200501), 0);
    EXPECT_EQ(poisoned->BuffExist(Global::PoisonBuffID), 1);
    EXPECT_EQ(BurstSounds(), 0);
    Run(0.6);
    EXPECT_EQ(GuideTipsManagerTestAccess::HealBugTipsRequests(), 1);
}

// The breaker stands in lane 1 at row 12, facing the road blocks.
class ObstacleBreaker : public AlienFixture {
protected:
    void SetUp() override {
        AlienFixture::SetUp();
        Kind(1048, "AI_Alien_AttackObstacle");
        breaker = Spawn(1048, 1, 1, 12);
        breaker->enemyMoveManager->setEnabled(false);  // held up where it stands
        ai = Ai<EnemyAImanager_AttackObstacle>(breaker);
    }
    // A 1.6 box of 1000 hit points whose near face is `ahead` units in front of the breaker's lane.
    ObstacleController* Rock(float ahead, float x = -2) {
        engine::Object* o = world->CreateObject("Rock");
        o->transform()->setPosition(glm::vec3(x, 0.7f, 29 - ahead - 0.8f));
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.6f, 1.4f, 1.6f);
        auto* c = o->AddComponent<ObstacleController>();
        c->Hp_Max = c->Hp = 1000;
        return c;
    }
    EnemyController* breaker = nullptr;
    EnemyAImanager_AttackObstacle* ai = nullptr;
};

TEST_F(ObstacleBreaker, StrikesTheFirstLiveObstacleAheadForFiveTimesItsBlow) {
    ASSERT_DOUBLE_EQ(breaker->AttackPower(), 4);  // level 1's enemy attack at 100 %
    ObstacleController* dead = Rock(2);
    dead->Hp = 0;
    ObstacleController* rock = Rock(5);
    ObstacleController* far = Rock(8.5f);
    const double hp = RoadBlockGroup::RoadBlockHp;
    ai->SetTarget();
    ASSERT_EQ(ai->obstacleControllerTarget.Get(), rock);
    ai->AttackHitTarget(1.5f);
    EXPECT_DOUBLE_EQ(rock->Hp, 1000 - 4 * 1.5 * 5);
    EXPECT_DOUBLE_EQ(far->Hp, 1000);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, hp);  // no road-block damage
    EXPECT_DOUBLE_EQ(breaker->Hp, breaker->Hp_Max);     // and no return damage
}

TEST_F(ObstacleBreaker, KeepsItsEarlierTargetUntilItReachesItsRow) {
    ObstacleController* rock = Rock(5);
    ai->SetTarget();
    ASSERT_EQ(ai->obstacleControllerTarget.Get(), rock);
    breaker->transform()->setEulerAngles(glm::vec3(0, 0, 0));  // facing away: the ray finds nothing
    ai->SetTarget();
    EXPECT_EQ(ai->obstacleControllerTarget.Get(), rock);
    ai->AttackHitTarget(1);
    EXPECT_DOUBLE_EQ(rock->Hp, 1000 - 20);

    breaker->enemyMoveManager->SetNowPos(1, 0, false);  // at its attack row
    const double hp = RoadBlockGroup::RoadBlockHp;
    ai->SetTarget();
    EXPECT_FALSE(ai->obstacleControllerTarget);
    ai->AttackHitTarget(1);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, hp - 4);
    EXPECT_DOUBLE_EQ(rock->Hp, 1000 - 20);
}

TEST_F(ObstacleBreaker, WithNothingAheadAndNoEarlierTargetItHitsTheRoadBlocks) {
    Rock(5, 2);  // in lane 3, beside the ray
    const double hp = RoadBlockGroup::RoadBlockHp;
    ai->SetTarget();
    EXPECT_FALSE(ai->obstacleControllerTarget);
    ai->AttackHitTarget(1);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, hp - 4);
}

// Its timer runs wherever it idles, and after each swing it tries to move on.
TEST_F(ObstacleBreaker, SwingsWhereverItIdlesAndMovesOnAfterTheSwing) {
    ObstacleController* rock = Rock(5);
    ai->AttackTimeMax = 1;
    ai->AttackTime = 0;
    Run(0.9);
    EXPECT_EQ(ai->NowState, State::Idle);
    Run(0.2);
    EXPECT_EQ(ai->NowState, State::Attack);
    EXPECT_EQ(ai->obstacleControllerTarget.Get(), rock);
    Run(1.2);  // the clip's blow at 0.5 s, its end at 1.1 s
    EXPECT_DOUBLE_EQ(rock->Hp, 1000 - 20);
    EXPECT_EQ(ai->NowState, State::Move);
}

}  // namespace
