// The boss-skill buttons: the cost set on activation, its colour, the one pop when the skill
// becomes usable, the air strike's aiming frame and stock badge, and the press.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameRecorders.h"
#include "HudTestSupport.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SkillButton.h"

namespace {

// A binary fraction, so adding up frames brings no rounding error.
constexpr float kFrame = 1.0f / 32;
constexpr float kCooldown = 100;  // so that one second left is exactly 0.99 done
const glm::vec4 kEnough{0, 0, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kNormal{0.2f, 0.2f, 0.2f, 1};
const glm::vec4 kSelect{1, 0.8f, 0, 1};
// Differs from the other colours here, so a frame that still has it was never written by the
// button.
const glm::vec4 kUntouched{1, 0, 1, 1};

using Type = SkillButton::Type;

class SkillButtonTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        BattleManager::Active = &battle;
        BattleManager::NowState = BattleManager::State::Boss;
        // One entry for each button type; Skill() uses the type's value as the index.
        BattleManager::bossBattleSkills.assign(3, BattleManager::BossBattleSkill{});
        for (auto& s : BattleManager::bossBattleSkills) {
            s.EnegyCost = 30;
            s.CDTimeMax = kCooldown;
            s.CanUse = true;
            s.Stock = 1;
        }
        // A new object for each test, so a reduction or damage bonus from an earlier case cannot
        // carry over.
        AttClass::heroAttInfo = std::make_shared<HeroAttInfo>();
        GlobalTestAccess::ClearSoundRequests();
        ErrorMsgTestAccess::ClearShown();
    }
    // Builds the button with its parts wired but leaves it inactive. The caller sets costs, stock
    // and bonuses first and then activates it, because activation is when the cost text is read.
    SkillButton* Make(Type type) {
        engine::Object* o = world->CreateObject("SkillButton");
        o->SetActive(false);
        button = o->AddComponent<SkillButton>();
        o->AddComponent<engine::Animator>();
        button->SkillButtonType = type;
        button->SkillIcon = world->CreateObject("SkillIcon", o)->AddComponent<engine::Image>();
        button->Frame = world->CreateObject("Frame", o)->AddComponent<engine::Image>();
        button->Frame->color = kUntouched;
        button->FrameColorNormal = kNormal;
        button->FrameColorSelect = kSelect;
        button->Cost = world->CreateObject("Cost", o)->AddComponent<engine::Text>();
        button->CostColorEnough = kEnough;
        button->CostColorRed = kRed;
        engine::Object* white = world->CreateObject("WhiteIcon", o);
        white->AddComponent<engine::Animator>();
        button->WhiteIcon = white;
        engine::Object* stock = world->CreateObject("StockBg", o);
        button->StockBg = stock;
        // The number is a child of the badge background, so hiding the background hides both.
        button->StockNum = world->CreateObject("StockNum", stock)->AddComponent<engine::Text>();
        return button;
    }
    // Returns a reference into the static list, so a change made through it is what the button
    // sees on its next frame.
    BattleManager::BossBattleSkill& Skill(Type type) { return BattleManager::bossBattleSkills[size_t(type)]; }
    // One frame with energy E and `left` seconds of cooldown; 'x' when the button popped.
    char Frame(float E, float left) {
        // Energy and cooldown are set before the step, so the button's update in this frame
        // already works with them.
        BattleManager::SkillEnegy = E;
        Skill(button->SkillButtonType).CDTime = left;
        world->Step(kFrame);
        engine::Animator* a = button->animator.Get();
        engine::Animator* flash = button->WhiteIcon->GetComponent<engine::Animator>();
        const bool pop = a->GetBool("Pop");
        // The pop and the white flash are one signal on two animators and must fire in the same
        // frame.
        EXPECT_EQ(flash->GetBool("HighLight"), pop);
        // A trigger left set would be read as another pop in the next frame, so both are cleared
        // after reading.
        a->ResetTrigger("Pop");
        flash->ResetTrigger("HighLight");
        return pop ? 'x' : '.';
    }

    SkillButton* button = nullptr;
};

struct PopCase {
    const char* name;
    float reduction;                              // the heroes' air-strike cost reduction
    std::vector<std::pair<float, float>> frames;  // energy, cooldown left (of 100 s)
    // One character for each frame, in order: 'x' for a pop and '.' for none.
    const char* pops;
};

class SkillButtonPops : public SkillButtonTest, public ::testing::WithParamInterface<PopCase> {};

// The air strike at cost 30 (less the reduction): one pop when the later of cooldown and energy is met.
TEST_P(SkillButtonPops, OnceWhenTheSkillBecomesUsable) {
    const PopCase& c = GetParam();
    // The reduction has to be in place before the button is activated on the next line.
    AttClass::heroAttInfo->BombSkillCostReduce = c.reduction;
    Make(Type::Bomb)->gameObject()->SetActive(true);
    std::string seen;
    for (const auto& [E, left] : c.frames) seen += Frame(E, left);
    EXPECT_EQ(seen, c.pops);
}

// The cost is 30 and energy equal to it is enough, so 30 pops in the third case. The cooldown
// counts as over at 0.99: with 2 s of 100 left it is 0.98 and silent, with 1 s left it pops, and
// the frame at 0 adds no second pop. Falling to 20 energy arms the button again, so regaining 50
// pops once more. A reduction of 35 makes the strike free, and it pops with no energy at all.
INSTANTIATE_TEST_SUITE_P(
    Readiness, SkillButtonPops,
    ::testing::Values(
        PopCase{"EnergyRisesPastTheCost", 0, {{0, 0}, {29, 0}, {31, 0}, {32, 0}, {31, 0}}, "..x.."},
        PopCase{"CooldownEndsWithEnergyThere", 0, {{50, 50}, {50, 2}, {50, 1}, {50, 0}, {50, 0}}, "..x.."},
        PopCase{"EnergyComesAfterTheCooldown", 0, {{10, 50}, {10, 1}, {10, 0}, {30, 0}, {40, 0}}, "...x."},
        PopCase{"BothInOneFrame", 0, {{10, 2}, {40, 0}, {40, 0}}, ".x."},
        PopCase{"ReadyWhenShown", 0, {{50, 0}, {50, 0}}, "x."},
        PopCase{"EnergySpentAndRegained", 0, {{50, 0}, {20, 0}, {50, 0}}, "x.x"},
        PopCase{"FreeStrikePopsAsItsCooldownEnds", 35, {{0, 50}, {0, 1}, {0, 0}}, ".x."}),
    [](const auto& info) { return std::string(info.param.name); });

struct CostCase {
    const char* name;
    Type type;
    int cost;
    float reduction;
    float energy;
    const char* text;
    bool red;
};

class SkillButtonCost : public SkillButtonTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(SkillButtonCost, ShowsTheCostAndReddensWhileEnergyIsShort) {
    const CostCase& c = GetParam();
    // Cost and reduction both go in before activation; the energy comes later with the frame,
    // since only the colour depends on it.
    Skill(c.type).EnegyCost = c.cost;
    AttClass::heroAttInfo->BombSkillCostReduce = c.reduction;
    Make(c.type)->gameObject()->SetActive(true);
    Frame(c.energy, 0);
    EXPECT_EQ(button->Cost->text, c.text);
    EXPECT_EQ(button->Cost->color, c.red ? kRed : kEnough);
}

INSTANTIATE_TEST_SUITE_P(
    Costs, SkillButtonCost,
    ::testing::Values(CostCase{"StrikeReducedBelowZero", Type::Bomb, 30, 35, 0, "0", false},
                      CostCase{"StrikeReductionCut", Type::Bomb, 30, 5.9f, 24, "25", true},
                      CostCase{"StrikeJustAffordable", Type::Bomb, 30, 5.9f, 25, "25", false},
                      CostCase{"SpeedUpIsNotReduced", Type::WeaponSpeed, 20, 35, 19, "20", true},
                      CostCase{"RepairAffordable", Type::Repair, 40, 0, 40, "40", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillButtonTest, TheCostTextIsSetOnlyWhenTheButtonIsShown) {
    Make(Type::Repair)->gameObject()->SetActive(true);
    Frame(0, 0);
    // Changing the cost under a visible button leaves the text at "30"; hiding and showing it
    // again brings "45".
    Skill(Type::Repair).EnegyCost = 45;
    Frame(0, 0);
    EXPECT_EQ(button->Cost->text, "30");
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->Cost->text, "45");
}

// The frame colour follows the aiming flag in both directions, so it has to return to normal once
// the target choice ends.
TEST_F(SkillButtonTest, TheStrikeFrameTakesTheSelectColourWhileItsTargetIsChosen) {
    Make(Type::Bomb)->gameObject()->SetActive(true);
    Frame(50, 0);
    EXPECT_EQ(button->Frame->color, kNormal);
    BattleManager::BombSelectArea = true;
    Frame(50, 0);
    EXPECT_EQ(button->Frame->color, kSelect);
    BattleManager::BombSelectArea = false;
    Frame(50, 0);
    EXPECT_EQ(button->Frame->color, kNormal);
}

TEST_F(SkillButtonTest, OtherButtonsKeepTheirFrameWhileTheStrikeIsAimed) {
    Make(Type::WeaponSpeed)->gameObject()->SetActive(true);
    BattleManager::BombSelectArea = true;
    Frame(50, 0);
    // Neither the select colour nor the normal one may be written here; the frame keeps the colour
    // it was given in Make.
    EXPECT_EQ(button->Frame->color, kUntouched);
}

struct StockCase {
    const char* name;
    Type type;
    float damageAdd;
    int stock;
    bool shown;
};

class SkillButtonStock : public SkillButtonTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(SkillButtonStock, TheBadgeShowsOnlyAStrikeStockOfTheBoostedStrike) {
    const StockCase& c = GetParam();
    AttClass::heroAttInfo->BombSkillDamageAdd = c.damageAdd;
    // Skill() works before Make because the entries exist from SetUp on and do not depend on a
    // button.
    Skill(c.type).Stock = c.stock;
    Make(c.type)->gameObject()->SetActive(true);
    Frame(50, 0);
    EXPECT_EQ(button->StockBg->activeSelf(), c.shown);
    // A hidden badge's number does not matter, so the text is compared only when the badge shows.
    if (c.shown) {
        EXPECT_EQ(button->StockNum->text, std::to_string(c.stock));
    }
}

// The badge needs the strike, a damage bonus and stock above zero. The first row has all three and
// each later row takes one away.
INSTANTIATE_TEST_SUITE_P(Badges, SkillButtonStock,
                         ::testing::Values(StockCase{"BoostedWithStock", Type::Bomb, 10, 2, true},
                                           StockCase{"NotBoosted", Type::Bomb, 0, 2, false},
                                           StockCase{"BoostedWithoutStock", Type::Bomb, 10, 0, false},
                                           StockCase{"RepairNeverShowsOne", Type::Repair, 10, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillButtonTest, APressPlaysItsSecondClickOnlyWhenTheSkillIsUsed) {
    Skill(Type::Repair).EnegyCost = 20;
    Make(Type::Repair)->gameObject()->SetActive(true);
    // 10 energy against a cost of 20: the press still plays its animation, but it gives a toast
    // and no second click.
    BattleManager::SkillEnegy = 10;
    button->Click();
    EXPECT_TRUE(button->animator->GetBool("Click"));
    EXPECT_EQ(ErrorMsgTestAccess::ShownIds(), std::vector<int>{1000024});
    // Counts over the whole log since SetUp, so the later 1 means that the refused press added
    // none and the accepted one added exactly one.
    const auto click2 = [] {
        int n = 0;
        for (const auto& r : GlobalTestAccess::SoundRequests())
            if (r.name == "Click2") ++n;
        return n;
    };
    EXPECT_EQ(click2(), 0);

    // Cleared so that the next check proves the second press and does not read the trigger left by
    // the first.
    button->animator->ResetTrigger("Click");
    BattleManager::SkillEnegy = 50;
    button->Click();
    EXPECT_TRUE(button->animator->GetBool("Click"));
    EXPECT_EQ(click2(), 1);
    // Using the skill takes its cost, 50 less 20, and starts the cooldown at its full length.
    EXPECT_FLOAT_EQ(BattleManager::SkillEnegy, 30);
    EXPECT_FLOAT_EQ(Skill(Type::Repair).CDTime, kCooldown);
}

}  // namespace
