// The battle banner: which pictures each code shows, the stage count of code 99 and what a banner
// without its parts does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BattleResultText.h"

namespace {

constexpr const char* kSprites = "UI/Sprite/Battle/Banner_";

// Gives the full resource name: "Win1" becomes "UI/Sprite/Battle/Banner_Win1".
std::string Sprite(const char* name) {
    return std::string(kSprites) + name;
}

// The shipped banner under a canvas.
class BattleResultTextTest : public ::testing::Test {
protected:
    // The old roots are saved before they are replaced, so TearDown can put them back. The manual
    // clock moves only when a test steps the world. A failed ASSERT here skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        testsupport::ResetProcessState();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* o = engine::Instantiate("UI/UIPrefab/Battle/BattleResultText", canvas);
        ASSERT_NE(o, nullptr);
        banner = o->GetComponent<BattleResultText>();
        ASSERT_NE(banner, nullptr);
        animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(banner->image1 && banner->image2 && banner->StageStartText);
    }
    // The world goes first, so its objects are destroyed while the roots and process state they
    // were made under are still in place.
    void TearDown() override {
        world.reset();
        engine::Resources::SetRoots(savedRoots_);
        testsupport::ResetProcessState();
    }
    // Whether the call asked the animator to play the banner; the request is then taken back.
    bool ShowFired() {
        // Without the reset, a trigger left by one call would make the next call look as if it had
        // fired too.
        const bool fired = animator->GetBool("Show");
        animator->ResetTrigger("Show");
        return fired;
    }

    std::unique_ptr<engine::World> world;
    BattleResultText* banner = nullptr;
    engine::Animator* animator = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

// One call of ShowResultText and what the banner must look like after it; the picture names are
// short ones, completed by Sprite.
struct BannerCase {
    const char* name;
    int code;
    const char* image1;
    const char* image2;     // null: switched off
    const char* stageText;  // null: switched off
};

class BannerCodes : public BattleResultTextTest, public ::testing::WithParamInterface<BannerCase> {};

// Each case makes two calls with different counts, 4 of 6 and then 3 of 7, so the text "3 / 7"
// cannot be left over from the first call.
TEST_P(BannerCodes, ShowTheirPictures) {
    const BannerCase& c = GetParam();
    // From a stage banner, so every code has to switch the second picture back on.
    BattleResultText::ShowResultText(99, 4, 6);
    // Also takes back the first call's trigger, so the check after the second call judges that
    // call alone.
    ASSERT_TRUE(ShowFired());
    BattleResultText::ShowResultText(c.code, 3, 7);
    EXPECT_TRUE(ShowFired());
    EXPECT_EQ(banner->image1->sprite, Sprite(c.image1));
    EXPECT_EQ(banner->image2->enabled(), c.image2 != nullptr);
    // A null name must not reach Sprite, which would append a null pointer to a string.
    if (c.image2) {
        EXPECT_EQ(banner->image2->sprite, Sprite(c.image2));
    }
    EXPECT_EQ(banner->StageStartText->enabled(), c.stageText != nullptr);
    if (c.stageText) {
        EXPECT_EQ(banner->StageStartText->text, c.stageText);
    }
    // The objects stay shown: only the parts are switched.
    EXPECT_TRUE(banner->image2->gameObject()->activeSelf());
    EXPECT_TRUE(banner->StageStartText->gameObject()->activeSelf());
}

// The lambda makes the case name the end of the test name, as in
// Codes/BannerCodes.ShowTheirPictures/Win, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, BannerCodes,
    ::testing::Values(BannerCase{"Win", 0, "Win1", "Win2", nullptr},
                      BannerCase{"Loss", 1, "Fail1", "Fail2", nullptr},
                      BannerCase{"TimeOut", 2, "Time1", "Time2", nullptr},
                      BannerCase{"BattleStart", 9, "Boss1", "Boss2", nullptr},
                      BannerCase{"NextStage", 99, "StageStart", nullptr, "3 / 7"},
                      // An unknown code keeps the pictures of the stage banner but not its text.
                      BannerCase{"UnknownCode", 5, "StageStart", "Win2", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleResultTextTest, AStageCountThenAWinShowsTheWinPairAgain) {
    BattleResultText::ShowResultText(99, 2, 5);
    EXPECT_TRUE(ShowFired());
    EXPECT_EQ(banner->image1->sprite, Sprite("StageStart"));
    EXPECT_FALSE(banner->image2->enabled());
    EXPECT_TRUE(banner->StageStartText->enabled());
    EXPECT_EQ(banner->StageStartText->text, "2 / 5");

    // The win call has to undo all three changes of the stage banner: the first picture, the
    // hidden second picture and the visible text.
    BattleResultText::ShowResultText(0, 1, 1);
    EXPECT_TRUE(ShowFired());
    EXPECT_EQ(banner->image1->sprite, Sprite("Win1"));
    EXPECT_TRUE(banner->image2->enabled());
    EXPECT_EQ(banner->image2->sprite, Sprite("Win2"));
    EXPECT_FALSE(banner->StageStartText->enabled());
}

TEST_F(BattleResultTextTest, TheBannerPlaysOnRealTimeAndLetsTouchesThrough) {
    // One frame lets the animator settle in its starting state before that state is read.
    world->Step(1.0 / 60);
    EXPECT_EQ(animator->GetCurrentState(), "Hidden");
    auto* group = banner->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(group->alpha, 0);
    // A banner fired while a popup has stopped the world still plays and goes.
    engine::Time::setTimeScale(0);
    BattleResultText::ShowResultText(1, 1, 1);
    // Half a second after the call the banner must be fully visible, although the time scale is 0.
    world->Step(0.5);
    EXPECT_EQ(animator->GetCurrentState(), "Show");
    EXPECT_EQ(group->alpha, 1);
    // Twelve steps of 0.125 add 1.5 seconds, so the banner must have hidden itself again within 2
    // seconds of the call.
    for (int i = 0; i < 12; ++i) world->Step(0.125);
    EXPECT_EQ(animator->GetCurrentState(), "Hidden");
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(BattleResultTextTest, TheLastBannerMadeAnswersAndLeavesWithItsObject) {
    EXPECT_EQ(BattleResultText::Active, banner);
    world->Destroy(banner->gameObject());
    // Active is read only after a step, so the test does not rely on Destroy taking effect at
    // once. The fixture's banner and animator pointers must not be used from here on.
    world->Step(1.0 / 60);
    EXPECT_EQ(BattleResultText::Active, nullptr);
    BattleResultText::ShowResultText(0, 1, 1);  // no banner: nothing to show, nothing breaks
}

// Builds its banner by hand, because the fixture insists on a complete one, and so does the
// process resets itself.
TEST(BattleResultTextParts, ABannerWithoutAPictureSaysSoOnceAndStaysHidden) {
    testsupport::ResetProcessState();
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors list, so it has to be removed before the
    // test returns.
    SettingLogTestAccess::SetListener([&errors](bool error, std::string_view line) {
        if (error) errors.emplace_back(line);
    });
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        engine::Object* o = world.CreateObject("Banner");
        auto* banner = o->AddComponent<BattleResultText>();
        auto* animator = o->AddComponent<engine::Animator>();
        // The second picture, the text and the animator are all supplied, which leaves image1 as
        // the only part that can be reported.
        banner->image2 = world.CreateObject("image2", o)->AddComponent<engine::Image>();
        banner->StageStartText = world.CreateObject("StageStartText", o)->AddComponent<engine::Text>();
        BattleResultText::ShowResultText(0, 1, 1);
        BattleResultText::ShowResultText(99, 1, 2);
        // Neither call may start the animation, even though an animator is present.
        EXPECT_FALSE(animator->GetBool("Show"));
        // Two calls with different codes, yet exactly one message: comparing the whole list
        // catches a repeat as well as any other error.
        EXPECT_EQ(errors, std::vector<std::string>{"BattleResultText on 'Banner' has no image1"});
    }
    SettingLogTestAccess::SetListener(nullptr);
    testsupport::ResetProcessState();
}

}  // namespace
