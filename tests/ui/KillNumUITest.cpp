// The kill bar: its text, cap and ready state, and how the bar slides to each new count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/KillNumUI.h"

namespace {

constexpr float kBarWidth = 400;
constexpr float kFrame = 0.125f;  // a binary fraction: 1.5 and 2.5 bar lengths a second are exact steps

class KillNumUITest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::Object* obj = world->CreateObject("KillNumUI");
        bar = obj->AddComponent<KillNumUI>();
        engine::Object* fill = world->CreateObject("fill", obj);
        auto* rt = fill->AddComponent<engine::RectTransform>();
        rt->setSizeDelta({kBarWidth, 30});
        bar->fill = fill->AddComponent<engine::Image>();
        bar->KillText = world->CreateObject("KillText", obj)->AddComponent<engine::Text>();
        bar->StageIDText = world->CreateObject("StageIDText", obj)->AddComponent<engine::Text>();
        bar->ButtonGroupAnimator = world->CreateObject("ButtonGroup", obj)->AddComponent<engine::Animator>();
    }
    // The battle counts kills up to `kills` and redraws the bar, as an idle kill does.
    void Kills(int kills) {
        BattleManager::KillNum = kills;
        bar->Refresh();
    }
    // The bar's width after each of n frames.
    std::vector<float> Slide(int n) {
        std::vector<float> widths;
        for (int i = 0; i < n; ++i) {
            world->Step(kFrame);
            widths.push_back(bar->fillWidth());
        }
        return widths;
    }
    float Height() const {
        return bar->fill->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().y;
    }

    KillNumUI* bar = nullptr;
};

struct RefreshCase {
    const char* name;
    int kills;
    int need;
    const char* text;
    float width;
    bool canUse;
};

class KillBarRefresh : public KillNumUITest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(KillBarRefresh, ShowsTheCountOutOfTheNeed) {
    const RefreshCase& c = GetParam();
    IdleRow(4, c.need);
    RunIdleMap(4, 0);
    Kills(c.kills);
    EXPECT_EQ(bar->KillText->text, c.text);
    EXPECT_FLOAT_EQ(bar->fillWidth(), c.width);
    EXPECT_FLOAT_EQ(Height(), 30);
    EXPECT_EQ(bar->ButtonGroupAnimator->GetBool("CanUse"), c.canUse);
    EXPECT_EQ(bar->StageIDText->text, "4");
    EXPECT_EQ(KillNumUI::Active, bar);
}

INSTANTIATE_TEST_SUITE_P(Counts, KillBarRefresh,
                         ::testing::Values(RefreshCase{"None", 0, 50, "0/50", 0, false},
                                           RefreshCase{"Eleven", 11, 50, "11/50", 88, false},     // 0.22
                                           RefreshCase{"OneShort", 49, 50, "49/50", 392, false},  // 0.98
                                           RefreshCase{"Met", 50, 50, "50/50", 400, true},
                                           RefreshCase{"BeyondIsCapped", 73, 50, "50/50", 400, true},
                                           RefreshCase{"NoNeedIsMet", 0, 0, "0/0", 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillNumUITest, SlidesUpAtOneAndAHalfBarsASecond) {
    IdleRow(1, 40);
    RunIdleMap(1, 0);
    Kills(10);                               // 0.25 of the bar: 0.1875 a frame
    EXPECT_FLOAT_EQ(bar->fillWidth(), 100);  // the refresh's own width, until the next frame
    EXPECT_EQ(Slide(3), (std::vector<float>{75, 100, 100}));
    EXPECT_EQ(bar->LastKillnum, 10);
    EXPECT_EQ(bar->ChangeTime, 0);
    EXPECT_EQ(bar->KillText->text, "10/40");  // the text is at the new count at once
}

TEST_F(KillNumUITest, AKillDuringASlideLengthensTheSameSlide) {
    IdleRow(1, 40);
    RunIdleMap(1, 10);
    bar->LastKillnum = 10;
    Kills(20);
    EXPECT_EQ(Slide(1), std::vector<float>{175});  // 0.25 + 0.1875
    Kills(30);
    // Still from 0.25, the last count reached: 0.25 + 0.375, then past 0.75.
    EXPECT_EQ(Slide(3), (std::vector<float>{250, 300, 300}));
    EXPECT_EQ(bar->LastKillnum, 30);
}

TEST_F(KillNumUITest, SlidesDownAtTwoAndAHalfBarsASecond) {
    IdleRow(1, 40);
    RunIdleMap(1, 40);
    bar->LastKillnum = 40;
    Kills(0);  // a new idle map: from a full bar to an empty one, 0.3125 a frame
    EXPECT_EQ(Slide(5), (std::vector<float>{275, 150, 25, 0, 0}));
    EXPECT_EQ(bar->LastKillnum, 0);
}

TEST_F(KillNumUITest, TheDesignsFiguresAtFortyFiveFramesASecond) {
    IdleRow(1, 50);
    RunIdleMap(1, 10);
    bar->LastKillnum = 10;
    Kills(11);
    EXPECT_EQ(bar->KillText->text, "11/50");
    world->Step(1.0 / 45);  // 0.2 + 1.5 / 45 is past 0.22: one frame
    EXPECT_FLOAT_EQ(bar->fillWidth(), 88);
    EXPECT_EQ(bar->LastKillnum, 11);

    BattleManager::KillNum = 50;
    bar->Refresh();
    bar->LastKillnum = 50;
    Kills(0);  // full to empty takes 0.4 s: 18 frames
    Frames(17, 1.0f / 45);
    EXPECT_GT(bar->fillWidth(), 0);
    EXPECT_LT(bar->fillWidth(), 0.06f * kBarWidth);
    Frames(2, 1.0f / 45);
    EXPECT_EQ(bar->fillWidth(), 0);
    EXPECT_EQ(bar->LastKillnum, 0);
}

}  // namespace
