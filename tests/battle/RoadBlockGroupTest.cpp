/*
 * Strikes a barricade of three segments through the group and through single segments, and checks
 * which segment takes the hit, what it costs and how the segments break. The hit points are one
 * static pool, RoadBlockHp, shared by the group and its segments, so a hit by either way lowers
 * the same number. BattleManager::NowState decides whether a hit costs anything, which is why
 * tests that need damage switch to Boss first. Hits are read back from the damage numbers the UI
 * recorded and from the voice requests, both of which tests clear before counting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "GameRecorders.h"
#include "battle/RoadBlockGroup.h"
#include "data/Global.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/MeshShatter.h"
#include "enemies/RoadBlockController.h"
#include "engine/core/Transform.h"

namespace {

using battletest::BattleFixture;
using battletest::Spawn;

// The barricade of three shipped segments with anchors at x -4, 0 and 4 in front of row 0.
class Barricade : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Object* root = world->CreateObject("RoadBlock");
        group = root->AddComponent<RoadBlockGroup>();
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            engine::Object* anchor = world->CreateObject("Anchor", root);
            anchor->transform()->setPosition(glm::vec3(x, 0, 4));
            group->RoadPosObj.emplace_back(anchor);
        }
        group->RoadBlockPrefab.path = "MapPrefab/RoadBlock/RoadBlock_Segment";
        // The reset builds one segment for each anchor already in RoadPosObj, so the anchors and
        // the prefab path have to be in place before it.
        group->ResetRoadBlockGroup();
        world->Advance(0.05);
    }
    // A melee blow from an enemy standing at world x.
    EnemyController* EnemyAt(float x) {
        // The table rows are added on the first call in a test and reused after that; the lane
        // test calls this seven times.
        if (!DataTables::GetEnemyData(1001)) {
            Level(1, 100, 4);
            Enemy(1001);
        }
        EnemyController* e = Spawn(1001, 1, 2, 10);
        // Each enemy is spawned in the same place and then moved, so the segment that gets hit
        // follows from the world x and not from the spawn lane.
        e->transform()->setPosition(glm::vec3(x, 0, 5));
        return e;
    }
    // Finds the segment whose AimPoint the latest damage number is attached to, or -1 if it
    // belongs to none. At least one number must have been shown, since back() on an empty list is
    // undefined.
    int SegmentShown() const {
        const auto& t = UIManagerTestAccess::Shown(ui).back();
        for (size_t i = 0; i < group->RoadBlockControllers.size(); ++i)
            if (t.target.Get() == group->RoadBlockControllers[i]->AimPoint.Get()) return int(i);
        return -1;
    }
    bool Broken(size_t i) const {
        return group->RoadBlockControllers[i]
            ->gameObject()
            ->GetComponentInChildren<MeshShatter>(true)
            ->shattered;
    }
    RoadBlockGroup* group = nullptr;
};

TEST_F(Barricade, ResetFillsThePoolAndBuildsOneSegmentPerAnchor) {
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHpMax, 100);  // no profile: (0 + 100) x 100 / 100
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 100);
    ASSERT_EQ(group->RoadBlockControllers.size(), 3u);
    // The index is the segment's place in RoadBlockControllers, and null gives -1 instead of
    // failing.
    EXPECT_EQ(RoadBlockGroup::GetRoadBlockIndex(group->RoadBlockControllers[2].Get()), 2);
    EXPECT_EQ(RoadBlockGroup::GetRoadBlockIndex(nullptr), -1);
}

// Each lane includes its left edge and excludes its right one: -5.5 up to -1.5 hits segment 0,
// -1.5 up to 1.5 segment 1, and 1.5 up to 5.5 segment 2. The edges are not midway between the
// anchors, which would be at -2 and 2.
TEST_F(Barricade, MeleeLanesMapToSegmentsAtTheirEdges) {
    struct Row {
        float x;
        int segment;
    };
    BattleManager::NowState = BattleManager::State::Boss;
    for (Row r : {Row{-5.5f, 0}, Row{-1.51f, 0}, Row{-1.5f, 1}, Row{1.49f, 1}, Row{1.5f, 2}, Row{5.49f, 2}}) {
        UIManagerTestAccess::Shown(ui).clear();
        group->GetDamage(2, EnemyAt(r.x));
        ASSERT_EQ(UIManagerTestAccess::Shown(ui).size(), 1u) << r.x;
        EXPECT_EQ(SegmentShown(), r.segment) << r.x;
    }
    UIManagerTestAccess::Shown(ui).clear();
    group->GetDamage(2, EnemyAt(5.5f));  // beyond the last lane
    EXPECT_TRUE(UIManagerTestAccess::Shown(ui).empty());
    // Six hits of 2 landed, 100 - 12 = 88; the one from beyond the last lane cost nothing and
    // showed no number.
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 88);
}

TEST_F(Barricade, IdleMapAndStageChangeShowHitsButKeepThePool) {
    EnemyController* e = EnemyAt(0);
    group->GetDamage(50, e);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 100);
    EXPECT_DOUBLE_EQ(UIManagerTestAccess::Shown(ui).back().Damage, 50);
    BattleManager::NowState = BattleManager::State::Boss;
    // The state is already Boss here, so the stage change alone must protect the pool.
    battle->NextStageAnimationFlag = true;
    group->GetDamage(50, e);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 100);
    battle->NextStageAnimationFlag = false;
    // Damage below 1 is raised to 1 for the pool and for the number shown, so 0.3 takes 100 to 99.
    group->GetDamage(0.3, e);  // counts one
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 99);
    EXPECT_DOUBLE_EQ(UIManagerTestAccess::Shown(ui).back().Damage, 1);
}

TEST_F(Barricade, EmptyPoolBreaksOutwardAndLosesUnlessTheBossLootDropped) {
    BattleManager::NowState = BattleManager::State::Boss;
    RoadBlockGroup::RoadBlockHp = 30;
    GlobalTestAccess::ClearSoundRequests();
    // A hit of 50 on a pool of 30 stops at 0 and does not go negative. The hit that empties the
    // pool still returns 1; a hit on a fallen segment, further down, returns -1.
    EXPECT_EQ(group->RoadBlockControllers[0]->GetDamage(50, WeaponController::DamageType::Strike, 0), 1);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 0);
    EXPECT_TRUE(Broken(0));
    EXPECT_FALSE(Broken(1));
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);  // the battle is lost
    EXPECT_TRUE(battle->NextStageAnimationFlag);
    // The break spreads from the struck segment by one neighbour about every 0.3 s: segment 1 is
    // broken by 0.32 s and segment 2 by 0.62 s.
    world->Advance(0.32, 50);
    EXPECT_TRUE(Broken(1));
    EXPECT_FALSE(Broken(2));
    world->Advance(0.3, 50);
    EXPECT_TRUE(Broken(2));
    EXPECT_EQ(group->RoadBlockControllers[1]->GetDamage(5, WeaponController::DamageType::Strike, 0), -1);
    for (const auto& r : group->RoadBlockControllers) EXPECT_TRUE(r->IsDead());
    RoadBlockGroup::ChangeRoadBlockHp(50);  // no repair of an emptied pool
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 0);
}

TEST_F(Barricade, MiddleSegmentBreaksBothNeighboursTogether) {
    BattleManager::NowState = BattleManager::State::Boss;
    // With this flag set, emptying the pool still breaks the segments but no longer ends the
    // battle, so the state stays Boss.
    BattleManager::GetBossLootFlag = true;
    RoadBlockGroup::RoadBlockHp = 10;
    group->RoadBlockControllers[1]->GetDamage(10, WeaponController::DamageType::Strike, 0);
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Boss);  // boss loot dropped: no loss
    // Both neighbours are one place away from the middle, so a single wait breaks both, where a
    // break from the end needs two.
    world->Advance(0.32, 50);
    EXPECT_TRUE(Broken(0));
    EXPECT_TRUE(Broken(2));
}

TEST_F(Barricade, UnderAttackVoiceIsRateLimited) {
    // Counts the requests since the last clear, so the expected totals below add up over the whole
    // test.
    auto voices = [] {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests()) n += r.name == "Voice_UnderAttack";
        return n;
    };
    EnemyController* e = EnemyAt(0);
    GlobalTestAccess::ClearSoundRequests();
    group->GetDamage(1, e);  // idle map: never
    EXPECT_EQ(voices(), 0);
    BattleManager::NowState = BattleManager::State::Boss;
    group->GetDamage(1, e);
    world->Advance(3);
    group->GetDamage(1, e);
    EXPECT_EQ(voices(), 1);
    // The second hit came 3 s after the first voice and stayed silent; this one comes 10.1 s after
    // it and speaks again.
    world->Advance(7.1);
    group->GetDamage(1, e);
    EXPECT_EQ(voices(), 2);
    RoadBlockGroup::RoadBlockHp = 20;  // below a third: the timer runs twice as fast
    // With 20 of 100 left, 5.1 s count as 10.2 s, so half the real time is enough for the next
    // voice.
    world->Advance(5.1);
    group->GetDamage(1, e);
    EXPECT_EQ(voices(), 3);
}

TEST_F(Barricade, HealsStayWithinThePool) {
    RoadBlockGroup::RoadBlockHp = 90;
    // 90 + 50 would be 140; the heal is cut at RoadBlockHpMax.
    RoadBlockGroup::ChangeRoadBlockHp(50);
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 100);
}

// Ten walkers come down the five lanes and beat the barricade until it falls.
TEST_F(Barricade, TenEnemiesWalkDownAttackAndBreakTheRoadBlocks) {
    Level(1, 100, 6);
    EnemyData& row = Enemy(1001);
    row.m_Speed = 3;
    row.m_AttackTime = 1;
    BattleManager::NowState = BattleManager::State::Boss;
    std::vector<engine::Handle<EnemyController>> enemies;
    // Two enemies per lane: i % 5 picks the lane and 4 + i / 5 puts the first five in row 4 and
    // the other five in row 5.
    for (int i = 0; i < 10; ++i) enemies.emplace_back(Spawn(1001, 1, i % 5, 4 + i / 5));
    int slotsTaken = 0;
    // Runs for at most 60 s of game time at 45 frames a second, and stops as soon as the pool is
    // empty, so a barricade that never falls fails the check below instead of hanging.
    for (int frame = 0; frame < 45 * 60 && RoadBlockGroup::RoadBlockHp > 0; ++frame) world->Step(1.0 / 45);
    for (const auto& lane : BattleManager::enemyControllerByAttackPos) slotsTaken += int(lane.size());
    EXPECT_DOUBLE_EQ(RoadBlockGroup::RoadBlockHp, 0);
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    EXPECT_GE(slotsTaken, 5);
    for (auto& e : enemies) {
        // The handles show that the enemies outlived the fall of the barricade, and each must have
        // come down to row 1 or nearer.
        ASSERT_TRUE(e);
        EXPECT_LE(e->enemyMoveManager->NowPos->y, 1);
    }
}

}  // namespace
