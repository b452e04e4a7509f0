// The reload indicator: eight bullets that fill in turn, each shaking once as it fills, and its
// show and hide flag.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "AimWidgetTestSupport.h"
#include "ui/ReloadBullet.h"
#include "ui/ReloadingAnimation.h"

namespace {

using aimtest::AimWidgetFixture;
using Fills = std::array<float, 8>;

// The shipped indicator after its first frame, its bullets' animators paused so that "Shake"
// stays readable.
class ReloadIndicatorTest : public AimWidgetFixture {
protected:
    void SetUp() override {
        AimWidgetFixture::SetUp();
        gauge = Widget<ReloadingAnimation>("UI/UIPrefab/Battle/ReloadingAnimation");
        ASSERT_NE(gauge, nullptr);
        ASSERT_EQ(gauge->reloadBullets.size(), 8u);
        world->Step(1.0 / 60);
        for (const auto& b : gauge->reloadBullets) b->animator->setEnabled(false);
    }
    ReloadBullet* Bullet(size_t i) const { return gauge->reloadBullets[i].Get(); }
    void ExpectFills(const Fills& want, const std::string& when) const {
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_NEAR(Bullet(i)->Percent, want[i], 1e-5) << when << ", bullet " << i;
            EXPECT_NEAR(Bullet(i)->imageGreen->fillAmount, want[i], 1e-5) << when << ", bullet " << i;
        }
    }
    // Which bullets shook since the last look, as a string of their indices.
    std::string Shaken() const {
        std::string out;
        for (size_t i = 0; i < 8; ++i)
            if (Fired(Bullet(i)->animator.Get(), "Shake")) out += char('0' + i);
        return out;
    }

    ReloadingAnimation* gauge = nullptr;
};

struct ProgressCase {
    const char* name;
    float before;  // progress shown before, with no reload start in between; < 0: none
    float k;
    Fills fills;
};

class ReloadProgress : public ReloadIndicatorTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ReloadProgress, EachBulletStandsForAnEighthOfTheReload) {
    const ProgressCase& c = GetParam();
    gauge->ShowReloadUI(true);
    if (c.before >= 0) gauge->UpdatePercent(c.before);
    gauge->UpdatePercent(c.k);
    ExpectFills(c.fills, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReloadProgress,
    ::testing::Values(ProgressCase{"Start", -1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                      ProgressCase{"ThreeTenths", -1, 0.3f, {1, 1, 0.4f, 0, 0, 0, 0, 0}},
                      ProgressCase{"ExactlyOneEighth", -1, 0.125f, {1, 0, 0, 0, 0, 0, 0, 0}},
                      ProgressCase{"Half", -1, 0.5f, {1, 1, 1, 1, 0, 0, 0, 0}},
                      ProgressCase{"Done", -1, 1, {1, 1, 1, 1, 1, 1, 1, 1}},
                      ProgressCase{"PastTheEndCountsAsDone", -1, 1.7f, {1, 1, 1, 1, 1, 1, 1, 1}},
                      ProgressCase{"BelowTheStartCountsAsTheStart", -1, -0.2f, {0, 0, 0, 0, 0, 0, 0, 0}},
                      // Only the bullets up to the one being filled are set; later ones keep theirs.
                      ProgressCase{
                          "LaterBulletsKeepWhatTheyShow", 0.9f, 0.3f, {1, 1, 0.4f, 1, 1, 1, 1, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReloadIndicatorTest, EveryBulletShakesOnceOnTheUpdateInWhichItFills) {
    gauge->ShowReloadUI(true);
    gauge->UpdatePercent(1);
    EXPECT_EQ(Shaken(), "01234567");
    gauge->UpdatePercent(1);
    EXPECT_EQ(Shaken(), "") << "full bullets do not shake again";

    // Filling frame by frame: the bullet that reaches its end shakes then, and only then.
    gauge->ShowReloadUI(true);
    const struct {
        float k;
        const char* shaken;
    } steps[] = {{0.1f, ""}, {0.2f, "0"}, {0.25f, "1"}, {0.3f, ""}, {0.6f, "23"}, {0.65f, "4"}, {1, "567"}};
    for (const auto& s : steps) {
        gauge->UpdatePercent(s.k);
        EXPECT_EQ(Shaken(), s.shaken) << s.k;
    }
}

TEST_F(ReloadIndicatorTest, AReloadStartShowsItEmptyAndTheEndHidesIt) {
    EXPECT_TRUE(gauge->IsHidden()) << "no reload yet";
    EXPECT_EQ(ReloadingAnimation::Active, gauge);
    gauge->UpdatePercent(1);
    gauge->ShowReloadUI(true);
    EXPECT_FALSE(gauge->IsHidden());
    EXPECT_TRUE(Fired(gauge->animator.Get(), "Show"));
    ExpectFills({0, 0, 0, 0, 0, 0, 0, 0}, "after the start");
    gauge->UpdatePercent(0.3f);
    gauge->ShowReloadUI(false);
    EXPECT_TRUE(gauge->IsHidden());
    ExpectFills({1, 1, 0.4f, 0, 0, 0, 0, 0}, "hiding keeps the bullets");
}

TEST_F(ReloadIndicatorTest, TryingToHideFillsAShownIndicatorAndLeavesAHiddenOneAlone) {
    gauge->ShowReloadUI(true);
    gauge->UpdatePercent(0.3f);
    gauge->ShowReloadUI(false);
    gauge->TryToHideReloadUI();
    ExpectFills({1, 1, 0.4f, 0, 0, 0, 0, 0}, "already hidden");
    EXPECT_EQ(Shaken(), "01");

    gauge->ShowReloadUI(true);
    gauge->UpdatePercent(0.3f);
    Shaken();
    gauge->TryToHideReloadUI();  // the weapon stopped reloading for another reason
    EXPECT_TRUE(gauge->IsHidden());
    ExpectFills({1, 1, 1, 1, 1, 1, 1, 1}, "completed");
    EXPECT_EQ(Shaken(), "234567");
}

}  // namespace
