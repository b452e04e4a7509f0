// The air strike in the first idle map's boss fight, booted as the game boots on the shipped
// tables and templates: the skill button armed with the energy it costs, a drag over the lane to a
// group of enemies (the finger's ray meeting the scene's touch ground), the release, the helicopter's pass,
// the bomb's fall and landing, the group killed by the blast and the cooldown cut for each kill by the
// heroes' bonus.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BossFightSteps.h"
#include "GameRecorders.h"
#include "UiTest.h"
#include "WholeGameTest.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "combat/HeroTeamAtt.h"
#include "combat/Tech.h"
#include "enemies/EnemyController.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/Bomb.h"
#include "ui/UIManager.h"

namespace {

using battletest::LiveInBattle;
using battletest::OnScreen;

constexpr const char* kAirStrikeButton = "UIRoot/Screens/BattleUI/SkillIconGroup/SkillButton1";
constexpr const char* kTips = "UIRoot/Screens/BattleTipsUI";
constexpr const char* kBossButton =
    "UIRoot/Screens/MainUIObj/IdleMapHUD/StageIconGroup/BossButtonGroup/Marker1/ButonBg";
constexpr double kFrame = 1.0 / 45;
constexpr int kHudFinger = 3;
constexpr float kCutPerKill = 0.25f;  // the heroes' BombSkillKillCDReduce

class AirStrikeScenario : public battletest::WholeGameTest {
protected:
    // Idle map 1 up with the air strike researched, then its boss fight started and the tips read.
    void StartBossFight() {
        Boot("", 11);
        ASSERT_TRUE(RunUntil(
            [] {
                return BattleManager::idleMapDataNow && BattleManager::Active &&
                       !BattleManager::Active->NextStageAnimationFlag && HeroController::Active;
            },
            60));
        Tech::TechSkillUnlock = {false, true, false};  // repair, air strike, speed-up
        BattleManager::KillNum = BattleManager::idleMapDataNow->m_KillNumMax;
        world->Advance(1, 45);
        ASSERT_TRUE(engine::UiTest::Click(*world, kBossButton));
        ASSERT_EQ(BattleManager::NowState, BattleManager::State::Boss);
        ASSERT_TRUE(RunUntil([] { return BattleManager::StageID == 1 && BattleManager::BattleStart; }, 10));
        engine::Object* tips = world->Find(kTips);
        ASSERT_TRUE(tips);
        ASSERT_TRUE(RunUntil([tips] { return tips->activeSelf(); }, 2));
        for (int frame = 0; frame < 200 && tips->activeSelf(); ++frame) {
            ASSERT_TRUE(engine::UiTest::Click(*world, kTips, kHudFinger));
            world->Step(kFrame);
        }
        ASSERT_FALSE(tips->activeSelf());
    }
};

TEST_F(AirStrikeScenario, ADraggedStrikeKillsAGroupAndEachKillCutsTheCooldown) {
    StartBossFight();
    BattleManager* bm = BattleManager::Active;
    ASSERT_TRUE(bm && bm->bombArea);
    ASSERT_GT(HeroTeamAtt::TotalHeroAtt_AutoAttack(), 0);
    AttClass::heroAttInfo->BombSkillKillCDReduce = kCutPerKill;
    // Research far past the table's levels, so one blast is surely enough for the group.
    Tech::TechAttMap[Tech::AttEnum::BombSkillDamageValue] = 1e9;

    // A group of three near the far end, too tough for the guns in the second it takes.
    const std::vector<engine::Handle<EnemyController>> group = battletest::ToughGroup(*bm);
    ASSERT_EQ(group.size(), 3u);
    const glm::vec3 centre = battletest::ToughGroupCentre();

    // Energy for the skill; its button arms it and dims the map; the marker waits for the finger.
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(engine::UiTest::Click(*world, kAirStrikeButton, kHudFinger));
    ASSERT_TRUE(BattleManager::BombSelectArea);
    world->Step(kFrame);
    EXPECT_FALSE(bm->bombArea->activeSelf());

    // The finger goes down by the barricade, where the map's limit box keeps the point 8 deep,
    // drags to the group and lets go there.
    engine::InputFeed::PointerDown(0, OnScreen({1, 0, 6}));
    world->Step(kFrame);
    EXPECT_TRUE(bm->bombArea->activeSelf());
    EXPECT_NEAR(bm->bombArea->transform()->position().x, 1, 0.05f);
    EXPECT_NEAR(bm->bombArea->transform()->position().z, 8, 0.05f);
    engine::InputFeed::PointerMove(0, OnScreen(centre));
    world->Step(kFrame);
    const glm::vec3 target = bm->bombArea->transform()->position();
    EXPECT_NEAR(target.x, centre.x, 0.05f);
    EXPECT_NEAR(target.z, centre.z, 0.05f);
    engine::InputFeed::PointerUp(0, OnScreen(centre));
    world->Step(kFrame);
    EXPECT_FALSE(BattleManager::BombSelectArea);      // the one charge is spent
    EXPECT_NEAR(BattleManager::SkillEnegy, 80, 0.2);  // the cost of 20 paid, a frame's gain back
    EXPECT_EQ(BattleManager::BombIndex, 1);
    BlackHawk* pass = LiveInBattle<BlackHawk>();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->DropBombZ, target.z);

    // The helicopter passes and drops the bomb over the marker; it falls and lands on the lane.
    ASSERT_TRUE(RunUntil([] { return LiveInBattle<Bomb>() != nullptr; }, 3)) << "no bomb was dropped";
    engine::Handle<Bomb> bomb(LiveInBattle<Bomb>());
    const float dropHeight = bomb->transform()->position().y;
    EXPECT_GT(dropHeight, 2);
    ASSERT_TRUE(RunUntil([&bomb] { return bomb && bomb->isFuzeActive; }, 3)) << "the bomb never landed";
    EXPECT_EQ(bomb->transform()->position().y, bomb->HitGroundY);
    EXPECT_FALSE(bm->bombArea->activeSelf());

    // The checker hands the group over a few frames later: each kill cuts 0.25 s off the cooldown
    // on top of the frame's own time.
    int killedByTheBlast = 0;
    float cut = 0;
    for (int frame = 0; frame < 30 && bomb && !bomb->isHit; ++frame) {
        std::vector<engine::Handle<EnemyController>> live(BattleManager::enemys.begin(),
                                                          BattleManager::enemys.end());
        const float before = BattleManager::bossBattleSkills[0].CDTime;
        world->Step(kFrame);
        if (!bomb || !bomb->isHit) continue;
        for (const auto& e : live) killedByTheBlast += e && e->IsDead() && e->KilledByWeaponID == 911;
        cut = before - BattleManager::bossBattleSkills[0].CDTime - float(kFrame);
    }
    ASSERT_TRUE(bomb && bomb->isHit) << "the blast hit nothing";
    for (const auto& e : group) EXPECT_TRUE(!e || e->IsDead());
    EXPECT_GE(killedByTheBlast, 3);
    EXPECT_NEAR(cut, kCutPerKill * float(killedByTheBlast), 1e-3);

    // The helicopter's flight ends and the bomb leaves 1.5 s after landing: nothing stays out.
    ASSERT_TRUE(RunUntil([] { return !LiveInBattle<Bomb>() && !LiveInBattle<BlackHawk>(); }, 4));
    EXPECT_TRUE(BattleManager::NowState == BattleManager::State::Boss);
}

}  // namespace
