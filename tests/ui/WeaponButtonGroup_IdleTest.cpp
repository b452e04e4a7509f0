// The main screen's weapon row: set up once per activation when the game is ready, an empty slot's
// background in place of its button, and the selection calls of the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingLogTestAccess.h"
#include "WeaponButtonTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "ui/BattleWeaponButton_Idle.h"
#include "ui/WeaponButtonGroup_Idle.h"

namespace {

constexpr float kFrame = 1.0f / 32;

// Gives every test a row of three hidden buttons and two empty-slot backgrounds. The tests write
// deck slots with DeckSet and EmptySlot, step the world so that the group's own update sets the
// row up, and then compare Row().
class IdleWeaponRowTest : public hudtest::WeaponButtonFixture {
protected:
    void SetUp() override {
        WeaponButtonFixture::SetUp();
        // Tables, network time and the hero's weapon are made ready here, so a test has to spoil
        // just the condition it is about.
        DataTables::TablesReadFinish = true;
        WebTime::GetNetTimeOver = true;
        hero = world->CreateObject("Hero")->AddComponent<HeroController>();
        hero->WeaponIndex = 0;
        rowObj = world->CreateObject("WeaponButtonGroup_Idle");
        group = rowObj->AddComponent<WeaponButtonGroup_Idle>();
        for (int i = 0; i < 3; ++i) {
            engine::Object* o = world->CreateObject("WeaponButton" + std::to_string(i), rowObj);
            // The button starts hidden, so a digit in Row() shows that the group switched it on.
            o->SetActive(false);
            auto* b = o->AddComponent<BattleWeaponButton_Idle>();
            b->InfoIndex = i;
            // Entry 0 is the plain look and entry 1 the selected one; the selection test reads
            // these names back from BGImage.
            b->BgSprites = {"Normal", "Selected"};
            b->BGImage = o->AddComponent<engine::Image>();
            b->FlagObj = world->CreateObject("FlagObj", o);
            b->FlagObj->SetActive(false);
            b->WeaponIcon = world->CreateObject("WeaponIcon", o)->AddComponent<engine::Image>();
            b->BGImages = {world->CreateObject("CDFill", o)->AddComponent<engine::Image>()};
            group->battleWeaponButtons[size_t(i)] = b;
        }
        // Slot 0 has no background, so entry 0 belongs to slot 1 and entry 1 to slot 2. Both stay
        // active, which is why a row not yet set up reads ".--".
        for (int i = 0; i < 2; ++i)
            group->BGs[size_t(i)] = world->CreateObject("EmptyBG" + std::to_string(i + 1), rowObj);
    }
    bool ButtonShown(int i) const {
        return group->battleWeaponButtons[size_t(i)]->gameObject()->activeSelf();
    }
    // Takes the slot number, 1 or 2. Slot 0 would turn i - 1 into a huge index, so Row() checks i
    // > 0 before calling it.
    bool BackgroundShown(int i) const { return group->BGs[size_t(i - 1)]->activeSelf(); }
    // "0-2"-style: a digit per shown button, "-" per empty background shown.
    std::string Row() const {
        // A shown button wins over its background, and "." means that neither is shown. With
        // button 0 on, slot 1 on its background and button 2 on, the result is "0-2".
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += ButtonShown(i) ? char('0' + i) : (i > 0 && BackgroundShown(i) ? '-' : '.');
        return s;
    }

    HeroController* hero = nullptr;
    engine::Object* rowObj = nullptr;
    WeaponButtonGroup_Idle* group = nullptr;
};

struct ReadyCase {
    const char* name;
    bool tables, profile, netTime, heroWeapon;
};

class IdleRowWaits : public IdleWeaponRowTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(IdleRowWaits, UntilTablesProfileNetTimeAndTheFirstWeapon) {
    const ReadyCase& c = GetParam();
    // Slots 0 and 1 get a weapon and slot 2 gets no set, hence "01-" once the row is ready.
    DeckSet(0);
    DeckSet(1);
    DataTables::TablesReadFinish = c.tables;
    if (!c.profile) PlayerDataSave::Save.reset();
    WebTime::GetNetTimeOver = c.netTime;
    // An index of -1 stands for a hero who holds no weapon yet.
    hero->WeaponIndex = c.heroWeapon ? 0 : -1;
    world->Step(kFrame);
    const bool ready = c.tables && c.profile && c.netTime && c.heroWeapon;
    EXPECT_EQ(group->InitFlag, ready);
    EXPECT_EQ(Row(), ready ? "01-" : ".--");  // the backgrounds as built until then
}

INSTANTIATE_TEST_SUITE_P(Readiness, IdleRowWaits,
                         ::testing::Values(ReadyCase{"AllThere", true, true, true, true},
                                           ReadyCase{"TablesStillLoading", false, true, true, true},
                                           ReadyCase{"NoProfile", true, false, true, true},
                                           ReadyCase{"NoNetworkTime", true, true, false, true},
                                           ReadyCase{"HeroWithoutWeapon", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleWeaponRowTest, SetsUpOncePerActivation) {
    DeckSet(0);
    DeckSet(1);
    EmptySlot(2);
    world->Step(kFrame);
    EXPECT_EQ(Row(), "01-");
    // The deck changes under a row that is already set up. The next step must not pick this up;
    // hiding and showing the row must.
    EmptySlot(1);
    DeckSet(2);
    world->Step(kFrame);
    EXPECT_EQ(Row(), "01-") << "set up already since the row was shown";
    rowObj->SetActive(false);
    // Hiding clears the flag at once, with no step in between, and that is what lets the next
    // activation set the row up again.
    EXPECT_FALSE(group->InitFlag);
    rowObj->SetActive(true);
    world->Step(kFrame);
    EXPECT_EQ(Row(), "0-2");
}

TEST_F(IdleWeaponRowTest, AnEmptySlotShowsItsBackgroundAndItsButtonIsNeverSetUp) {
    DeckSet(0);
    EmptySlot(1);
    world->Step(kFrame);
    EXPECT_EQ(Row(), "0--") << "slot 2 has no set at all";
    EXPECT_FALSE(group->battleWeaponButtons[1]->weaponAttInfo);
    // Compares pointers: the button refers to the holder's own set, not to a copy of it.
    EXPECT_EQ(group->battleWeaponButtons[0]->weaponAttInfo, AttClass::weaponAttInfos[0]);
}

TEST_F(IdleWeaponRowTest, ADeckWeaponWithoutARowIsLoggedOnceAndItsSlotStaysEmpty) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&errors](bool error, std::string_view line) {
        if (error) errors.emplace_back(line);
    });
    PlayerDataSave::Save->deckInfos.resize(1);
    // Id 77 names a weapon but its set has no row, which is an error. Id 0 is a plain empty slot
    // and must not be logged, so one line is expected.
    PlayerDataSave::Save->deckInfos[0].Deck_WeaponIds = {1, 77, 0};
    DeckSet(0);
    EmptySlot(1);
    EmptySlot(2);
    world->Step(kFrame);
    // Called directly, this runs the set-up a second time in the same activation; the error count
    // must still be one.
    group->InitWeaponButtons();
    EXPECT_EQ(Row(), "0--");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("77"), std::string::npos) << errors[0];
}

TEST_F(IdleWeaponRowTest, SelectionCallsReachOnlySlotsZeroToTwo) {
    for (int i = 0; i < 3; ++i) DeckSet(i);
    world->Step(kFrame);
    const auto flags = [this] {
        std::string s;
        for (const auto& b : group->battleWeaponButtons) s += b->FlagObj->activeSelf() ? 'x' : '.';
        return s;
    };
    // Indexes just outside 0 to 2 are tried while nothing is selected, so a call that hit some
    // button would show as an "x".
    group->ResetSelectWeaponButton(-1);
    group->ResetSelectWeaponButton(3);
    EXPECT_EQ(flags(), "...");
    group->ResetSelectWeaponButton(1);
    EXPECT_EQ(flags(), ".x.");
    EXPECT_EQ(group->battleWeaponButtons[1]->BGImage->sprite, "Selected");
    // Now slot 1 is selected, so a cancel with a bad index that cleared anything would be noticed.
    group->CancelSelectWeaponButton(3);
    group->CancelSelectWeaponButton(-1);
    EXPECT_EQ(flags(), ".x.");
    group->CancelSelectWeaponButton(1);
    EXPECT_EQ(flags(), "...");
    EXPECT_EQ(group->battleWeaponButtons[1]->BGImage->sprite, "Normal");
}

}  // namespace
