// Portals: pairing in opening order, the spawn delay and interval with its overshoot, where spawns
// count, closing once, the delayed reset, the stage change, portal rows in the spawn list and the
// content faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "FlowTestSupport.h"
#include "GameRecorders.h"
#include "battle/Portal.h"
#include "data/EnemyGroupData.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace {

// Runs portals against a small table of its own: one enemy, 1001, one group, 77, which holds that
// enemy, and three portal rows. The battle state is Boss, because spawn timers stand still on the
// idle map.
class PortalTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The shared table is saved before emplace replaces it with an empty one; TearDown puts it
        // back.
        savedGroups = DataTables::EnemyGroupTable;
        DataTables::EnemyGroupTable.emplace();
        Portal::ResetStatics();
        Level(1, 40, 4);
        Enemy(1001);
        (*DataTables::EnemyGroupTable)[77] = flowtest::Group(77, 0, {1001}, {100});
        PortalRow(Portal::TowSidePortalID, "EnemyPrefab/Portal/Portal_TwoSide");
        PortalRow(Portal::SmallPortalID, "EnemyPrefab/Portal/Portal_Small");
        PortalRow(Portal::BossPortalID, "EnemyPrefab/Portal/Portal_Boss");
        BattleManager::NowState = BattleManager::State::Boss;
        // The first frame is run here, and its sounds are then dropped, so tests count from zero.
        world->Step(0.02);  // the first frame
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world goes first, while the lists and tables its objects may use are still in place.
        // The lists are reset next, and the saved table returns last.
        world.reset();
        Portal::ResetStatics();
        DataTables::EnemyGroupTable = savedGroups;
        BattleFixture::TearDown();
    }

    // A portal is looked up as an enemy row whose prefab is the portal template. The AI and move
    // prefabs hold the text "null" instead of being left empty.
    void PortalRow(int id, const std::string& prefab) {
        EnemyData& row = Enemy(id);
        row.m_Prefab = prefab;
        row.m_AIPrefab = row.m_MovePrefab = "null";
    }
    // Make returns null for a bad row or template, so Init is skipped and the caller gets the
    // null. The life is in seconds.
    Portal* Open(int id, glm::vec2 cell, float life) {
        Portal* p = Portal::Make(id, cell);
        if (p) p->Init(life, cell.x, cell.y);
        return p;
    }
    // Counts requests since the last ClearSoundRequests, so a test that wants one phase by itself
    // clears them first.
    static int Sounds(const std::string& name) {
        const auto& all = GlobalTestAccess::SoundRequests();
        return int(std::count_if(all.begin(), all.end(), [&](const Global::SoundRequest& r) {
            return r.operation == "PlaySFX" && r.name == name;
        }));
    }
    // Runs frames of dt until `seconds` have passed, noting the time of each new enemy and where
    // it stood on its first frame.
    std::vector<double> SpawnTimes(double seconds, double dt, std::vector<glm::vec3>* where = nullptr) {
        std::vector<double> at;
        size_t seen = BattleManager::enemys.size();
        // The small allowance keeps the last frame when the summed steps land a hair above
        // `seconds`.
        for (double t = dt; t <= seconds + 1e-9; t += dt) {
            world->Step(dt);
            // A frame that adds two enemies notes just one time. Callers that care compare the
            // list's growth with the number of times.
            if (BattleManager::enemys.size() > seen) {
                at.push_back(t);
                if (where) where->push_back(BattleManager::enemys.back()->transform()->position());
            }
            // Updated in every frame, also when the list shrinks, so that a spawn after a death is
            // still noticed.
            seen = BattleManager::enemys.size();
        }
        return at;
    }

    std::optional<TableOf<EnemyGroupData>> savedGroups;
};

// Two-sided portals pair up as they open, first with second and third with fourth. A small portal
// opened in between neither takes a partner nor breaks the order.
TEST_F(PortalTest, TwoSidedPortalsPairInOpeningOrder) {
    Portal* a = Open(Portal::TowSidePortalID, {1, 5}, 20);
    Portal* b = Open(Portal::TowSidePortalID, {3, 9}, 20);
    Portal* c = Open(Portal::TowSidePortalID, {2, 12}, 20);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->MoveToPortal.Get(), b);
    EXPECT_EQ(b->MoveToPortal.Get(), a);
    EXPECT_EQ(c->MoveToPortal.Get(), nullptr) << "the third waits for a fourth";
    Portal* small = Open(Portal::SmallPortalID, {0, 3}, 20);
    Portal* d = Open(Portal::TowSidePortalID, {4, 15}, 20);
    EXPECT_EQ(c->MoveToPortal.Get(), d);
    EXPECT_EQ(d->MoveToPortal.Get(), c);
    EXPECT_EQ(small->MoveToPortal.Get(), nullptr);
    EXPECT_EQ(Portal::portals, (std::vector<Portal*>{a, b, c, small, d}));
    EXPECT_EQ(Portal::TwoSidePortals, (std::vector<Portal*>{a, b, c, d}));
    EXPECT_EQ(Sounds("PortalOpen"), 5);
    // Placed on its cell, facing the road blocks.
    EXPECT_EQ(b->transform()->position(), glm::vec3(2, 0, 23));
    // Pos keeps the cell, while the transform holds the world point: 3 x 2 - 4 = 2 and 9 x 2 + 5 =
    // 23.
    EXPECT_EQ(b->Pos, glm::vec2(3, 9));

    // A partner that has gone carries no enemy: the handle reads as none.
    a->HidePotal();
    // Two seconds are longer than the reset takes after closing. b then stays single, since c and
    // d keep each other.
    world->Advance(2.0);
    EXPECT_EQ(b->MoveToPortal.Get(), nullptr);
    EXPECT_EQ(Portal::TwoSidePortals, (std::vector<Portal*>{b, c, d}));
}

TEST_F(PortalTest, GatePortalWaitsItsDelayThenSpawnsEveryInterval) {
    struct Case {
        // Shortest and longest interval in seconds, followed by the window for the first enemy:
        // with 3 to 5 and the delay of 2 it is 5 to 7.
        float min, max;
        double firstLow, firstHigh;
    };
    // Delay 2 s, then the interval: the first enemy comes 2 + [min, max] s after opening.
    for (const Case& c : {Case{3, 5, 5, 7}, Case{3, 3, 5, 5}, Case{1, 1, 3, 3}}) {
        SCOPED_TRACE(c.min);
        Portal* p = Open(Portal::SmallPortalID, {2, 10}, 9999);
        ASSERT_TRUE(p);
        p->SetCreatEnemyInfo(c.min, c.max, 77, 2, 100, 100);
        const size_t before = BattleManager::enemys.size();
        std::vector<glm::vec3> where;
        const std::vector<double> at = SpawnTimes(20, 0.05, &where);
        // Even the slowest draw gives three spawns in 20 s: 7, 12 and 17.
        ASSERT_GE(at.size(), 3u);
        EXPECT_GE(at[0], c.firstLow - 1e-6);
        EXPECT_LE(at[0], c.firstHigh + 0.05 + 1e-6);
        for (size_t i = 1; i < at.size(); ++i) {
            // Spawns are seen at frame ends, so a gap may be off by one frame of 0.05 s either
            // way.
            EXPECT_GE(at[i] - at[i - 1], c.min - 0.05 - 1e-6);
            EXPECT_LE(at[i] - at[i - 1], c.max + 0.05 + 1e-6);
        }
        EXPECT_EQ(BattleManager::enemys.size() - before, at.size()) << "one enemy a spawn";
        // Spawned at the portal's cell, (0, 25) in the world.
        EXPECT_NEAR(where[0].x, 0, 0.1);
        EXPECT_NEAR(where[0].z, 25, 0.1);
        // The reset and an empty frame clear this portal away, so that it does not spawn into the
        // next case.
        p->ResetPotal();
        world->Step(0);
    }
}

TEST_F(PortalTest, SpawnOvershootCarriesIntoTheNextInterval) {
    Portal* p = Open(Portal::SmallPortalID, {1, 8}, 9999);
    ASSERT_TRUE(p);
    p->SetCreatEnemyInfo(4, 4, 77, 0, 100, 100);
    // With 0.1 s left, a frame of 0.3 s takes the timer to -0.2, and adding the interval of 4
    // gives 3.8. Restarting at 4 instead would make spawns fall behind on long frames.
    p->CreatEnemyTimer = 0.1f;
    world->Step(0.3);
    EXPECT_EQ(BattleManager::enemys.size(), 1u);
    EXPECT_NEAR(p->CreatEnemyTimer, 3.8f, 1e-5) << "the interval starts 0.2 s short";
}

// Delay and life run on in both cases while the spawn timer waits. After 5 s the delay of 2 is
// used up, so once the fight resumes the first enemy needs just the interval of 1 s.
TEST_F(PortalTest, SpawningCountsOnlyInAStagedBattleOutsideTheFade) {
    struct Case {
        const char* name;
        BattleManager::State state;
        bool fade;
    };
    for (const Case& c : {Case{"idle map", BattleManager::State::Idle, false},
                          Case{"stage change", BattleManager::State::Boss, true}}) {
        SCOPED_TRACE(c.name);
        BattleManager::NowState = c.state;
        battle->NextStageAnimationFlag = c.fade;
        Portal* p = Open(Portal::SmallPortalID, {2, 10}, 9999);
        ASSERT_TRUE(p);
        p->SetCreatEnemyInfo(1, 1, 77, 2, 100, 100);
        world->Advance(5.0);
        EXPECT_TRUE(BattleManager::enemys.empty());
        EXPECT_LE(p->CreatEnemyDelayTime, 0) << "the delay counts in every state";
        EXPECT_FLOAT_EQ(p->CreatEnemyTimer, 1) << "the spawn timer stands still";
        EXPECT_NEAR(p->LifeTime, 9994, 0.05);
        // Back in the fight: the timer runs on from where it stood.
        BattleManager::NowState = BattleManager::State::Boss;
        battle->NextStageAnimationFlag = false;
        const std::vector<double> at = SpawnTimes(1.5, 0.05);
        ASSERT_FALSE(at.empty());
        EXPECT_NEAR(at[0], 1.0, 0.051);
        p->ResetPotal();
        world->Step(0);
        // Enemies of this case are removed so the next can expect an empty list. The loop uses a
        // copy because destroying them changes the list itself.
        for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
            world->Destroy(e->gameObject());
        world->Step(0);
    }
}

// The first portal has a valid group but is two-sided; the second is a normal one with group 0.
// Five seconds would be enough for several spawns at an interval of 1 s.
TEST_F(PortalTest, TwoSidedOrGrouplessPortalsSpawnNothing) {
    Portal* two = Open(Portal::TowSidePortalID, {1, 8}, 9999);
    Portal* none = Open(Portal::SmallPortalID, {3, 8}, 9999);
    ASSERT_TRUE(two && none);
    two->SetCreatEnemyInfo(1, 1, 77, 0, 100, 100);
    none->SetCreatEnemyInfo(1, 1, 0, 0, 100, 100);
    world->Advance(5.0);
    EXPECT_TRUE(BattleManager::enemys.empty());
}

TEST_F(PortalTest, ClosingPlaysOnceAndTheResetFollowsWithinItsWindow) {
    Portal* p = Open(Portal::SmallPortalID, {2, 6}, 9999);
    ASSERT_TRUE(p);
    // With an interval of 0.5 s, a spawn falls due while the portal is closing.
    p->SetCreatEnemyInfo(0.5f, 0.5f, 77, 0, 150, 120);
    engine::Handle<Portal> h(p);
    p->HidePotal();
    // The second call must neither repeat the sound nor start another close.
    p->HidePotal();
    EXPECT_EQ(Sounds("PortalClose"), 1);
    ASSERT_TRUE(p->animator);
    EXPECT_TRUE(p->animator->GetBool("IsHide"));
    // Still open in the lists, and still spawning, until the reset.
    world->Advance(0.79);
    // The reset falls somewhere between 0.8 and 1.5 s after closing. At 0.79 s the portal must
    // still be there, and at 1.54 s it must be gone.
    ASSERT_TRUE(h);
    EXPECT_EQ(Portal::portals.size(), 1u);
    EXPECT_FALSE(BattleManager::enemys.empty()) << "a closing portal may still spawn";
    world->Advance(0.75);
    EXPECT_FALSE(h) << "reset and gone within 1.5 s";
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_EQ(Sounds("PortalClose"), 1);
}

TEST_F(PortalTest, LifeRunningOutClosesThePortal) {
    struct Case {
        double dt;
        int frames;  // frames until it closes
    };
    // 1.5 s in frames of 0.25 s lands on exactly 0: it closes there too.
    for (const Case& c : {Case{0.25, 6}, Case{0.32, 5}}) {
        // Six frames of 0.25 s make exactly 1.5 s. Four frames of 0.32 s reach 1.28 s, so the
        // fifth is the one that passes the end.
        SCOPED_TRACE(c.dt);
        GlobalTestAccess::ClearSoundRequests();
        Portal* p = Open(Portal::SmallPortalID, {2, 6}, 1.5f);
        ASSERT_TRUE(p);
        engine::Handle<Portal> h(p);
        for (int i = 1; i < c.frames; ++i) world->Step(c.dt);
        EXPECT_EQ(Sounds("PortalClose"), 0);
        world->Step(c.dt);
        EXPECT_EQ(Sounds("PortalClose"), 1);
        // The second case overshoots to -0.1 s, but the life is held at 0. The pointer is still
        // good here, because closing removes the portal only later.
        EXPECT_EQ(p->LifeTime, 0.0f);
        world->Advance(1.6);
        EXPECT_FALSE(h);
    }
}

TEST_F(PortalTest, StageChangeResetsEveryOpenPortal) {
    std::vector<engine::Handle<Portal>> open;
    open.emplace_back(Open(Portal::TowSidePortalID, {1, 5}, 9999));
    open.emplace_back(Open(Portal::TowSidePortalID, {3, 9}, 9999));
    open.emplace_back(Open(Portal::SmallPortalID, {2, 12}, 1.2f));
    open.emplace_back(Open(Portal::BossPortalID, {0, 14}, 30));
    Portal* closing = open[2].Get();
    // This portal is caught halfway, with its own delayed reset still pending, so the reset of all
    // portals has to cover it too.
    closing->HidePotal();
    Portal::ResetAllPortals();
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_TRUE(Portal::TwoSidePortals.empty());
    // An empty frame lets the destruction take effect before the handles are asked.
    world->Step(0);
    for (const auto& h : open) EXPECT_FALSE(h);
    // The delayed reset of the one that was closing does not come back.
    world->Advance(2.0);
}

TEST_F(PortalTest, PortalRowsInTheSpawnListOpenPortalsAndSpawnsOnThemAreAnnounced) {
    BattleManager::EnemyBornInfo portalEntry;
    portalEntry.EnemyId = Portal::SmallPortalID;
    portalEntry.Pos = {2, 11};
    portalEntry.HpPercent = 6;  // the portal's life in seconds
    // The null return is not a failure here: the row opens a portal, so there is no enemy to give
    // back.
    EXPECT_EQ(battle->CreatNewEnemy(portalEntry, 1), nullptr);
    ASSERT_EQ(Portal::portals.size(), 1u);
    Portal* p = Portal::portals[0];
    EXPECT_FLOAT_EQ(p->LifeTime, 6);
    EXPECT_EQ(p->Pos, glm::vec2(2, 11));
    EXPECT_EQ(p->CreatEnemyGroupID, 0) << "a scheduled portal spawns nothing itself";

    // The copied entry also keeps the life of 6 s; just the id and the cell differ.
    BattleManager::EnemyBornInfo twoSide = portalEntry;
    twoSide.EnemyId = Portal::TowSidePortalID;
    twoSide.Pos = {4, 11};
    battle->CreatNewEnemy(twoSide, 1);

    struct Case {
        glm::vec2 cell;
        int sounds;
    };
    // On the normal portal's cell; on the two-sided portal's cell; on no portal.
    for (const Case& c : {Case{{2, 11}, 1}, Case{{4, 11}, 0}, Case{{3, 11}, 0}}) {
        GlobalTestAccess::ClearSoundRequests();
        BattleManager::EnemyBornInfo e;
        e.EnemyId = 1001;
        e.Pos = c.cell;
        ASSERT_NE(battle->CreatNewEnemy(e, 1), nullptr);
        EXPECT_EQ(Sounds("PortalEnemy"), c.sounds) << c.cell.x;
    }
}

TEST_F(PortalTest, AnEnemySteppingOnATwoSidedPortalComesOutAtItsPartnerUntilThePartnerGoes) {
    Portal* a = Open(Portal::TowSidePortalID, {1, 10}, 60);
    Portal* b = Open(Portal::TowSidePortalID, {3, 4}, 60);
    ASSERT_TRUE(a && b);
    BattleManager::EnemyBornInfo info;
    info.EnemyId = 1001;
    // The enemy starts on row 18, away from both portals, so its first step onto one is the
    // SetNowPos below.
    info.Pos = {1, 18};
    EnemyController* e = battle->CreatNewEnemy(info, 1);
    ASSERT_TRUE(e && e->enemyMoveManager);
    GlobalTestAccess::ClearSoundRequests();
    // Stepping onto a's cell (1, 10) moves the enemy to b's cell (3, 4): x = 3 x 2 - 4 = 2 and z =
    // 4 x 2 + 5 = 13.
    e->enemyMoveManager->SetNowPos(1, 10, false);
    EXPECT_NEAR(e->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(e->transform()->position().z, 13, 1e-4);
    EXPECT_EQ(Sounds("PortalEnemy"), 1);

    b->ResetPotal();
    world->Step(0.02);
    // The enemy is put back at a's own world point, so a position that stays unchanged proves that
    // it was not carried.
    e->transform()->setPosition({-2, 0, 25});
    e->enemyMoveManager->SetNowPos(1, 10, false);
    EXPECT_EQ(e->transform()->position(), glm::vec3(-2, 0, 25))
        << "a portal without its partner carries no one";
    EXPECT_EQ(Sounds("PortalEnemy"), 1);
}

TEST_F(PortalTest, ContentFaultsAreSaidOnceAndSkipped) {
    flowtest::LogLines log;
    PortalRow(9100009, "EnemyPrefab/Zombie_Normal");  // a template without a Portal
    // Each fault is provoked twice but may be logged once, which gives two lines in the order they
    // first occurred.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Portal::Make(9100009, {1, 1}), nullptr);
        EXPECT_EQ(Portal::Make(9100077, {1, 1}), nullptr);  // no row
    }
    world->Step(0);
    EXPECT_TRUE(BattleManager::enemys.empty()) << "the stray object is destroyed again";
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("9100009"), std::string::npos);
    EXPECT_NE(log.errors[0].find("EnemyPrefab/Zombie_Normal"), std::string::npos);
    EXPECT_NE(log.errors[1].find("9100077"), std::string::npos);

    // A portal without its animator still closes, once, and goes.
    Portal* p = Open(Portal::SmallPortalID, {2, 6}, 9999);
    ASSERT_TRUE(p);
    // Closing without an animator logs the third error. The sound and the delayed reset must not
    // depend on it, and the second HidePotal adds neither a sound nor a line.
    p->animator.Reset();
    engine::Handle<Portal> h(p);
    p->HidePotal();
    p->HidePotal();
    EXPECT_EQ(Sounds("PortalClose"), 1);
    world->Advance(1.6);
    EXPECT_FALSE(h);
    EXPECT_EQ(log.errors.size(), 3u);
}

}  // namespace
