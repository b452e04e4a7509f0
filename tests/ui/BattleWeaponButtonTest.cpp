// The weapon buttons of the battle panel and of the main screen's row: ammunition text and bars by
// ammunition type, the switch cooldown's fill and countdown, the selected look and the icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponButtonTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BattleWeaponButton.h"
#include "ui/BattleWeaponButton_Idle.h"

namespace {

// The tests build weapon buttons for the battle panel and the idle row out of bare objects, put
// weapons with chosen numbers into deck slots, and compare what the buttons draw after a frame.
// Make assembles a button that is still inactive, and Shown also activates it and steps the world
// once. The weapon has to be in its slot before the button is shown, and later changes to it
// appear with the next step or Init. Flash and refill animations are judged by counters on the
// objects they restart, always as a difference from a count taken earlier.
constexpr float kFrame = 1.0f / 32;
// The two inks differ in every colour channel, so a comparison cannot pass with the wrong one.
const glm::vec4 kInkNormal{0.1f, 0.1f, 0.1f, 1};
const glm::vec4 kInkSelected{0.9f, 0.6f, 0.1f, 1};

// Both kinds of button built as the templates build them, inactive until shown.
class WeaponButtonTest : public hudtest::WeaponButtonFixture {
protected:
    // Works for both button types. It also points flashes at the button just built, and refills
    // too for a battle button, so after two calls they belong to the later one.
    template <class B>
    B* Make(int slot) {
        engine::Object* o = world->CreateObject("WeaponButton" + std::to_string(slot));
        // Inactive while the fields are filled in, so activation finds a complete button.
        o->SetActive(false);
        B* b = o->AddComponent<B>();
        o->AddComponent<engine::Animator>();
        b->InfoIndex = slot;
        b->BGImage = o->AddComponent<engine::Image>();
        // Index 0 is the normal look and index 1 the selected one, in the ink colours as well.
        b->BgSprites = {"Normal", "Selected"};
        b->InkColors = {kInkNormal, kInkSelected};
        b->InkBG = Child(o, "InkBG")->AddComponent<engine::Image>();
        b->FlagObj = Child(o, "FlagObj");
        b->FlagObj->SetActive(false);
        engine::Object* icon = Child(o, "WeaponIcon");
        b->WeaponIcon = icon->AddComponent<engine::Image>();
        icon->AddComponent<engine::Animator>();
        b->BGImages = {Child(o, "CDFill")->AddComponent<engine::Image>()};
        b->CDText = Child(o, "CDText")->AddComponent<engine::Text>();
        // Hidden at the start, so a visible countdown was switched on by the button.
        b->CDText->gameObject()->SetActive(false);
        engine::Object* white = Child(o, "WhiteBG");
        flashes = white->AddComponent<hudtest::Restarts>();
        b->WhiteBG = white;
        // Compiled only for the battle button, so the idle type need not have the ammunition
        // members named inside.
        if constexpr (std::is_same_v<B, BattleWeaponButton>) {
            b->BarSprites = {"Bar", "EnergyBar"};
            engine::Object* ammo = Child(o, "AmmoBar");
            refills = ammo->AddComponent<hudtest::Restarts>();
            engine::Object* reload = Child(o, "ReloadBar");
            reload->SetActive(false);
            // Index 0 is the ammunition bar and index 1 the reload bar; the tests rely on this
            // order.
            b->BarImages = {ammo->AddComponent<engine::Image>(), reload->AddComponent<engine::Image>()};
            b->AmmoText = Child(o, "AmmoText")->AddComponent<engine::Text>();
        }
        return b;
    }
    engine::Object* Child(engine::Object* parent, const char* name) {
        return world->CreateObject(name, parent);
    }
    // Runs the first frame before returning. Tests that need a count from before that frame use
    // Make and activate the button themselves.
    template <class B>
    B* Shown(int slot) {
        B* b = Make<B>(slot);
        b->gameObject()->SetActive(true);
        world->Step(kFrame);
        return b;
    }
    // Looks at whether the object is active, not at the image's own enabled flag, which the icon
    // test checks separately.
    static bool Visible(const engine::Handle<engine::Image>& i) { return i->gameObject()->activeSelf(); }

    hudtest::Restarts* flashes = nullptr;
    hudtest::Restarts* refills = nullptr;
};

// One row of the ammunition table: the weapon's numbers and state, then the text, the visible bar
// and its fill.
struct AmmoCase {
    const char* name;
    // In the rows below the values stand in this order: ammunition type, maximum, magazine size
    // and, where given, reload time.
    hudtest::SetValues values;
    int loaded, reserve;
    float reloadLeft;
    const char* text;
    const char* bar;  // the bar shown: "ammo" or "reload"
    float fill;
};

class AmmoDisplay : public WeaponButtonTest, public ::testing::WithParamInterface<AmmoCase> {};

// Half a magazine of 6 is 3 loaded, so with 9 in reserve the text is "3/9" and the ammunition bar
// stands at 3 / 6 = 0.5.
TEST_P(AmmoDisplay, ShowsTextAndBarByAmmunitionType) {
    const AmmoCase& c = GetParam();
    WeaponAttInfo& set = DeckSet(0, c.values);
    // Set after DeckSet and before the button is shown, so the first frame already draws this
    // state.
    set.AmmoNow = c.loaded;
    set.ammoReserveNow = c.reserve;
    set.ReloadTime = c.reloadLeft;
    auto* b = Shown<BattleWeaponButton>(0);

    EXPECT_EQ(b->AmmoText->text, c.text);
    const bool reload = std::string(c.bar) == "reload";
    // Exactly one of the two bars may be visible, so both are checked in each row.
    EXPECT_EQ(Visible(b->BarImages[0]), !reload);
    EXPECT_EQ(Visible(b->BarImages[1]), reload);
    // Only the visible bar's fill is compared; the hidden one may hold any value.
    EXPECT_FLOAT_EQ(b->BarImages[reload ? 1 : 0]->fillAmount, c.fill);
}

using S = hudtest::SetValues;
// A reload bar fills as time runs out: 0.25 left of 1 gives 0.75. Drained energy with a maximum of
// 40 stays at 0 even halfway through, while a maximum of 0 lets it reach 0.5. Type 0 is measured
// against its maximum, 30 / 120 = 0.25, and type 3 keeps its ammunition bar, 2 / 8 = 0.25, despite
// time left to reload. A maximum or magazine size of 0 gives a full bar instead of a division by
// zero.
INSTANTIATE_TEST_SUITE_P(
    Types, AmmoDisplay,
    ::testing::Values(
        AmmoCase{"MagazineEmptyWithReserve", S{1, 30, 6}, 0, 25, 0, "0/25", "ammo", 0},
        AmmoCase{"MagazineReloadStartsEmpty", S{1, 30, 6, 1}, 0, 25, 1, "0/25", "reload", 0},
        AmmoCase{"MagazineReloadQuarterLeft", S{1, 30, 6, 1}, 0, 25, 0.25f, "0/25", "reload", 0.75f},
        AmmoCase{"MagazineHalfLoaded", S{1, 30, 6}, 3, 9, 0, "3/9", "ammo", 0.5f},
        AmmoCase{"UnlimitedMagazine", S{1, -1, 12}, 12, 0, 0, "12/INF", "ammo", 1},
        AmmoCase{"UnlimitedAllIsFull", S{0, -1, 0}, 5, 0, 0, "INF", "ammo", 1},
        AmmoCase{"AllCountsAgainstItsMaximum", S{0, 120, 0}, 30, 30, 0, "30", "ammo", 0.25f},
        AmmoCase{"AllWithoutAnyMaximumIsFull", S{0, 0, 0}, 0, 0, 0, "EMPTY", "ammo", 1},
        AmmoCase{"EnergyDrainedShowsAnEmptyReloadBar", S{2, 40, 10, 1}, 0, 0, 0.5f, "EMPTY", "reload", 0},
        AmmoCase{"EnergyRechargesFromItsReserve", S{2, 40, 10, 1}, 0, 20, 0.5f, "0/20", "reload", 0.5f},
        AmmoCase{"EnergyWithoutAMaximumStillRecharges", S{2, 0, 10, 1}, 0, 0, 0.5f, "EMPTY", "reload", 0.5f},
        AmmoCase{"EnergyCharged", S{2, 40, 10, 1}, 4, 20, 0, "4/20", "ammo", 0.4f},
        AmmoCase{"MagazineOfNoCapacityIsFull", S{1, 30, 0}, 0, 5, 0, "0/5", "ammo", 1},
        AmmoCase{"ShotgunIgnoresItsReload", S{3, 30, 8}, 2, 10, 0.5f, "2/10", "ammo", 0.25f},
        AmmoCase{"ShotgunEmptyOfEverything", S{3, 30, 8}, 0, 0, 0, "EMPTY", "ammo", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is still written, but the fill stays at 1 where a magazine would show 3 / 6 = 0.5, and
// the half second left does not bring up the reload bar.
TEST_F(WeaponButtonTest, AnUnknownAmmunitionTypeLeavesTheBarsAsTheyAre) {
    WeaponAttInfo& set = DeckSet(0, S{7, 30, 6});
    set.AmmoNow = 3;
    set.ammoReserveNow = 9;
    set.ReloadTime = 0.5f;
    auto* b = Shown<BattleWeaponButton>(0);
    EXPECT_EQ(b->AmmoText->text, "3/9");
    EXPECT_TRUE(Visible(b->BarImages[0]));
    EXPECT_FALSE(Visible(b->BarImages[1]));
    EXPECT_FLOAT_EQ(b->BarImages[0]->fillAmount, 1);
}

// One row of the countdown table, used for both kinds of button.
struct CooldownCase {
    const char* name;
    float left;  // of a 4 s cooldown
    // Computed as 0.3 + 0.7 * (1 - left / 4). With 1.5 s left that is 0.3 + 0.7 * 0.625 = 0.7375.
    float fill;
    const char* text;  // "" while hidden
};

class WeaponButtonCountdown : public WeaponButtonTest, public ::testing::WithParamInterface<CooldownCase> {};

// The same rule on both rows: the fill from 0.3, the countdown cut to one decimal.
TEST_P(WeaponButtonCountdown, FillsFromThreeTenthsAndCountsDown) {
    const CooldownCase& c = GetParam();
    DeckSet(1).SwitchCD = c.left;
    auto* battle = Shown<BattleWeaponButton>(1);
    auto* idle = Make<BattleWeaponButton_Idle>(1);
    idle->gameObject()->SetActive(true);
    // The idle button is given an explicit Init after activation, while the battle button above is
    // only activated and stepped.
    idle->Init();
    world->Step(kFrame);
    // The battle button has lived two frames and the idle one a single frame, yet both must match:
    // stepping the world is not expected to lower SwitchCD.
    for (engine::Image* fill : {battle->BGImages[0].Get(), idle->BGImages[0].Get()})
        EXPECT_NEAR(fill->fillAmount, c.fill, 1e-6);
    for (engine::Text* text : {battle->CDText.Get(), idle->CDText.Get()}) {
        // An empty expected text stands for a hidden countdown, so only its first character needs
        // testing.
        const bool shown = *c.text != 0;
        EXPECT_EQ(text->gameObject()->activeSelf(), shown);
        // A hidden text may keep old content, so the wording is compared only when it can be seen.
        if (shown) {
            EXPECT_EQ(text->text, c.text);
        }
    }
}

// 1.96 is cut to "1.9s", and 0.04 still shows "0.0s" because the countdown hides only at zero.
// With 5 s left of 4 the fill stops at 0.3 but the text gives the real 5.0.
INSTANTIATE_TEST_SUITE_P(Countdowns, WeaponButtonCountdown,
                         ::testing::Values(CooldownCase{"JustBegun", 4, 0.3f, "4.0s"},
                                           CooldownCase{"CutNotRounded", 1.96f, 0.657f, "1.9s"},
                                           CooldownCase{"WholeSeconds", 2.0f, 0.65f, "2.0s"},
                                           CooldownCase{"HalfSeconds", 1.5f, 0.7375f, "1.5s"},
                                           CooldownCase{"UnderATenth", 0.04f, 0.993f, "0.0s"},
                                           CooldownCase{"LongerThanItsMaximum", 5, 0.3f, "5.0s"},
                                           CooldownCase{"Over", 0, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flash belongs to the change from not full to full. It comes at the fourth value, does not
// repeat while the cooldown stays at 0, and comes again only after the 4 s in between have emptied
// the fill.
TEST_F(WeaponButtonTest, TheFlashPlaysOnceEachTimeTheFillReachesFull) {
    WeaponAttInfo& set = DeckSet(0);
    auto* b = Make<BattleWeaponButton>(0);
    b->gameObject()->SetActive(true);
    // Read after activation but before the first frame, so anything counted while the button was
    // built or switched on is left out.
    const int start = flashes->count;
    std::vector<int> seen;
    for (float left : {4.0f, 2.0f, 0.5f, 0.0f, 0.0f, 4.0f, 0.0f}) {
        set.SwitchCD = left;
        world->Step(kFrame);
        seen.push_back(flashes->count - start);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
}

// The fill is full on the first frame with no cooldown before it, and that must not count as
// reaching full. The second step checks that the flash is not merely a frame late.
TEST_F(WeaponButtonTest, AButtonReadyFromTheStartDoesNotFlash) {
    DeckSet(0);
    auto* b = Make<BattleWeaponButton>(0);
    b->gameObject()->SetActive(true);
    const int start = flashes->count;
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_EQ(flashes->count, start);
    EXPECT_FLOAT_EQ(b->BGImages[0]->fillAmount, 1);
}

// Make hides each flag, so the first button's visible flag was switched on by the button itself,
// from its slot index of 0.
TEST_F(WeaponButtonTest, ThePanelsFirstSlotStartsSelectedAndTheOthersNot) {
    DeckSet(0);
    DeckSet(1);
    auto* first = Shown<BattleWeaponButton>(0);
    auto* second = Shown<BattleWeaponButton>(1);
    EXPECT_TRUE(first->FlagObj->activeSelf());
    EXPECT_EQ(first->BGImage->sprite, "Selected");
    EXPECT_EQ(first->InkBG->color, kInkSelected);
    EXPECT_FALSE(second->FlagObj->activeSelf());
    EXPECT_EQ(second->BGImage->sprite, "Normal");
    EXPECT_EQ(second->InkBG->color, kInkNormal);

    // Selecting and deselecting are separate calls on separate buttons, so whoever moves the
    // selection has to make both.
    second->SelectButton(true);
    first->SelectButton(false);
    EXPECT_TRUE(second->FlagObj->activeSelf());
    EXPECT_EQ(second->BGImage->sprite, "Selected");
    EXPECT_FALSE(first->FlagObj->activeSelf());
    EXPECT_EQ(first->InkBG->color, kInkNormal);
}

// Init gives slot 0 only the ink; the flag and the background wait for SelectButton. This is where
// the idle button departs from the battle one, which starts with all three.
TEST_F(WeaponButtonTest, TheIdleFirstSlotTakesOnlyTheSelectedInk) {
    DeckSet(0);
    auto* b = Make<BattleWeaponButton_Idle>(0);
    b->gameObject()->SetActive(true);
    b->Init();
    EXPECT_EQ(b->InkBG->color, kInkSelected);
    EXPECT_FALSE(b->FlagObj->activeSelf());
    EXPECT_EQ(b->BGImage->sprite, "");
    b->SelectButton(true);
    EXPECT_TRUE(b->FlagObj->activeSelf());
    EXPECT_EQ(b->BGImage->sprite, "Selected");
}

// One row of the put-away table; restarts says whether deselecting must replay the ammunition bar
// once.
struct PutAwayCase {
    const char* name;
    hudtest::SetValues values;
    int loaded, reserve;
    bool restarts;
};

class PutAway : public WeaponButtonTest, public ::testing::WithParamInterface<PutAwayCase> {};

// A weapon put away with a partly used magazine and a reserve left plays its bar's refill.
TEST_P(PutAway, RestartsTheAmmoBarOnlyForAPartlyUsedMagazine) {
    const PutAwayCase& c = GetParam();
    WeaponAttInfo& set = DeckSet(0, c.values);
    set.AmmoNow = c.loaded;
    set.ammoReserveNow = c.reserve;
    auto* b = Shown<BattleWeaponButton>(0);
    // Taken after the first frame, so only restarts caused by the two selection calls are counted.
    const int start = refills->count;
    b->SelectButton(true);
    // Taking the weapon in hand must not replay the refill, even with a partly used magazine.
    EXPECT_EQ(refills->count, start);
    b->SelectButton(false);
    EXPECT_EQ(refills->count - start, c.restarts ? 1 : 0);
    // However the restart is done, the bar has to be visible afterwards.
    EXPECT_TRUE(Visible(b->BarImages[0]));
}

// The refill needs a type with a magazine, fewer rounds than it holds, some reserve and a limited
// supply. 3 of 6 with 10 in reserve passes, and each of the last four rows breaks one of these
// conditions.
INSTANTIATE_TEST_SUITE_P(Magazines, PutAway,
                         ::testing::Values(PutAwayCase{"PartlyUsedWithReserve", S{1, 30, 6}, 3, 10, true},
                                           PutAwayCase{"EnergyPartlyUsed", S{2, 30, 10}, 3, 5, true},
                                           PutAwayCase{"FullMagazine", S{1, 30, 6}, 6, 10, false},
                                           PutAwayCase{"NoReserveLeft", S{1, 30, 6}, 3, 0, false},
                                           PutAwayCase{"Unlimited", S{1, -1, 6}, 3, 10, false},
                                           PutAwayCase{"AllHasNoMagazine", S{0, 30, 6}, 3, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponButtonTest, TheIconAndTheBarSpriteComeFromTheWeaponRow) {
    // The resource roots are global, so they are saved here and put back in the last line for the
    // tests that follow.
    const auto roots = engine::Resources::Roots();
    engine::Resources::SetRoots({LD_CONTENT_DIR});
    WeaponAttInfo& gun = DeckSet(0, S{2, 30, 6});
    // The last row is the one DeckSet has just added, so the icon has to be set before the next
    // DeckSet call adds another.
    rows.back().m_Icon = "UI/Icon/Weapon/Weapon_1";
    DeckSet(1, S{1, 30, 6});
    rows.back().m_Icon = "UI/Icon/Weapon/NoSuchIcon";
    auto* energy = Shown<BattleWeaponButton>(0);
    auto* missing = Shown<BattleWeaponButton>(1);
    EXPECT_EQ(energy->WeaponIcon->sprite, "UI/Icon/Weapon/Weapon_1");
    EXPECT_TRUE(energy->WeaponIcon->enabled());
    // Weapon 0 has ammunition type 2 and gets the second bar sprite; weapon 1 has type 1 and gets
    // the first.
    EXPECT_EQ(energy->BarImages[0]->sprite, "EnergyBar");
    EXPECT_FALSE(missing->WeaponIcon->enabled()) << "an icon that does not load stays hidden";
    EXPECT_EQ(missing->BarImages[0]->sprite, "Bar");

    // Given a new weapon, the slot's button takes its row.
    gun.weaponData = &rows.back();
    // Init reads the row again. The first button now uses the second weapon's row, so its icon
    // fails to load and its bar goes from "EnergyBar" back to "Bar".
    energy->Init();
    EXPECT_FALSE(energy->WeaponIcon->enabled());
    EXPECT_EQ(energy->BarImages[0]->sprite, "Bar");
    engine::Resources::SetRoots(roots);
}

// Two animators are involved: the end of a reload sets "Full" on the icon's, and a press sets
// "Click" on the button's own.
TEST_F(WeaponButtonTest, TheReloadEndPlaysOnTheIconAndAPressClicks) {
    DeckSet(0);
    auto* b = Shown<BattleWeaponButton>(0);
    b->PlayReloadOverAnimation();
    EXPECT_TRUE(b->WeaponIcon->gameObject()->GetComponent<engine::Animator>()->GetBool("Full"));
    b->ChangeWeapon(0);
    // Make adds an Animator to the object but never assigns this field, so the button has looked
    // it up by itself.
    EXPECT_TRUE(b->animator->GetBool("Click"));
    EXPECT_EQ(Sounds("Click"), 1);
}

}  // namespace
