// The obstacle and portal trial on the shipped tables: buff, gate and quest obstacles and
// two-sided portals in a staged battle, won and lost; every portal and aura ends at the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "battle/Portal.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "enemies/ObstacleController_Buff.h"
#include "enemies/ObstacleController_Gate.h"
#include "enemies/ObstacleController_Quest.h"

namespace {

constexpr int TrialMap = 5301;

// Kills whatever enemy enters the field while it fires.
class Deck : public engine::Behaviour {
public:
    // Off at first, so that the enemies live long enough for their auras to be checked.
    bool firing = false;

protected:
    void Update() override {
        if (!firing) return;
        // The loop runs over a copy, so it stays valid if a death changes BattleManager::enemys.
        for (EnemyController* e : std::vector<EnemyController*>(BattleManager::enemys))
            if (e && !e->IsDead()) e->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    }
};

class ObstaclePortalBattleTest : public battletest::ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // When the base is not ready, the set-up stops here and bm and deck stay null.
        if (!Ready()) return;
        bm = MakeField();
        deck = world->CreateObject("Deck")->AddComponent<Deck>();
        world->Advance(0.5);
        bm->BattleActiveStart(TrialMap, BattleManager::BossState::Normal);
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
        ASSERT_TRUE(Run([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 5));
    }
    // Portals and buff obstacles are kept in static lists that outlive a test, so they are emptied
    // here for the next one.
    void TearDown() override {
        ShippedBattleTest::TearDown();
        Portal::ResetStatics();
        ObstacleController_Buff::ResetStatics();
    }
    template <class F>
    bool Run(F done, double seconds) {
        return battletest::StepUntil(*world, done, seconds);
    }
    // Finds obstacles through their registered footprints, so it sees nothing before those
    // register. Dead ones may still be listed and are left out; callers ask again after each kill
    // instead of keeping the result.
    template <class T>
    static std::vector<T*> Standing() {
        std::vector<T*> out;
        for (ObstacleInfo* info : BattleManager::obstacles)
            if (T* o = info->gameObject()->GetComponent<T>(); o && !o->IsDead()) out.push_back(o);
        return out;
    }
    // Expired buffs can still be in the list, hence the check on LifeTime. The ids are sorted to
    // compare with a literal list, and an id held twice would make that comparison fail.
    static std::vector<int> LiveBuffIds(const EnemyController& e) {
        std::vector<int> ids;
        for (const auto& b : e.GetBuffList())
            if (b->LifeTime > 0) ids.push_back(b->TableBuffID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The first stage's field once its two-sided portals are open and an enemy carries the aura.
    void FirstStageUnderWay() {
        // Footprints register some time after the stage starts, so the counts below would be wrong
        // without this wait.
        ASSERT_TRUE(Run([] { return !BattleManager::obstacles.empty(); }, 1)) << "the footprints register";
        ASSERT_EQ(Standing<ObstacleController_Buff>().size(), 3u);
        ASSERT_EQ(Standing<ObstacleController_Gate>().size(), 2u);
        ASSERT_EQ(Standing<ObstacleController_Quest>().size(), 1u);
        // The two gates share one portal at their cell.
        ASSERT_EQ(Portal::portals.size(), 1u);
        EXPECT_EQ(Portal::portals[0]->Pos, glm::vec2(2, 17));
        EXPECT_EQ(Portal::portals[0]->obstacleController_Gates.size(), 2u);
        ASSERT_TRUE(Run([] { return Portal::TwoSidePortals.size() == 2; }, 2));
        EXPECT_EQ(Portal::TwoSidePortals[0]->Pos, glm::vec2(0, 13));
        EXPECT_EQ(Portal::TwoSidePortals[1]->Pos, glm::vec2(4, 7));
        EXPECT_EQ(Portal::TwoSidePortals[0]->MoveToPortal.Get(), Portal::TwoSidePortals[1]);
        ASSERT_TRUE(Run(
            [] {
                return !BattleManager::enemys.empty() && LiveBuffIds(*BattleManager::enemys[0]) ==
                                                             std::vector<int>{210101, 210201, 210301, 900701};
            },
            5));
    }

    BattleManager* bm = nullptr;
    Deck* deck = nullptr;
};

TEST_F(ObstaclePortalBattleTest, WonTrialEndsItsPortalsAndAurasAtTheFade) {
    FirstStageUnderWay();
    // A failed ASSERT in the helper leaves only the helper, so the test has to stop itself here.
    ASSERT_FALSE(HasFatalFailure());
    // The gate portal sends its runners.
    ASSERT_TRUE(Run(
        [] {
            return std::any_of(BattleManager::enemys.begin(), BattleManager::enemys.end(),
                               [](const EnemyController* e) { return e->TableEnemyID == 1002; });
        },
        8));
    // The quest obstacle opens a portal on its cell and sends its group.
    const size_t scheduled = BattleManager::enemyBornInfos.size();
    // The count is taken before the hit and compared straight after it, with no frame between: the
    // death itself must add the group to the schedule and open the portal on (2, 9).
    Standing<ObstacleController_Quest>()[0]->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    EXPECT_EQ(BattleManager::enemyBornInfos.size(), scheduled + 1);
    EXPECT_TRUE(std::any_of(Portal::portals.begin(), Portal::portals.end(),
                            [](const Portal* p) { return p->Pos == glm::vec2(2, 9); }));
    // One buff obstacle falls: every enemy loses that type's aura within a check or two.
    Standing<ObstacleController_Buff>()[0]->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    ASSERT_TRUE(Run(
        [] {
            // The exact list asks for two changes: 210101 goes with the fallen obstacle, and
            // 900701 gives way to 900601. An empty enemy list counts as not yet, which also guards
            // back().
            return !BattleManager::enemys.empty() &&
                   LiveBuffIds(*BattleManager::enemys.back()) == std::vector<int>{210201, 210301, 900601};
        },
        3));

    // Firing starts only now, since the checks above need living enemies. From here the deck
    // clears both stages, and the last wait sees the battle return to Idle.
    deck->firing = true;
    for (auto* gate : Standing<ObstacleController_Gate>())
        gate->GetDamage(1e12, WeaponController::DamageType::Strike, 0);
    ASSERT_TRUE(Run([] { return BattleManager::StageID == 2; }, 60));
    EXPECT_TRUE(Portal::portals.empty()) << "the two-sided pair had 40 s; the fade reset it";
    EXPECT_TRUE(Portal::TwoSidePortals.empty());
    EXPECT_TRUE(ObstacleController_Buff::obstacleController_Buffs.empty());
    ASSERT_TRUE(Run([] { return BattleManager::NowState == BattleManager::State::Idle; }, 60));
}

TEST_F(ObstaclePortalBattleTest, LostTrialLeavesNoPortalOrAuraBehind) {
    FirstStageUnderWay();
    ASSERT_FALSE(HasFatalFailure());
    // Handles are collected before the loss, because the list is emptied by it. They can be asked
    // afterwards whether their portal is gone, which raw pointers cannot.
    std::vector<engine::Handle<Portal>> open(Portal::portals.begin(), Portal::portals.end());
    bm->Lose(1);
    // The portals are checked once the stage animation started by the loss is over, not right
    // after Lose.
    ASSERT_TRUE(Run([this] { return !bm->NextStageAnimationFlag; }, 5));
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Idle);
    EXPECT_TRUE(Portal::portals.empty());
    EXPECT_TRUE(ObstacleController_Buff::obstacleController_Buffs.empty());
    for (const auto& h : open) EXPECT_FALSE(h);
}

}  // namespace
