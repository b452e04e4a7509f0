// The battle tips popup: pages and dots, the first second in which touches are ignored, the pause
// it holds with other pause dialogs, and groups or rows that are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRecorders.h"
#include "ProcessReset.h"
#include "SettingLogTestAccess.h"
#include "UiTest.h"
#include "data/BattleTipsData.h"
#include "data/DataTables.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BattleTipsUI.h"
#include "ui/ExitBattleUI.h"
#include "ui/PauseDialog.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kPopupPath = "UIRoot/BattleTipsUI";
const std::string kOtherDot = "UI/Sprite/Battle/TipsDot_Other";
const std::string kThisDot = "UI/Sprite/Battle/TipsDot_Current";

// The shipped popup in place of the screen layer's placeholder, a leave dialog beside it, and a
// tips table this suite writes.
class BattleTipsUITest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LD_CONTENT_DIR});
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Object* canvas = world->CreateObject("UIRoot");
        canvas->AddComponent<engine::Canvas>();
        ui = world->CreateObject("UIManager")->AddComponent<UIManager>();
        engine::Object* o = engine::Instantiate("UI/UIPrefab/Battle/BattleTipsUI", canvas);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf());  // waits hidden until opened
        ui->BattleTipsUIObj = o;
        popup = o->GetComponent<BattleTipsUI>();
        ASSERT_NE(popup, nullptr);
        engine::Object* leave = world->CreateObject("ExitBattleUI", canvas);
        leave->SetActive(false);
        leave->AddComponent<ExitBattleUI>();
        ui->ExitBattleUIObj = leave;
        DataTables::BattleTipsTable.emplace();
        world->Step(1.0 / 60);
    }
    void TearDown() override {
        world.reset();
        engine::Resources::SetRoots(savedRoots_);
        testsupport::ResetProcessState();
    }
    // A page of a tip group, listed after the group's earlier pages.
    static void Page(int id, int group, int target, std::vector<int> tips) {
        auto row = std::make_shared<BattleTipsData>();
        row->m_ID = id;
        row->m_GroupID = group;
        row->m_Pic = "UI/Icon/BattleTips/Tips_" + std::to_string(id);
        row->m_TargetDesc = target;
        row->m_Tips = std::move(tips);
        (*DataTables::BattleTipsTable)[id] = row;
        BattleTipsData::BattleTipsMap[group].push_back(id);
    }
    // A group of n pages: page k (from 1) has the objective 5000 + k and one line 6000 + k.
    static void Group(int group, int n) {
        for (int k = 1; k <= n; ++k) Page(group * 10 + k, group, 5000 + k, {6000 + k, 0, 0, 0});
    }
    void Open(int group) {
        BattleTipsUI::Init(group);
        ui->OpenBattleTipsUIObj(true);
        GlobalTestAccess::ClearSoundRequests();
    }
    bool IsOpen() const { return ui->BattleTipsUIObj->activeSelf(); }
    // Real seconds in frames of a tenth, whatever the time scale.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 10 + 0.5); ++i) world->Step(0.1);
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests()) {
            EXPECT_FALSE(r.isBattleSfx) << r.name;
            names.push_back(r.name);
        }
        return names;
    }
    // The dots as shown: "this", "other" or "-" (hidden); empty while the dot group is hidden.
    std::vector<std::string> Dots() const {
        std::vector<std::string> dots;
        if (!popup->PageGroupObj->activeSelf()) return dots;
        for (const auto& d : popup->PageImages)
            dots.push_back(!d->gameObject()->activeSelf() ? "-"
                           : d->sprite == kThisDot        ? "this"
                           : d->sprite == kOtherDot       ? "other"
                                                          : d->sprite);
        return dots;
    }
    float DotGroupX() const {
        return popup->PageGroupObj->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }

    std::unique_ptr<engine::World> world;
    UIManager* ui = nullptr;
    BattleTipsUI* popup = nullptr;

private:
    std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(BattleTipsUITest, OnePageShowsNoDotsAndClosesOnTheFirstTouchAfterASecond) {
    Page(1001011, 100101, 180110, {180111, 0, 180112, 0});
    Open(100101);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(PauseDialog::OpenCount(), 1);
    EXPECT_EQ(popup->Pic->sprite, "UI/Icon/BattleTips/Tips_1001011");
    EXPECT_TRUE(popup->AimObj->activeSelf());
    EXPECT_EQ(popup->AimDesc->text, "180110");  // the text id, as there is no language table here
    const bool linesShown[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(popup->DescObjs[size_t(i)]->activeSelf(), linesShown[i]) << i;
    EXPECT_EQ(popup->DescTexts[0]->text, "180111");
    EXPECT_EQ(popup->DescTexts[2]->text, "180112");
    EXPECT_TRUE(Dots().empty());

    // The world stands still, yet the first second passes in real time.
    const float gameTime = engine::Time::time();
    ASSERT_TRUE(engine::UiTest::Click(*world, kPopupPath));
    Seconds(0.5);
    ASSERT_TRUE(engine::UiTest::Click(*world, kPopupPath));
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(engine::Time::time(), gameTime);
    Seconds(0.6);
    ASSERT_TRUE(engine::UiTest::Click(*world, kPopupPath));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIClose"});
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
}

TEST_F(BattleTipsUITest, APageWithoutObjectiveOrLinesHidesThem) {
    Page(71, 7, 0, {0, 0, 0, 0});
    Page(72, 7, 5002, {6001, 6002, 6003, 6004});
    Open(7);
    EXPECT_FALSE(popup->AimObj->activeSelf());
    for (const auto& line : popup->DescObjs) EXPECT_FALSE(line->activeSelf());
    Seconds(1.1);
    popup->Click();
    EXPECT_TRUE(popup->AimObj->activeSelf());
    EXPECT_EQ(popup->AimDesc->text, "5002");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(popup->DescObjs[size_t(i)]->activeSelf()) << i;
        EXPECT_EQ(popup->DescTexts[size_t(i)]->text, std::to_string(6001 + i));
    }
}

struct GroupCase {
    const char* name;
    int tips;
    float dotGroupX;  // the template's positions: 0, -30, -60 for 1, 2 and 3 pages
    std::vector<std::vector<std::string>> dotsPerPage;
    std::vector<std::string> sounds;  // one touch per page shown
};

class TipsGroups : public BattleTipsUITest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(TipsGroups, TurnPageByPageAndCloseAfterTheLast) {
    const GroupCase& c = GetParam();
    Group(9, c.tips);
    Open(9);
    EXPECT_FLOAT_EQ(DotGroupX(), c.dotGroupX);
    Seconds(1.1);
    for (size_t page = 0; page < c.dotsPerPage.size(); ++page) {
        ASSERT_TRUE(IsOpen()) << "page " << page;
        EXPECT_EQ(BattleTipsUI::NowIndex, int(page));
        EXPECT_EQ(popup->Pic->sprite, "UI/Icon/BattleTips/Tips_" + std::to_string(91 + page));
        EXPECT_EQ(popup->AimDesc->text, std::to_string(5001 + page));
        EXPECT_EQ(Dots(), c.dotsPerPage[page]) << "page " << page;
        popup->Click();  // a turned page takes the next touch at once
    }
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TipsGroups,
    ::testing::Values(
        GroupCase{"One", 1, 0, {{}}, {"UIClose"}},
        GroupCase{"Two", 2, -30, {{"this", "other", "-"}, {"other", "this", "-"}}, {"UIPop", "UIClose"}},
        GroupCase{"Three",
                  3,
                  -60,
                  {{"this", "other", "other"}, {"other", "this", "other"}, {"other", "other", "this"}},
                  {"UIPop", "UIPop", "UIClose"}},
        // Three dots: a fourth tip is never shown.
        GroupCase{"FourShowThree",
                  4,
                  -60,
                  {{"this", "other", "other"}, {"other", "this", "other"}, {"other", "other", "this"}},
                  {"UIPop", "UIPop", "UIClose"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTipsUITest, AMissingGroupClosesAtOnceAndTheGameRunsOn) {
    Group(9, 2);
    Open(12345);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
    const float before = engine::Time::time();
    Seconds(0.5);
    EXPECT_NEAR(engine::Time::time() - before, 0.5f, 1e-4);
    EXPECT_TRUE(Sounds().empty());  // closed without a word
}

TEST_F(BattleTipsUITest, AMissingRowClosesLikeAMissingGroup) {
    BattleTipsData::BattleTipsMap[8] = {81};  // listed, but the table has no such row
    Open(8);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // A later page without its row closes on the touch that turns to it.
    Page(31, 3, 5001, {6001, 0, 0, 0});
    BattleTipsData::BattleTipsMap[3].push_back(32);
    Open(3);
    ASSERT_TRUE(IsOpen());
    Seconds(1.1);
    popup->Click();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
}

TEST_F(BattleTipsUITest, ClosingLeavesTheGameStoppedWhileTheLeaveDialogIsOpen) {
    Group(9, 1);
    // The leave dialog first, the tips over it.
    ui->OpenExitBattleUIObj(true);
    Open(9);
    Seconds(1.1);
    popup->Click();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ui->ExitBattleUIObj->GetComponent<ExitBattleUI>()->Close();
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The tips first, the leave dialog over them.
    Open(9);
    ui->OpenExitBattleUIObj(true);
    ui->ExitBattleUIObj->GetComponent<ExitBattleUI>()->Close();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Seconds(1.1);
    popup->Click();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PauseDialog::OpenCount(), 0);
}

TEST_F(BattleTipsUITest, APopupWithoutItsPictureSaysSoOnceAndClosesEachTime) {
    std::vector<std::string> errors;
    SettingLogTestAccess::SetListener([&errors](bool error, std::string_view line) {
        if (error) errors.emplace_back(line);
    });
    Group(9, 1);
    popup->Pic = nullptr;
    Open(9);
    EXPECT_FALSE(IsOpen());
    Open(9);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{"BattleTipsUI on 'BattleTipsUI' has no Pic"});
    SettingLogTestAccess::SetListener(nullptr);
}

}  // namespace
