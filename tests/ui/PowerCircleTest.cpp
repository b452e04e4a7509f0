// The charge circle: bars by threshold as the charge time runs down, refilled when shown, and its
// place beside a new touch.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AimWidgetTestSupport.h"
#include "ui/PowerCircle.h"

namespace {

using aimtest::AimWidgetFixture;

constexpr const char* kPath = "UI/UIPrefab/Battle/PowerCircle";

// The shipped circle with its three bars, set to thresholds (1, 0.5, 0.1) and a 2 s charge.
class ChargeCircleTest : public AimWidgetFixture {
protected:
    void SetUp() override {
        AimWidgetFixture::SetUp();
        circle = Widget<PowerCircle>(kPath);
        ASSERT_NE(circle, nullptr);
        // The tests read the bars by index 0 to 2, so another bar count must stop here; a failed
        // ASSERT in SetUp keeps the test body from running.
        ASSERT_EQ(circle->Bars.size(), 3u);
        circle->animator->setEnabled(false);  // keeps the triggers readable
        circle->InitPowerCircle(kThresholds, 2);
    }
    std::vector<float> Fills() const {
        std::vector<float> out;
        for (const auto& bar : circle->Bars) out.push_back(bar->fillAmount);
        return out;
    }

    // Descending and in the order of Bars, so the last threshold above the fraction left gives the
    // current step.
    static constexpr std::array<float, 3> kThresholds{1.f, 0.5f, 0.1f};
    PowerCircle* circle = nullptr;
};

struct BarsCase {
    const char* name;
    float timeLeft;
    std::array<float, 3> fills;
    int step;
};

class ChargeBars : public ChargeCircleTest, public ::testing::WithParamInterface<BarsCase> {};

// Each bar shows the smaller of its threshold and the fraction left. For 0.6 s the fraction is
// 0.3: bars 0 and 1 drop from 1 and 0.5 to 0.3, bar 2 stays at 0.1, and step is 1, the last bar
// whose threshold is above 0.3.
TEST_P(ChargeBars, ABarStandsAtItsThresholdUntilTheFractionLeftFallsBelowIt) {
    const BarsCase& c = GetParam();
    circle->UpdatePowerCircle(c.timeLeft);
    const std::vector<float> fills = Fills();
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-6) << "bar " << i;
    EXPECT_EQ(circle->step, c.step);
    // The stored time is clamped too: -0.5 s is kept as 0.
    EXPECT_FLOAT_EQ(circle->_Time, std::max(c.timeLeft, 0.f));
}

// Fraction left = time left / 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargeBars,
    ::testing::Values(BarsCase{"FullTimeLeftMovesNoBar", 2, {1, 0.5f, 0.1f}, 0},
                      BarsCase{"AQuarterGoneShrinksTheFirstBar", 1.5f, {0.75f, 0.5f, 0.1f}, 0},
                      BarsCase{"PastHalfShrinksTheSecondBarToo", 0.6f, {0.3f, 0.3f, 0.1f}, 1},
                      BarsCase{"NearlyChargedShrinksAllThree", 0.1f, {0.05f, 0.05f, 0.05f}, 2},
                      BarsCase{"ANegativeTimeCountsAsNone", -0.5f, {0, 0, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// At fraction 1 not even the first threshold lies above it, so UpdatePowerCircle leaves step at
// the old 2. InitPowerCircle does not reset step either; ChangeStart does.
TEST_F(ChargeCircleTest, TheStepKeepsItsValueWhenNoThresholdLiesAboveTheFractionLeft) {
    circle->UpdatePowerCircle(0.1f);
    ASSERT_EQ(circle->step, 2);
    circle->InitPowerCircle(kThresholds, 2);  // a full charge fired: the bars refill
    circle->UpdatePowerCircle(2);
    EXPECT_EQ(circle->step, 2);
    EXPECT_EQ(Fills(), (std::vector<float>{1, 0.5f, 0.1f}));
}

TEST_F(ChargeCircleTest, ShowingRefillsTheBarsInTheirOwnColoursAndRecordsTheFlag) {
    const glm::vec4 own = circle->Bars[1]->color;
    circle->UpdatePowerCircle(0.1f);
    // Blackens one bar, so that Show has to put back its colour and not just its fill.
    circle->Bars[1]->color = {0, 0, 0, 1};
    circle->Show(0);
    EXPECT_EQ(Fills(), (std::vector<float>{1, 0.5f, 0.1f}));
    EXPECT_EQ(circle->Bars[1]->color, own);
    EXPECT_TRUE(circle->IsShow());
    EXPECT_TRUE(Fired(circle->animator.Get(), "Show"));

    circle->Hide();
    // The flag changes at once although the animator is disabled, so IsShow does not depend on an
    // animation playing.
    EXPECT_FALSE(circle->IsShow());
    EXPECT_TRUE(Fired(circle->animator.Get(), "Hide"));
    circle->Success();
    EXPECT_TRUE(Fired(circle->animator.Get(), "Success"));
}

TEST_F(ChargeCircleTest, ChangeStartRefillsWithoutPlayingAnything) {
    circle->UpdatePowerCircle(0.1f);
    circle->ChangeStart();
    EXPECT_EQ(Fills(), (std::vector<float>{1, 0.5f, 0.1f}));
    EXPECT_EQ(circle->step, 0);
    // Back to the full charge time that SetUp gave to InitPowerCircle.
    EXPECT_FLOAT_EQ(circle->_Time, 2);
    for (const char* t : {"Show", "Hide", "Success", "Fail"})
        EXPECT_FALSE(Fired(circle->animator.Get(), t)) << t;
}

// A plain 0 / 0 would be NaN. The comparison of the fills would catch one, since a NaN is equal to
// nothing.
TEST_F(ChargeCircleTest, AChargeWithoutATimeShowsNothingLeftAndNeverANaN) {
    circle->InitPowerCircle(kThresholds, 0);
    circle->UpdatePowerCircle(0);
    EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0}));
}

struct PlaceCase {
    const char* name;
    glm::vec2 touch;  // on the screen layer
    glm::vec2 circle;
};

class CirclePlacement : public ChargeCircleTest, public ::testing::WithParamInterface<PlaceCase> {};

// The circle stands 80 units from the touch on each axis: (-300, 500) moves by +80 and -80, (0, 0)
// by -80 and +80. The rows one unit either side of -150 and 360 pin down where the direction
// flips.
TEST_P(CirclePlacement, TheCircleStandsBesideTheTouchTowardTheMiddle) {
    circle->SetPos(WorldAt(GetParam().touch));
    const glm::vec2 at = PosOf(circle->gameObject());
    EXPECT_NEAR(at.x, GetParam().circle.x, 0.01f);
    EXPECT_NEAR(at.y, GetParam().circle.y, 0.01f);
}

// Right of the touch left of x -150, else left of it; below it above y 360, else above it.
INSTANTIATE_TEST_SUITE_P(Table, CirclePlacement,
                         ::testing::Values(PlaceCase{"FarLeftAndHigh", {-300, 500}, {-220, 420}},
                                           PlaceCase{"Centre", {0, 0}, {-80, 80}},
                                           PlaceCase{"JustInsideBothLimits", {-149, 359}, {-229, 439}},
                                           PlaceCase{"JustOutsideBothLimits", {-151, 361}, {-71, 281}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChargeCircleTest, ATouchThatHitNothingLeavesTheCircleWhereItWas) {
    circle->SetPos(WorldAt({-300, 500}));
    // The zero vector stands for a touch without a hit. Placing the circle first tells being left
    // alone apart from being put at some default place.
    circle->SetPos(glm::vec3(0.f));
    const glm::vec2 at = PosOf(circle->gameObject());
    EXPECT_NEAR(at.x, -220, 0.01f);
    EXPECT_NEAR(at.y, 420, 0.01f);
}

// Active already holds the widget after SetUp, and InitPowerCircle alone does not show it.
TEST_F(ChargeCircleTest, TheShippedCircleIsTheOneTheWeaponsReachAndStartsHidden) {
    EXPECT_EQ(PowerCircle::Active, circle);
    EXPECT_FALSE(circle->IsShow());
}

}  // namespace
