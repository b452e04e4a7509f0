// The power-up dialog from its shipped template: opening (and closing at once when there is
// nothing to offer), the card-by-card reveal on real time, the card faces, selecting and
// confirming, the reroll and take-all ads, and the pause it holds with other pause dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "battle/BattleManager.h"
#include "combat/AttClass.h"
#include "combat/WeaponAttInfo.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/LanguageData.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "data/WeaponData.h"
#include "data/WeaponSkillData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "ui/ExitBattleUI.h"
#include "ui/UIManager.h"
#include "ui/WeaponSkillElement.h"
#include "ui/WeaponSkillSelectUI.h"

namespace {

using Type = WeaponSkillSelectUI::Type;
using ET = WeaponSkillElement::ElementType;
// A reveal step of 0.15 s spans about nine of these frames, which leaves room to stop between two
// cards.
constexpr float kFrame = 1.0f / 60;
// Both weapons have a table row, but skill rows are written for the pistol alone, so the rifle can
// be offered as a weapon and not through a skill.
constexpr int kPistol = 1, kRifle = 13;
const glm::vec4 kSelect{0.35f, 0.3f, 0.12f, 1}, kNormal{0.2f, 0.22f, 0.28f, 1};  // the template's colours

// The shipped dialog in place of the screen layer's placeholder, a battle on a map this suite
// writes, and a deck of the pistol (skills 0 to 3 at level 1 of 5) in slot 0.
class PowerUpDialog : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        // The content roots are shared by the whole process; TearDown puts these back for the
        // tests that follow.
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Screen::SetSize(1080, 1920);
        // A fixed seed makes the draws repeat from run to run.
        engine::Random::InitState(125);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // The glow shown after a picked skill comes from this pool.
        world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        ui->ButtonSprites = {"Usable", "Unusable", ""};
        engine::Object* o = engine::Instantiate(WeaponSkillSelectUI::Path, canvas);
        ASSERT_NE(o, nullptr);
        // The dialog is hidden before the manager gets it, so that Open() is what activates it.
        o->SetActive(false);
        ui->WeaponPowerUpUIObj = o;
        dialog = o->GetComponent<WeaponSkillSelectUI>();
        ASSERT_NE(dialog, nullptr);
        // Card() and Revealed() index cards 0 to 2 without a check of their own. A failed ASSERT
        // in SetUp keeps the test body from running.
        ASSERT_EQ(dialog->weaponSkillElements.size(), 3u);

        DataTables::WeaponTable.emplace();
        DataTables::WeaponSkillTable.emplace();
        DataTables::LanguagesTable.emplace();
        Weapon(kPistol, 0, 501);
        Weapon(kRifle, 2, 513);
        for (int k = 0; k < 4; ++k) Skill(kPistol, k);
        Text(91112, "Use &1 in this battle");
        Text(91113, "Trial weapon");
        Text(91102, "Refill the ammo of &1");
        Text(91103, "Ammo supply");
        Text(501, "Pistol");
        Text(513, "Rifle");
        for (int k = 0; k < 4; ++k) {
            Text(700 + k, "Skill " + std::to_string(k));
            // The two wide spaces (U+3000) must vanish on the card: at level 3 the expected text
            // is "Damage +30%more".
            Text(800 + k, "Damage +&1%\u3000\u3000more");
        }
        map.m_ID = 2;
        map.m_PowerUp = int(Type::Normal);
        // The battle points at the fixture's own row, so a test can change map.m_PowerUp after
        // SetUp and the next opening follows it.
        BattleManager::MapID_Now = &map;
        BattleManager::NowState = BattleManager::State::Boss;
        AttClass::Link();
        // Skills 4 to 6 have no table row here, so their zero levels do not make them candidates.
        Deck({{kPistol, {1, 1, 1, 1, 0, 0, 0}}});
        // Toasts and sounds recorded so far are dropped, so the tests count from zero.
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
        world->Step(kFrame);
    }
    void TearDown() override {
        // The world goes first, so its objects are torn down while the content roots and the
        // static state are still in place.
        world.reset();
        engine::Resources::SetRoots(savedRoots_);
        testsupport::ResetProcessState();
    }
    static void Weapon(int id, int quality, int name) {
        auto row = std::make_shared<WeaponData>();
        row->m_ID = id;
        row->m_Quality = quality;
        row->m_Name = name;
        row->m_Icon = "UI/Icon/Weapon/Weapon_" + std::to_string(id);
        (*DataTables::WeaponTable)[id] = row;
    }
    // Skill k's row: level L gives the value 10 x L; name text 700 + k, description 800 + k.
    static void Skill(int weapon, int k) {
        auto row = std::make_shared<WeaponSkillData>();
        // Ids count skills from 1: the pistol's skill 2 has row 1003, and its skill 5 would have
        // row 1006.
        row->m_Id = weapon * 1000 + k + 1;
        row->m_Name = 700 + k;
        row->m_Desc = 800 + k;
        row->m_IconName = "UI/Icon/WeaponSkill/Skill_" + std::to_string(row->m_Id);
        row->m_LevelMax = 5;
        // Entry 0 belongs to level 1, so level 3 reads entry 2 and gives 30.
        for (int l = 1; l <= 5; ++l) row->LevelValueList.push_back({float(10 * l), 0, 0});
        (*DataTables::WeaponSkillTable)[row->m_Id] = row;
    }
    static void Text(int id, const std::string& s) {
        auto row = std::make_shared<LanguageData>();
        row->m_ID = id;
        row->m_zhHans = s;
        (*DataTables::LanguagesTable)[id] = row;
    }
    struct Slot {
        int id;
        std::vector<int> levels;
    };
    // Replaces the whole deck with new set objects. Cards that are already filled keep the weapon
    // id they were given, which the test of a weapon that left the deck relies on.
    static void Deck(const std::vector<Slot>& slots) {
        AttClass::weaponAttInfos.clear();
        for (const Slot& s : slots) {
            auto set = std::make_shared<WeaponAttInfo>();
            // A null row is what marks a slot as empty; the trial weapon looks for such a slot.
            set->weaponData = s.id > 0 ? DataTables::GetWeaponData(s.id) : nullptr;
            set->SkillLevels = s.levels;
            AttClass::weaponAttInfos.push_back(set);
        }
    }
    void Open() { ui->OpenWeaponPowerUpUIObj(true); }
    bool IsOpen() const { return dialog->gameObject()->activeSelf(); }
    // Steps frame by frame, since an open dialog holds the time scale at 0 and its reveal has to
    // run on real time. It may run one frame over: 0.2 s takes 12 or 13 steps, depending on
    // rounding.
    void Real(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world->Step(kFrame);
    }
    WeaponSkillElement& Card(size_t i) const { return *dialog->weaponSkillElements[i]; }
    bool CardShown(size_t i) const { return Card(i).gameObject()->activeSelf(); }
    int Revealed() const {
        int n = 0;
        for (size_t i = 0; i < 3; ++i) n += CardShown(i);
        return n;
    }
    static int Toasts(int id) {
        const std::vector<int> ids = ErrorMsgTestAccess::ShownIds();
        return int(std::count(ids.begin(), ids.end(), id));
    }
    static int Sounds(const char* name) {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            n += r.operation == "PlaySFX" && r.name == name;
        return n;
    }
    // Opens and waits until every card the draw holds is shown.
    void OpenAndReveal() {
        Open();
        // A failed ASSERT ends this helper but not the test that called it.
        ASSERT_TRUE(IsOpen());
        // Three reveal steps take 0.45 s, so 0.6 s covers a full draw.
        Real(0.6f);
    }

    std::unique_ptr<engine::World> world;
    UIManager* ui = nullptr;
    WeaponSkillSelectUI* dialog = nullptr;
    MapData map;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

// Nothing to offer, or no staged battle: the dialog shuts as it opens and the world runs on.
struct ShutCase {
    const char* name;
    BattleManager::State state;
    std::vector<int> levels;  // the pistol's skills 0 to 3
    bool open;
};

class PowerUpDialogOpening : public PowerUpDialog, public ::testing::WithParamInterface<ShutCase> {};

// The dialog becomes active in all three cases and decides while opening whether to stay. If it
// shuts, it must leave no pause behind, so the time scale, the count of open pause dialogs and the
// two sounds are checked together.
TEST_P(PowerUpDialogOpening, StopsTheWorldOnlyWithSomethingToOffer) {
    const ShutCase& c = GetParam();
    BattleManager::NowState = c.state;
    std::vector<int> levels = c.levels;
    // The table lists skills 0 to 3; the three extra skills are filled in at level 0.
    levels.resize(7, 0);
    Deck({{kPistol, levels}});
    Open();
    EXPECT_EQ(IsOpen(), c.open);
    EXPECT_EQ(engine::Time::timeScale(), c.open ? 0 : 1);
    EXPECT_EQ(PauseDialog::OpenCount(), c.open ? 1 : 0);
    // The static pointer is set even when the dialog shuts at once.
    EXPECT_EQ(WeaponSkillSelectUI::Active, dialog);
    EXPECT_EQ(Sounds("UIClose"), c.open ? 0 : 1);
    EXPECT_EQ(Sounds("Tab_Achievment"), c.open ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpDialogOpening,
    ::testing::Values(ShutCase{"StagedBattleWithSkills", BattleManager::State::Boss, {1, 1, 1, 1}, true},
                      ShutCase{"IdleMap", BattleManager::State::Idle, {1, 1, 1, 1}, false},
                      ShutCase{"EverySkillAtItsMaximum", BattleManager::State::Boss, {5, 5, 5, 5}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpDialog, WithoutAMapRowItClosesAndSaysSoOnce) {
    BattleManager::MapID_Now = nullptr;
    std::vector<std::string> lines;
    SettingLogTestAccess::SetListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    // The second opening shows that the message is not repeated, while the dialog still closes and
    // the world still runs.
    for (int i = 0; i < 2; ++i) {
        Open();
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    // The listener holds a reference to the local lines, so it is removed before they go out of
    // scope.
    SettingLogTestAccess::SetListener(nullptr);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no map row") != std::string::npos; }),
              1);
}

TEST_F(PowerUpDialog, WithoutItsAnimatorItClosesAndSaysSoOnce) {
    world->Destroy(dialog->gameObject()->GetComponent<engine::Animator>());
    // The step lets the removal take effect; the ASSERT below confirms it before the dialog is
    // opened.
    world->Step(kFrame);
    ASSERT_EQ(dialog->gameObject()->GetComponent<engine::Animator>(), nullptr);
    std::vector<std::string> lines;
    SettingLogTestAccess::SetListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    for (int i = 0; i < 2; ++i) {
        Open();
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    SettingLogTestAccess::SetListener(nullptr);
    // All log lines are counted here, not just matching ones, so the two openings together may
    // produce a single message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Animator"), std::string::npos);
}

TEST_F(PowerUpDialog, RevealsOneCardAtATimeOnRealTimeAndOnlyThoseWithAChoice) {
    Deck({{kPistol, {1, 5, 5, 5, 0, 0, 0}}});  // one candidate
    Open();
    // Opening shows no card by itself; the first one appears after the first reveal step.
    EXPECT_EQ(Revealed(), 0);
    EXPECT_EQ(dialog->SelectButtonRect->anchoredPosition(), glm::vec2(120, -270));
    EXPECT_EQ(dialog->OKButtonImage->sprite, "Unusable");
    EXPECT_EQ(dialog->RefreshButtonImage->sprite, "Usable");
    // Long enough for all three steps, so cards 1 and 2 stay hidden for want of a choice and not
    // for want of time.
    Real(0.6f);
    // The world is still stopped although a card has appeared, so the reveal does not depend on
    // scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(CardShown(0));
    EXPECT_FALSE(CardShown(1));
    EXPECT_FALSE(CardShown(2));
    EXPECT_EQ(dialog->ShowIndex, 1);
    EXPECT_EQ(Sounds("DrUpdate"), 1);
}

TEST_F(PowerUpDialog, ThreeChoicesRevealInTurn) {
    Open();
    // Cards are due at 0.15, 0.30 and 0.45 s. The checks fall at about 0.20, 0.35 and 0.50 s,
    // which leaves roughly three frames of slack on either side of a step.
    Real(0.2f);  // past the first step (0.15 s)
    EXPECT_EQ(Revealed(), 1);
    Real(0.15f);
    EXPECT_EQ(Revealed(), 2);
    Real(0.15f);
    EXPECT_EQ(Revealed(), 3);
    EXPECT_EQ(Sounds("DrUpdate"), 3);
}

TEST_F(PowerUpDialog, ButtonsFollowTheMapKind) {
    struct Case {
        Type type;
        bool refresh, getAll, getAll2;
    };
    for (const Case& c :
         {Case{Type::Normal, true, false, false}, Case{Type::TurretInfinity, true, true, false},
          Case{Type::IdleBoss, false, false, true}, Case{Type::None, false, false, true}}) {
        // The kind is read again at each opening, so one dialog can go through all four. Normal
        // shows no take-all button here, because the roll for it belongs to random defence
        // battles.
        map.m_PowerUp = int(c.type);
        Open();
        ASSERT_TRUE(IsOpen());
        EXPECT_EQ(WeaponSkillSelectUI::UIType, c.type);
        EXPECT_EQ(dialog->RefreshButtonObj->activeSelf(), c.refresh) << int(c.type);
        EXPECT_EQ(dialog->GetAllButtonObj->activeSelf(), c.getAll) << int(c.type);
        EXPECT_EQ(dialog->GetAllButtonObj2->activeSelf(), c.getAll2) << int(c.type);
        dialog->Close();
    }
    // Four openings and four closings must balance, or the world would stay stopped.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// What each kind of card shows.
struct FaceCase {
    const char* name;
    int weapon, skill, level;
    ET kind;
    const char* title;
    bool levelShown;
    const char* levelText;
    const char* desc;
    bool skillIcon;
    const char* skillSprite;
    bool trialMark;
};

class PowerUpCardFace : public PowerUpDialog, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(PowerUpCardFace, ShowsTheChoice) {
    const FaceCase& c = GetParam();
    WeaponSkillElement& card = Card(0);
    // The card is filled without opening the dialog, so the link to its owner, which takes the
    // click, is set by hand.
    card.SelectUI = dialog;
    // If Init left the selected look in place, the checks of the normal colour and of the
    // highlight at the end would fail.
    card.Click(true);  // a selected look, which filling clears
    ASSERT_TRUE(card.Init(c.weapon, c.skill, c.level, c.kind));
    EXPECT_EQ(card.Name->text, c.title);
    EXPECT_EQ(card.Level->gameObject()->activeSelf(), c.levelShown);
    // A hidden level label may hold any text, so it is compared just when it is shown.
    if (c.levelShown) {
        EXPECT_EQ(card.Level->text, c.levelText);
    }
    EXPECT_EQ(card.Desc->text, c.desc);
    EXPECT_EQ(card.SkillIcon->enabled(), c.skillIcon);
    if (c.skillIcon) {
        EXPECT_EQ(card.SkillIcon->sprite, c.skillSprite);
    }
    EXPECT_EQ(card.TrailFlag->activeSelf(), c.trialMark);
    EXPECT_EQ(card.WeaponIcon->sprite, "UI/Icon/Weapon/Weapon_" + std::to_string(c.weapon));
    // Matches the qualities given in SetUp; the same number indexes both background palettes.
    const int quality = c.weapon == kRifle ? 2 : 0;
    EXPECT_EQ(card.WeaponBG1->color, Global::BgColorArray[size_t(quality)]);
    EXPECT_EQ(card.WeaponBG2->color, dialog->BgColors[size_t(quality)]);
    EXPECT_EQ(card.BG->color, kNormal);
    EXPECT_FALSE(card.HighLight->activeSelf());
}

// In the skill case, skill 2 of weapon 1 leads to row 1003, and level 3 to the value 30. The two
// weapon cases differ only in the trial mark, and neither shows a level or a skill icon.
INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpCardFace,
    ::testing::Values(FaceCase{"Skill", kPistol, 2, 3, ET::Skill, "Skill 2", true, "Lv.3", "Damage +30%more",
                               true, "UI/Icon/WeaponSkill/Skill_1003", false},
                      FaceCase{"TrialWeapon", kRifle, 0, 0, ET::TrailWeapon, "Trial weapon", false, "",
                               "Use Rifle in this battle", false, "", true},
                      FaceCase{"Weapon", kRifle, 0, 0, ET::Weapon, "Trial weapon", false, "",
                               "Use Rifle in this battle", false, "", false},
                      FaceCase{"Ammo", kPistol, 0, 0, ET::Ammo, "Ammo supply", false, "",
                               "Refill the ammo of Pistol", true, "UI/Icon/HeroSkill/Ammo", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpDialog, ACardWithoutItsRowsFillsNothingAndSaysWhichOnce) {
    std::vector<std::string> lines;
    SettingLogTestAccess::SetListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    WeaponSkillElement& card = Card(0);
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_FALSE(card.Init(911, 0, 1, ET::Skill));
        // The pistol itself exists, but skill 5 would need row 1006, which is not there. The first
        // call fails earlier, on the weapon row of 911.
        EXPECT_FALSE(card.Init(kPistol, 5, 1, ET::Skill));
    }
    SettingLogTestAccess::SetListener(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("911"), std::string::npos);
    EXPECT_NE(lines[1].find("1006"), std::string::npos);
    // The pistol's id was not stored either, so a failed Init leaves the card's weapon id
    // untouched.
    EXPECT_EQ(card.ElementWeaponID, 0);
}

TEST_F(PowerUpDialog, ConfirmWithoutACardAsksForOneAndStaysOpen) {
    OpenAndReveal();
    // Nothing was clicked, so confirming must give the toast and keep both the dialog and its
    // pause.
    dialog->SelectSkill();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Toasts(WeaponSkillSelectUI::kPickFirstMsg), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PowerUpDialog, APickedSkillTakesItsLevelInTheBattleSetAndClosesTheDialog) {
    OpenAndReveal();
    ASSERT_EQ(Revealed(), 3);
    Card(0).Click(true);
    Card(2).Click(true);  // the second pick wins; the first card looks plain again
    EXPECT_EQ(dialog->SelectElementIndex, 2);
    EXPECT_EQ(Card(0).BG->color, kNormal);
    EXPECT_FALSE(Card(0).HighLight->activeSelf());
    EXPECT_EQ(Card(2).BG->color, kSelect);
    EXPECT_TRUE(Card(2).HighLight->activeSelf());
    EXPECT_EQ(dialog->OKButtonImage->sprite, "Usable");

    const WeaponSkillElement& picked = Card(2);
    // The order of the draw is random, so the skill is read from the card instead of being
    // assumed.
    const int skill = picked.ElementWeaponSkillIndex;
    ASSERT_EQ(picked.ElementWeaponID, kPistol);
    // Normal maps go one level up, from 1 to 2.
    EXPECT_EQ(picked.ElementWeaponSkillLevel, 2);
    dialog->SelectSkill();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    const std::vector<int>& levels = AttClass::weaponAttInfos[0]->SkillLevels;
    // The picked skill alone moves to 2; the three others must still be at 1.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(levels[size_t(k)], k == skill ? 2 : 1) << "skill " << k;
    EXPECT_EQ(Sounds("StudyOver"), 1);
    EXPECT_EQ(Sounds("UIClose"), 1);
    EXPECT_NE(world->Find("HeroYellowBuff"), nullptr);  // the glow, from the pool
}

TEST_F(PowerUpDialog, ATrialWeaponTakesTheFirstEmptySlot) {
    // Slots 1 and 2 are both empty, so the test can tell the first one from the last.
    Deck({{kPistol, {1, 1, 1, 1, 0, 0, 0}}, {0, {}}, {0, {}}});
    map.m_PowerUp = int(Type::IdleBoss);
    // On a boss map this value is the id of the trial weapon. The rifle has a row and is not in
    // the deck, so it is offered on the first card.
    map.m_PowerUpValue1 = kRifle;
    OpenAndReveal();
    ASSERT_EQ(Card(0).elementType, ET::TrailWeapon);
    EXPECT_TRUE(Card(0).TrailFlag->activeSelf());
    EXPECT_EQ(Card(1).ElementWeaponSkillIndex, 3);  // the fourth skill, two levels up
    // Boss maps raise a skill by two levels, from 1 to 3.
    EXPECT_EQ(Card(1).ElementWeaponSkillLevel, 3);
    Card(0).Click(true);
    dialog->SelectSkill();
    ASSERT_TRUE(AttClass::weaponAttInfos[1]->weaponData);
    EXPECT_EQ(AttClass::weaponAttInfos[1]->weaponData->m_ID, kRifle);
    EXPECT_FALSE(AttClass::weaponAttInfos[2]->weaponData);
}

TEST_F(PowerUpDialog, ACardWhoseWeaponLeftTheDeckAppliesNothing) {
    OpenAndReveal();
    WeaponSkillElement& card = Card(0);
    // The cards are already filled with the pistol when the deck changes, so the card has to look
    // its weapon up in the current deck. It finds none and returns -1, and the rifle's levels must
    // stay as they are.
    Deck({{kRifle, {1, 1, 1, 1, 0, 0, 0}}});
    for (ET kind : {ET::Skill, ET::Ammo}) {
        // Setting the kind by hand sends the same card through both the skill and the ammo path.
        card.elementType = kind;
        EXPECT_EQ(card.GetWeaponIndex(), -1);
        card.SelectElement();
        EXPECT_EQ(AttClass::weaponAttInfos[0]->SkillLevels, (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
    }
}

// The reroll ad by its outcome: paid, the cards are drawn again once; refused or failed, nothing
// changes but the service's toast.
struct RerollCase {
    const char* name;
    AdsManager::Outcome outcome;
    int toast;  // 0 for none
    bool rerolled;
};

class PowerUpReroll : public PowerUpDialog, public ::testing::WithParamInterface<RerollCase> {};

TEST_P(PowerUpReroll, ChangesTheCardsOnlyWhenTheAdPays) {
    const RerollCase& c = GetParam();
    OpenAndReveal();
    // A card is selected beforehand, so a paid reroll can be seen to drop the choice (-1) and a
    // refused or failed one to keep it (1).
    Card(1).Click(true);
    AdsManager::StandInOutcome = c.outcome;
    dialog->RefreshSkill();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(dialog->RefreshFlag, c.rerolled);
    EXPECT_EQ(dialog->SelectElementIndex, c.rerolled ? -1 : 1);
    EXPECT_EQ(c.toast ? Toasts(c.toast) : 0, c.toast ? 1 : 0);
    // Whatever the outcome, no ad may stay marked as running.
    EXPECT_EQ(AdsManager::nowAdsType, AdsManager::AdsType::None);
    if (!c.rerolled) {
        EXPECT_EQ(dialog->OKButtonImage->sprite, "Usable");
        return;
    }
    EXPECT_EQ(dialog->OKButtonImage->sprite, "Unusable");
    EXPECT_EQ(dialog->RefreshButtonImage->sprite, "Unusable");
    // The same three cards are filled again one after another, 0.05 s apart.
    const int sounds = Sounds("DrUpdate");
    Real(0.4f);
    // The opening already played this sound for its own cards, so the difference is what counts.
    EXPECT_EQ(Sounds("DrUpdate") - sounds, 3);
    for (size_t i = 0; i < 3; ++i) {
        const auto& choice = dialog->WeaponSkillSelectList[i];
        // The cards must show the new draw, entry by entry, and not the old one.
        EXPECT_EQ(Card(i).ElementWeaponSkillIndex, choice.SkillIndex);
        EXPECT_TRUE(CardShown(i));
    }

    // The second reroll of the opening: the toast, no ad.
    dialog->RefreshSkill();
    EXPECT_EQ(Toasts(WeaponSkillSelectUI::kRerollUsedMsg), 1);
    EXPECT_TRUE(IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerUpReroll,
    ::testing::Values(RerollCase{"Paid", AdsManager::Outcome::Pay, 0, true},
                      RerollCase{"Refused", AdsManager::Outcome::Refuse, AdsManager::kRefusedMsg, false},
                      RerollCase{"Failed", AdsManager::Outcome::Fail, AdsManager::kFailedMsg, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpDialog, TheRerollComesBackWithTheNextOpening) {
    OpenAndReveal();
    // No outcome is set here, and the ASSERT below confirms that the ad pays by default.
    dialog->RefreshSkill();
    ASSERT_TRUE(dialog->RefreshFlag);
    dialog->Close();
    OpenAndReveal();
    // The limit of one reroll holds for a single opening; opening again clears the flag.
    EXPECT_FALSE(dialog->RefreshFlag);
}

TEST_F(PowerUpDialog, TakeAllAppliesOnlyTheShownCards) {
    Deck({{kPistol, {1, 5, 5, 5, 0, 0, 0}}});  // one candidate: skill 0
    map.m_PowerUp = int(Type::TurretInfinity);
    OpenAndReveal();
    // The two hidden cards have no choice behind them, and taking all must pass over them.
    ASSERT_EQ(Revealed(), 1);
    dialog->ClickGetAllButton();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // This kind of map goes two levels up, so skill 0 moves from 1 to 3 while the skills at 5 stay
    // there.
    EXPECT_EQ(AttClass::weaponAttInfos[0]->SkillLevels, (std::vector<int>{3, 5, 5, 5, 0, 0, 0}));
    EXPECT_EQ(Sounds("StudyOver"), 1);
}

TEST_F(PowerUpDialog, ARefusedTakeAllLeavesTheDialogAsItWas) {
    map.m_PowerUp = int(Type::TurretInfinity);
    OpenAndReveal();
    // A copy, so that a new draw or a cleared list would differ from it.
    const auto drawn = dialog->WeaponSkillSelectList;
    AdsManager::StandInOutcome = AdsManager::Outcome::Refuse;
    dialog->ClickGetAllButton();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(dialog->WeaponSkillSelectList, drawn);
    EXPECT_EQ(AttClass::weaponAttInfos[0]->SkillLevels, (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Toasts(AdsManager::kRefusedMsg), 1);
}

TEST_F(PowerUpDialog, ClosingUnderAnotherPauseDialogKeepsTheWorldStopped) {
    engine::Object* leave = world->CreateObject("ExitBattleUI");
    // Inactive before the component is added, so the second dialog joins the pause when the test
    // switches it on.
    leave->SetActive(false);
    leave->AddComponent<ExitBattleUI>();
    OpenAndReveal();
    leave->SetActive(true);
    // Two dialogs hold the pause. Closing this one leaves the other, so the scale stays 0; the
    // world runs again once the last one is hidden.
    dialog->Close();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    leave->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
