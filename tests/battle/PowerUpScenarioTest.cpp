// The power-up offer in the boss fights of idle maps 2 and 3, booted as the game boots on the
// shipped tables and templates: the marker shows once the stage's fade is over, the hero walks up
// to it, the dialog stops the world and is used as a player uses it (a trial weapon taken, a
// refused ad, a paid reroll and the second reroll refused, a skill picked); only the battle's
// attribute sets change, never the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BossFightSteps.h"
#include "data/WeaponData.h"
#include "profile/PlayerDataSave.h"
#include "services/AdsManager.h"
#include "weapons/WeaponController.h"

namespace {

constexpr int kTrialBossMap = 2;   // the trial-weapon offer: the rifle
constexpr int kRerollBossMap = 3;  // the plain offer with a reroll
constexpr int kRifle = 13;

class PowerUpScenario : public battletest::PowerUpFightTest {};

TEST_F(PowerUpScenario, TheHeroWalksToTheMarkerAndTakesTheTrialWeapon) {
    ASSERT_NO_FATAL_FAILURE(StartBossFight(kTrialBossMap));
    ASSERT_NO_FATAL_FAILURE(WalkToTheMarker());
    ASSERT_NO_FATAL_FAILURE(WaitForTheCards(3));
    // The rifle's trial first, then the pistol's fourth skill two levels up, then another skill.
    EXPECT_EQ(Card(0).elementType, WeaponSkillElement::ElementType::TrailWeapon);
    EXPECT_EQ(Card(0).ElementWeaponID, kRifle);
    EXPECT_TRUE(Card(0).TrailFlag->activeSelf());
    EXPECT_EQ(Card(1).ElementWeaponID, kPistol);
    EXPECT_EQ(Card(1).ElementWeaponSkillIndex, 3);
    EXPECT_EQ(Card(1).ElementWeaponSkillLevel, std::min(savedPistol[3] + 2, 5));
    // No reroll on this map; the take-all button of its kind is shown.
    EXPECT_FALSE(Ui()->RefreshButtonObj->activeSelf());
    ASSERT_TRUE(Ui()->GetAllButtonObj2->activeSelf());

    // A refused take-all ad leaves the dialog as it was.
    ErrorMsgTestAccess::ClearShown();
    AdsManager::StandInOutcome = AdsManager::Outcome::Refuse;
    const auto drawn = Ui()->WeaponSkillSelectList;
    ASSERT_TRUE(Press("Panel/GetAllButton2"));
    EXPECT_EQ(Toasts(AdsManager::kRefusedMsg), 1);
    EXPECT_TRUE(Dialog()->activeSelf());
    EXPECT_EQ(Ui()->WeaponSkillSelectList, drawn);
    EXPECT_FALSE(Set(1).weaponData);
    AdsManager::StandInOutcome = AdsManager::Outcome::Pay;

    // Confirm with nothing picked asks for a card; the trial card is then picked and confirmed.
    ASSERT_TRUE(Press("Panel/SelectButton"));
    EXPECT_EQ(Toasts(WeaponSkillSelectUI::kPickFirstMsg), 1);
    ASSERT_TRUE(Press("Panel/Elements/Slot0/Element"));
    EXPECT_TRUE(Card(0).HighLight->activeSelf());
    ASSERT_TRUE(Press("Panel/SelectButton"));
    EXPECT_FALSE(Dialog()->activeSelf());
    world->Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The rifle fills the first empty slot and the hero holds it, for this battle only.
    ASSERT_TRUE(Set(1).weaponData);
    EXPECT_EQ(Set(1).weaponData->m_ID, kRifle);
    EXPECT_EQ(HeroController::Active->WeaponIndex, 1);
    engine::Object* button = world->Find("UIRoot/Screens/BattleUI/WeaponButtons/WeaponButton1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());  // the battle panel shows the rifle's button
    ASSERT_TRUE(RunUntil(
        [] {
            const WeaponController* w = HeroController::Active->weaponController;
            return w && w->weaponDataNow && w->weaponDataNow->m_ID == kRifle;
        },
        2));
    EXPECT_EQ(DataManager::GetWeaponInfo(kPistol)->SkillLevelList, savedPistol);
    const PlayerDataSave::DeckInfo* deck = PlayerDataSave::CurrentDeck();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->Deck_WeaponIds[1], 0);
    // The marker fades and leaves: the dialog does not open again.
    engine::Object* marker = BattleManager::Active->PowerUpGroupObj.Get();
    ASSERT_TRUE(RunUntil([marker] { return !marker->activeSelf(); }, 2));
    Frames(90);
    EXPECT_FALSE(Dialog()->activeSelf());
}

TEST_F(PowerUpScenario, ARefusedAdChangesNothingAPaidOneRerollsOnceAndThePickStaysInTheBattle) {
    ASSERT_NO_FATAL_FAILURE(StartBossFight(kRerollBossMap));
    ASSERT_NO_FATAL_FAILURE(WalkToTheMarker());
    ASSERT_NO_FATAL_FAILURE(WaitForTheCards(3));
    ASSERT_TRUE(Ui()->RefreshButtonObj->activeSelf());
    EXPECT_FALSE(Ui()->GetAllButtonObj->activeSelf());  // not a random defence battle
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(i).ElementWeaponID, kPistol);
        EXPECT_EQ(Card(i).ElementWeaponSkillLevel,
                  savedPistol.at(size_t(Card(i).ElementWeaponSkillIndex)) + 1);
    }

    // Refused and failed ads: the service's toast, the same cards, the reroll still unused.
    ErrorMsgTestAccess::ClearShown();
    const auto drawn = Ui()->WeaponSkillSelectList;
    for (auto [outcome, toast] : {std::pair{AdsManager::Outcome::Refuse, AdsManager::kRefusedMsg},
                                  std::pair{AdsManager::Outcome::Fail, AdsManager::kFailedMsg}}) {
        AdsManager::StandInOutcome = outcome;
        ASSERT_TRUE(Press("Panel/RefreshButton"));
        EXPECT_EQ(Toasts(toast), 1);
        EXPECT_EQ(Ui()->WeaponSkillSelectList, drawn);
        EXPECT_FALSE(Ui()->RefreshFlag);
        EXPECT_TRUE(Dialog()->activeSelf());
    }

    // A paid ad draws again and refills the same three cards.
    AdsManager::StandInOutcome = AdsManager::Outcome::Pay;
    ASSERT_TRUE(Press("Panel/Elements/Slot1/Element"));
    ASSERT_TRUE(Press("Panel/RefreshButton"));
    EXPECT_TRUE(Ui()->RefreshFlag);
    EXPECT_EQ(Ui()->SelectElementIndex, -1);
    Frames(20);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(i).ElementWeaponSkillIndex, Ui()->WeaponSkillSelectList[i].SkillIndex);
        EXPECT_TRUE(Card(i).gameObject()->activeSelf());
    }
    // The second reroll of this opening is refused without an ad.
    ASSERT_TRUE(Press("Panel/RefreshButton"));
    EXPECT_EQ(Toasts(WeaponSkillSelectUI::kRerollUsedMsg), 1);

    // The middle card is picked: its skill takes the card's level in the battle's set only.
    ASSERT_TRUE(Press("Panel/Elements/Slot1/Element"));
    const int skill = Card(1).ElementWeaponSkillIndex;
    const int level = Card(1).ElementWeaponSkillLevel;
    ASSERT_TRUE(Press("Panel/SelectButton"));
    EXPECT_FALSE(Dialog()->activeSelf());
    EXPECT_EQ(Set(0).SkillLevels.at(size_t(skill)), level);
    EXPECT_EQ(DataManager::GetWeaponInfo(kPistol)->SkillLevelList, savedPistol);
    world->Step(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
}

}  // namespace
