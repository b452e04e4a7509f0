// The road-block bar: its slide toward the road blocks' hit points, its colours on the way down
// and the low-HP warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "battle/RoadBlockGroup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/MainHPBar.h"

namespace {

// Shows a bar over static hit points, moves a manual clock by fixed frames and reads back fill,
// colour and the two animator parameters. RoadBlockHp and RoadBlockHpMax are the input: the bar
// takes their ratio as its target when it is shown and again on each step, slides its fill there
// and recolours from the fill. The fixture leaves its bar hidden, so a test can prepare hit points
// or leftovers before SetActive(true) starts it. Tests that need a slide from full change the hit
// points after showing. The last test loads the shipped template and leaves the fixture's bar
// hidden.
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kYellow{1, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr float kFrame = 1.0f / 16;  // 5 bar lengths a second: 0.3125 a frame, exact in binary

// Blended channels come from float divisions such as (0.5 - 0.4) / 0.2, so they are compared with
// a tolerance, not for equality.
void ExpectColour(const glm::vec4& got, const glm::vec4& want, const std::string& where) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << where << " channel " << i;
}

// A bar built in code: green, yellow and red, and a warning animator without states, so its
// requests stay readable.
class MainHPBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        // Both values are static and outlive a world, so each test starts again from 1000 of 1000,
        // a ratio of 1.
        RoadBlockGroup::RoadBlockHpMax = 1000;
        RoadBlockGroup::RoadBlockHp = 1000;
        root = world->CreateObject("MainHPBar");
        // Hidden before the component is added, so that showing it later finds the image, animator
        // and colours already assigned.
        root->SetActive(false);
        bar = root->AddComponent<MainHPBar>();
        bar->Bar = world->CreateObject("Bar", root)->AddComponent<engine::Image>();
        bar->LowHPAnimator = world->CreateObject("LowHp", root)->AddComponent<engine::Animator>();
        bar->Color1 = kGreen;
        bar->Color2 = kYellow;
        bar->Color3 = kRed;
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed before the process-wide state is
        // reset.
        world.reset();
        testsupport::ResetProcessState();
    }
    void Hp(double points) { RoadBlockGroup::RoadBlockHp = points; }
    float Fill() const { return bar->Bar->fillAmount; }
    bool LowHp() const { return bar->LowHPAnimator->GetBool("LowHp"); }
    // Whether "Start" was asked for since the last look.
    bool Started() {
        const bool fired = bar->LowHPAnimator->GetBool("Start");
        // Clearing the request here makes a second call report only what was asked for in between.
        bar->LowHPAnimator->ResetTrigger("Start");
        return fired;
    }

    std::unique_ptr<engine::World> world;
    engine::Object* root = nullptr;
    MainHPBar* bar = nullptr;
};

struct ColourCase {
    const char* name;
    float fill;
    glm::vec4 colour;
    bool low;
};

class MainHPBarColours : public MainHPBarTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(MainHPBarColours, FollowTheFill) {
    const ColourCase& c = GetParam();
    root->SetActive(true);
    // Set after showing, because showing overwrites the fill with the current ratio. ChangeColor
    // is then called directly, without a step that would slide the fill away.
    bar->Bar->fillAmount = c.fill;
    bar->ChangeColor();
    ExpectColour(bar->Bar->color, c.colour, c.name);
    EXPECT_EQ(LowHp(), c.low);
    EXPECT_EQ(Started(), c.low);  // from the bar's first state, only a low fill starts the warning
}

// Green holds from 0.6 up and red from 0.2 down, with yellow at 0.4. Between them the blend is
// linear: 0.45 is (0.45 - 0.4) / 0.2 = 0.25 of the way from yellow to green, so red is 0.75. The
// warning already counts at exactly 0.3.
INSTANTIATE_TEST_SUITE_P(
    Fills, MainHPBarColours,
    ::testing::Values(ColourCase{"Full", 1, kGreen, false}, ColourCase{"AboveSixTenths", 0.8f, kGreen, false},
                      ColourCase{"SixTenths", 0.6f, kGreen, false},
                      ColourCase{"Half", 0.5f, {0.5f, 1, 0, 1}, false},
                      ColourCase{"QuarterIntoTheUpperBlend", 0.45f, {0.75f, 1, 0, 1}, false},
                      ColourCase{"FourTenths", 0.4f, kYellow, false},
                      ColourCase{"ThreeTenths", 0.3f, {1, 0.5f, 0, 1}, true},
                      ColourCase{"Quarter", 0.25f, {1, 0.25f, 0, 1}, true},
                      ColourCase{"TwoTenths", 0.2f, kRed, true}, ColourCase{"Empty", 0, kRed, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainHPBarTest, FullToAQuarterSlidesAtFiveBarsASecondThroughTheBlends) {
    root->SetActive(true);
    // Lowered after showing: the fill is already at 1 and has to slide. Set before, it would start
    // at 0.25.
    Hp(250);
    struct Frame {
        float fill;
        glm::vec4 colour;
        bool low;
        bool started;
    };
    // 1 - 0.3125 = 0.6875, then 0.375. A third full step would reach 0.0625, so it stops at the
    // target, 0.25.
    const Frame frames[] = {
        {0.6875f, kGreen, false, false},
        {0.375f, {1, 0.875f, 0, 1}, false, false},  // (0.375 - 0.2) / 0.2 of the way from red to yellow
        {0.25f, {1, 0.25f, 0, 1}, true, true},      // past 0.3: the warning starts
        {0.25f, {1, 0.25f, 0, 1}, true, false},     // arrived: nothing changes
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        world->Step(kFrame);
        const std::string where = "frame " + std::to_string(i + 1);
        EXPECT_EQ(Fill(), frames[i].fill) << where;
        ExpectColour(bar->Bar->color, frames[i].colour, where);
        EXPECT_EQ(LowHp(), frames[i].low) << where;
        EXPECT_EQ(Started(), frames[i].started) << where;
        // HPNow holds the target from the first frame on, while the fill is still on its way.
        EXPECT_FLOAT_EQ(bar->HPNow, 0.25f) << where;
    }
}

TEST_F(MainHPBarTest, ARepairFromAQuarterToPastThreeTenthsEndsTheWarning) {
    root->SetActive(true);
    Hp(250);
    for (int i = 0; i < 3; ++i) world->Step(kFrame);
    ASSERT_TRUE(LowHp());
    // Drops the request made on the way down, so the check at the end sees the repair's own.
    Started();
    Hp(350);
    world->Step(kFrame);  // up by at most 0.3125: it stops at 0.35
    EXPECT_FLOAT_EQ(Fill(), 0.35f);
    ExpectColour(bar->Bar->color, {1, 0.75f, 0, 1}, "repaired");
    EXPECT_FALSE(LowHp());
    // "Start" is asked for when LowHp changes in either direction, so leaving the warning fires it
    // too.
    EXPECT_TRUE(Started());
}

TEST_F(MainHPBarTest, EachShowingStartsAtTheCurrentRatioInTheFullColour) {
    Hp(200);
    // Leftovers that showing has to replace: the ratio is 0.2, and the colour becomes green even
    // though a fill of 0.2 would blend to red.
    bar->Bar->fillAmount = 0.9f;
    bar->Bar->color = kRed;
    root->SetActive(true);
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_FLOAT_EQ(bar->HPNow, 0.2f);
    ExpectColour(bar->Bar->color, kGreen, "shown");
    world->Step(kFrame);  // no change: colour and warning wait for one
    ExpectColour(bar->Bar->color, kGreen, "unchanged");
    EXPECT_FALSE(LowHp());
    EXPECT_FALSE(Started());
    Hp(150);
    // The drop of 0.05 is less than a frame's 0.3125, so one step arrives and recolours.
    world->Step(kFrame);
    EXPECT_FLOAT_EQ(Fill(), 0.15f);
    ExpectColour(bar->Bar->color, kRed, "dropped");
    EXPECT_TRUE(LowHp());
    EXPECT_TRUE(Started());

    // Hidden and shown again: no slide, the full colour, the warning from its start.
    root->SetActive(false);
    Hp(600);
    root->SetActive(true);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    ExpectColour(bar->Bar->color, kGreen, "shown again");
    EXPECT_FALSE(LowHp());
}

TEST_F(MainHPBarTest, RoadBlocksWithoutAMaximumShowAFullBar) {
    // 0 / 0 has no usable ratio; the bar counts it as full, both on showing and on a later step.
    RoadBlockGroup::RoadBlockHpMax = 0;
    Hp(0);
    bar->Bar->fillAmount = 0.3f;
    root->SetActive(true);
    EXPECT_EQ(Fill(), 1);
    world->Step(kFrame);
    EXPECT_EQ(Fill(), 1);
    EXPECT_FALSE(LowHp());
}

TEST_F(MainHPBarTest, ABarWithoutItsFillSaysSoOnceAndStaysHidden) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local vector, so it is removed before the test
    // returns.
    SettingLogTestAccess::SetListener([&errors](bool error, std::string_view line) {
        if (error) errors.emplace_back(line);
    });
    bar->Bar = nullptr;
    root->SetActive(true);
    EXPECT_FALSE(root->activeSelf());
    // The second showing hides the bar again but adds no second error line.
    root->SetActive(true);
    world->Step(kFrame);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(errors, std::vector<std::string>{"MainHPBar on 'MainHPBar' has no Bar"});
    SettingLogTestAccess::SetListener(nullptr);
}

TEST_F(MainHPBarTest, TheShippedBarRunsItsWarningAnimation) {
    const auto savedRoots = engine::Resources::Roots();
    engine::Resources::SetRoots({LD_CONTENT_DIR});
    engine::Object* canvas = world->CreateObject("UIRoot");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* o = engine::Instantiate("UI/UIPrefab/Battle/BattleUI/MainHPBar", canvas);
    // Restored as soon as the template is built, ahead of the assertions that could end the test
    // early.
    engine::Resources::SetRoots(savedRoots);
    ASSERT_NE(o, nullptr);
    auto* shipped = o->GetComponent<MainHPBar>();
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->Bar && shipped->LowHPAnimator);
    EXPECT_EQ(shipped->Bar->type, engine::Image::Type::Filled);
    EXPECT_EQ(shipped->Bar->fillMethod, engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(shipped->ChangeSpeed, 5);
    world->Step(kFrame);
    EXPECT_EQ(shipped->LowHPAnimator->GetCurrentState(), "Normal");
    Hp(100);
    // From 1 to 0.1 is 0.9, or 2.88 steps of 0.3125: three frames of sliding and one to spare. The
    // way back up is as long.
    for (int i = 0; i < 4; ++i) world->Step(kFrame);
    EXPECT_FLOAT_EQ(shipped->Bar->fillAmount, 0.1f);
    EXPECT_EQ(shipped->LowHPAnimator->GetCurrentState(), "Low");
    Hp(1000);
    for (int i = 0; i < 4; ++i) world->Step(kFrame);
    EXPECT_EQ(shipped->Bar->fillAmount, 1);
    EXPECT_EQ(shipped->LowHPAnimator->GetCurrentState(), "Normal");
}

}  // namespace
