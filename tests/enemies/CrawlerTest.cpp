// The crawler boss's defence phases on its shipped body and behaviour template, with the shipped
// small portal: thresholds, the least length of a phase, the ways a phase ends and a late portal.
#include <gtest/gtest.h>

#include <vector>

#include "../battle/FlowTestSupport.h"
#include "AlienTestSupport.h"
#include "battle/Portal.h"
#include "enemies/EnemyAImanager_Alien_Crawler.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"

namespace {

using alientest::AlienFixture;
using battletest::Spawn;
using DT = WeaponController::DamageType;

class CrawlerTest : public AlienFixture {
protected:
    void SetUp() override {
        AlienFixture::SetUp();
        Enemy(Portal::SmallPortalID).m_Prefab = "EnemyPrefab/Portal/Portal_Small";
        Buff(200701, EnemyBuff::Type::FixDamageRatio, 900, 0, 1);
        EnemyData& row = Kind(1141, "AI_Alien_Crawler", "EnemyPrefab/Alien_Crawler");
        row.m_HpPercent = 1000;
        row.m_IsBoss = true;
        crawler = Spawn(1141, 1, 2, 0);  // at its attack row
        crawler->enemyMoveManager->setEnabled(false);
        ai = Ai<EnemyAImanager_Alien_Crawler>(crawler);
        ai->AttackTimeMax = 1000;  // it never swings here
        // No portals unless a case asks for them.
        ai->CreatPosList.clear();
        ai->CreatEnemyID.clear();
        ai->CreatDelayTimeList.clear();
    }
    void Health(double ratio) { crawler->Hp = crawler->Hp_Max * ratio; }
    void Portals(std::vector<float> delays) {
        ai->CreatDelayTimeList = delays;
        ai->CreatPosList.assign(delays.size(), glm::vec2(1, 16));
        ai->CreatEnemyID.assign(delays.size(), 0);  // gates that send nobody
    }
    // Frames until the running phase ends; answers its length.
    double PhaseLength(double limit = 20) {
        double t = 0;
        while (ai->DefenceFlag && t < limit) {
            world->Step(1.0 / 45);
            t += 1.0 / 45;
        }
        return t;
    }

    EnemyController* crawler = nullptr;
    EnemyAImanager_Alien_Crawler* ai = nullptr;
};

TEST_F(CrawlerTest, ThresholdsStartOnePhaseEachFromTheHighestDown) {
    ASSERT_EQ(ai->HPList, (std::vector<float>{0.3f, 0.6f}));
    Health(0.61);
    Run(0.2);
    EXPECT_FALSE(ai->DefenceFlag);
    Health(0.55);
    Run(0.05);
    ASSERT_TRUE(ai->DefenceFlag);
    EXPECT_EQ(ai->EffectIndex, 1);
    EXPECT_TRUE(ai->_animator()->GetBool("DefenceFlag"));
    EXPECT_EQ(crawler->BuffExist(200701), 1);
    EXPECT_NEAR(PhaseLength(), 2, 0.1);  // alone on the field: its first least length of 2 s
    EXPECT_FALSE(ai->_animator()->GetBool("DefenceFlag"));
    Run(0.1);
    EXPECT_EQ(crawler->BuffExist(200701), 0);

    Health(0.45);  // the 60 % phase has run
    Run(0.5);
    EXPECT_FALSE(ai->DefenceFlag);
    // The countdown is not set again: alone, the crawler leaves this phase in the frame it starts.
    Health(0.25);
    world->Step(1.0 / 45);
    EXPECT_EQ(ai->EffectIndex, 0);
    EXPECT_FALSE(ai->DefenceFlag);
    EXPECT_LE(ai->CheckDelayTime, 0);
    Health(0.05);
    Run(0.5);
    EXPECT_FALSE(ai->DefenceFlag);
}

TEST_F(CrawlerTest, AFallFromSeventyToTwentyPercentStartsOnlyTheLowestPhase) {
    Health(0.7);
    Run(0.2);
    Health(0.2);
    Run(0.05);
    ASSERT_TRUE(ai->DefenceFlag);
    EXPECT_EQ(ai->EffectIndex, 0);
    PhaseLength();
    Run(0.5);
    EXPECT_FALSE(ai->DefenceFlag) << "the 60 % threshold lies above the one taken";
}

TEST_F(CrawlerTest, NoThresholdsNoPhase) {
    ai->HPList.clear();
    Health(0.01);
    Run(0.5);
    EXPECT_FALSE(ai->DefenceFlag);
}

// The least length is the latest portal delay + 2, even with nobody else on the field.
TEST_F(CrawlerTest, PortalDelaysOfOneAndThreeHoldThePhaseFiveSeconds) {
    Portals({1, 3});
    Health(0.5);
    Run(0.05);
    ASSERT_TRUE(ai->DefenceFlag);
    EXPECT_NEAR(ai->CheckDelayTime, 5, 0.1);
    Run(1.0);
    ASSERT_EQ(ai->portals.size(), 1u);
    const Portal* first = ai->portals[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Pos, glm::vec2(1, 16));
    EXPECT_FLOAT_EQ(first->CreatEnemyMin, 1);
    EXPECT_FLOAT_EQ(first->CreatEnemyMax, 1);
    Run(2.0);
    EXPECT_EQ(ai->portals.size(), 2u);
    EXPECT_NEAR(PhaseLength() + 3.05, 5, 0.1);
    EXPECT_TRUE(ai->portals.empty());
}

// Summoned enemies hold the phase until they are gone; a portal's enemy comes one second after it
// opens.
TEST_F(CrawlerTest, ThePhaseLastsWhileItsPortalsEnemiesLive) {
    Enemy(1099);
    Group(41, 1099);
    Portals({1});
    ai->CreatEnemyID = {41};
    Health(0.5);
    Run(2.2);
    ASSERT_EQ(Count(1099), 1);
    EnemyController* guard = nullptr;
    for (EnemyController* e : BattleManager::enemys)
        if (e->TableEnemyID == 1099) guard = e;
    guard->enemyMoveManager->setEnabled(false);
    Run(2.0);  // the least length (3 s) has run out
    EXPECT_TRUE(ai->DefenceFlag);
    guard->GetDamage(1e9, DT::Strike, 0);
    Run(0.05);
    EXPECT_FALSE(ai->DefenceFlag);
}

TEST_F(CrawlerTest, TheFadeEndsThePhaseAtOnceAndALatePortalStillJoins) {
    Portals({0.5f, 3});
    Health(0.5);
    Run(1.0);
    ASSERT_TRUE(ai->DefenceFlag);
    ASSERT_EQ(ai->portals.size(), 1u);
    engine::Handle<Portal> early = ai->portals[0];
    battle->NextStageAnimationFlag = true;
    world->Step(1.0 / 45);
    EXPECT_FALSE(ai->DefenceFlag);
    EXPECT_TRUE(ai->portals.empty());
    EXPECT_TRUE(early->IsClosing());
    battle->NextStageAnimationFlag = false;
    Run(0.1);
    EXPECT_EQ(crawler->BuffExist(200701), 0);

    // The second portal's delay ends after its phase: it opens all the same.
    Run(2.0);
    ASSERT_EQ(ai->portals.size(), 1u);
    engine::Handle<Portal> late = ai->portals[0];
    ASSERT_TRUE(late);
    EXPECT_FALSE(ai->DefenceFlag);
    Run(4.0);  // it closes at the end of its life and goes
    EXPECT_FALSE(late);
    ASSERT_EQ(ai->portals.size(), 1u);
    EXPECT_FALSE(ai->portals[0]);
    // The next phase closes what is left, the gone portal skipped.
    ai->CreatDelayTimeList.clear();
    Health(0.2);
    Run(0.05);
    ASSERT_TRUE(ai->DefenceFlag);
    PhaseLength();
    EXPECT_TRUE(ai->portals.empty());
}

TEST_F(CrawlerTest, DeathEndsThePhase) {
    Portals({5});
    Health(0.5);
    Run(0.05);
    ASSERT_TRUE(ai->DefenceFlag);
    ASSERT_EQ(crawler->GetDamage(1e9, DT::Strike, 0), 2);
    Run(0.05);
    EXPECT_FALSE(ai->DefenceFlag);
    Run(5.5);  // its body is gone before its portal's delay ends: no portal opens
    EXPECT_TRUE(Portal::portals.empty());
}

// A portal row without its template opens nothing, says so once, and the phase still runs.
TEST_F(CrawlerTest, AMissingPortalTemplateIsSaidOnceAndThePhaseGoesOn) {
    Portal::ResetStatics();  // no fault said yet
    flowtest::LogLines log;
    Enemy(Portal::SmallPortalID).m_Prefab = "EnemyPrefab/Portal/NoSuchPortal";
    Portals({0.2f, 0.4f});
    Health(0.5);
    Run(0.05);
    EXPECT_NEAR(PhaseLength() + 0.05, 2.4, 0.1);
    EXPECT_TRUE(ai->portals.empty());
    EXPECT_TRUE(Portal::portals.empty());
    int said = 0;
    for (const std::string& line : log.errors) said += line.find("9100002") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

}  // namespace
