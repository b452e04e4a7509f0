// One boss fight of idle map 3 played through, booted as the game boots on the shipped tables and
// templates: the hero walks up to the power-up marker, rerolls the plain offer through a paid ad,
// takes a card for this battle only, and once the world runs again a dragged air strike kills a
// group of enemies where the finger let go.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "BossFightSteps.h"
#include "combat/Tech.h"
#include "data/MapData.h"
#include "enemies/EnemyController.h"
#include "engine/input/Input.h"
#include "projectiles/BlackHawk.h"
#include "projectiles/Bomb.h"
#include "services/AdsManager.h"
#include "ui/WeaponSkillSelectRules.h"

namespace {

using battletest::LiveInBattle;
using battletest::OnScreen;

constexpr int kNormalOfferMap = 3;
constexpr int kBombWeapon = 911;
constexpr int kHudFinger = 3;
constexpr const char* kAirStrikeButton = "UIRoot/Screens/BattleUI/SkillIconGroup/SkillButton1";

class PowerUpAndAirStrikeFight : public battletest::PowerUpFightTest {
protected:
    // Three different pistol skills, each one level above what the battle's set holds now.
    void ExpectPistolCardsOneLevelUp() {
        const WeaponAttInfo& pistol = Set(0);
        EXPECT_NE(Card(0).ElementWeaponSkillIndex, Card(1).ElementWeaponSkillIndex);
        EXPECT_NE(Card(0).ElementWeaponSkillIndex, Card(2).ElementWeaponSkillIndex);
        EXPECT_NE(Card(1).ElementWeaponSkillIndex, Card(2).ElementWeaponSkillIndex);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const WeaponSkillElement& card = Card(i);
            EXPECT_TRUE(card.gameObject()->activeSelf());
            EXPECT_EQ(card.elementType, WeaponSkillElement::ElementType::Skill);
            EXPECT_EQ(card.ElementWeaponID, kPistol);
            ASSERT_GE(card.ElementWeaponSkillIndex, 0);
            ASSERT_LT(card.ElementWeaponSkillIndex, WeaponSkillSelectRules::kSkillCount);
            EXPECT_EQ(card.ElementWeaponSkillIndex, Ui()->WeaponSkillSelectList.at(i).SkillIndex);
            EXPECT_EQ(card.ElementWeaponSkillLevel,
                      pistol.SkillLevels.at(size_t(card.ElementWeaponSkillIndex)) + 1);
        }
    }
};

TEST_F(PowerUpAndAirStrikeFight, TheHeroTakesARerolledCardAndAnAirStrikeKillsAGroup) {
    ASSERT_NO_FATAL_FAILURE(BootOnIdleMap());
    Tech::TechSkillUnlock = {false, true, false};                 // repair, air strike, speed-up
    Tech::TechAttMap[Tech::AttEnum::BombSkillDamageValue] = 1e9;  // one blast is surely enough
    ASSERT_NO_FATAL_FAILURE(BeginBossFight(kNormalOfferMap));
    ASSERT_TRUE(BattleManager::MapID_Now);
    ASSERT_EQ(BattleManager::MapID_Now->m_PowerUp, int(WeaponSkillSelectRules::Type::Normal));

    // The marker shows after the fade; the hero starts out of reach and walks up to it.
    ASSERT_NO_FATAL_FAILURE(WalkToTheMarker());
    engine::Object* marker = BattleManager::Active->PowerUpGroupObj.Get();
    EXPECT_GT(std::fabs(heroXAtFadeEnd - marker->transform()->position().x),
              PowerUpIconEffect::kOpenDistance);
    ASSERT_NO_FATAL_FAILURE(WaitForTheCards(3));
    ASSERT_TRUE(Ui()->RefreshButtonObj->activeSelf());
    EXPECT_FALSE(Ui()->GetAllButtonObj->activeSelf());
    EXPECT_FALSE(Ui()->GetAllButtonObj2->activeSelf());
    ASSERT_NO_FATAL_FAILURE(ExpectPistolCardsOneLevelUp());

    // A paid ad draws again: the pick is dropped and the three cards come back with the new draw,
    // the world still stopped.
    AdsManager::StandInOutcome = AdsManager::Outcome::Pay;
    ASSERT_TRUE(Press("Panel/Elements/Slot0/Element"));
    EXPECT_EQ(Ui()->SelectElementIndex, 0);
    ASSERT_TRUE(Press("Panel/RefreshButton"));
    EXPECT_TRUE(Ui()->RefreshFlag);
    EXPECT_EQ(Ui()->SelectElementIndex, -1);
    EXPECT_EQ(AdsManager::nowAdsType, AdsManager::AdsType::None);  // the reward was paid out
    Frames(20);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectPistolCardsOneLevelUp());

    // The last card is picked and confirmed: its skill has the card's level in the battle's set,
    // the saved pistol is untouched, the world runs again and the marker leaves.
    ASSERT_TRUE(Press("Panel/Elements/Slot2/Element"));
    const size_t skill = size_t(Card(2).ElementWeaponSkillIndex);
    const int level = Card(2).ElementWeaponSkillLevel;
    ASSERT_TRUE(Press("Panel/SelectButton"));
    EXPECT_FALSE(Dialog()->activeSelf());
    EXPECT_EQ(Set(0).SkillLevels.at(skill), level);
    EXPECT_EQ(DataManager::GetWeaponInfo(kPistol)->SkillLevelList, savedPistol);
    world->Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
    ASSERT_TRUE(RunUntil([marker] { return !marker->activeSelf(); }, 2)) << "the marker stayed";

    // A group of three near the far end, too tough for the guns in the time the strike takes.
    BattleManager* bm = BattleManager::Active;
    ASSERT_TRUE(bm && bm->bombArea);
    const std::vector<engine::Handle<EnemyController>> group = battletest::ToughGroup(*bm);
    ASSERT_EQ(group.size(), 3u);
    const glm::vec3 centre = battletest::ToughGroupCentre();

    // The HUD's skill button arms the strike; a finger drags over the lane to the group and lets go.
    BattleManager::SkillEnegy = 100;
    ASSERT_TRUE(engine::UiTest::Click(*world, kAirStrikeButton, kHudFinger));
    ASSERT_TRUE(BattleManager::BombSelectArea);
    world->Step(kFrame);
    engine::InputFeed::PointerDown(0, OnScreen({1, 0, 6}));
    world->Step(kFrame);
    EXPECT_TRUE(bm->bombArea->activeSelf());
    engine::InputFeed::PointerMove(0, OnScreen(centre));
    world->Step(kFrame);
    const glm::vec3 target = bm->bombArea->transform()->position();
    EXPECT_NEAR(target.x, centre.x, 0.05f);
    EXPECT_NEAR(target.z, centre.z, 0.05f);
    engine::InputFeed::PointerUp(0, OnScreen(centre));
    world->Step(kFrame);
    EXPECT_FALSE(BattleManager::BombSelectArea);
    EXPECT_NEAR(BattleManager::SkillEnegy, 80, 0.2);  // the cost of 20, a frame's gain back
    BlackHawk* pass = LiveInBattle<BlackHawk>();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->DropBombZ, target.z);

    // The bomb falls onto the marked point and its blast kills the whole group.
    ASSERT_TRUE(RunUntil([] { return LiveInBattle<Bomb>() != nullptr; }, 3)) << "no bomb was dropped";
    engine::Handle<Bomb> bomb(LiveInBattle<Bomb>());
    ASSERT_TRUE(RunUntil([&bomb] { return bomb && bomb->isFuzeActive; }, 3)) << "the bomb never landed";
    EXPECT_NEAR(bomb->transform()->position().x, target.x, 0.05f);
    EXPECT_NEAR(bomb->transform()->position().z, target.z, 0.05f);
    ASSERT_TRUE(RunUntil([&bomb] { return bomb && bomb->isHit; }, 1)) << "the blast hit nothing";
    for (const auto& e : group) {
        ASSERT_TRUE(e) << "a group member left before the blast was checked";
        EXPECT_TRUE(e->IsDead());
        EXPECT_EQ(e->KilledByWeaponID, kBombWeapon);
    }
    EXPECT_EQ(BattleManager::NowState, BattleManager::State::Boss);
}

}  // namespace
