/*
 * Shows toasts, the info panel, a skill tip and a description popup in a small world, then reads
 * back the text they leave and the sounds they ask for. The static ErrorMsg calls take no target,
 * yet the results appear on the one component the fixture builds, so the fixture must come first.
 * Shown toasts and sound requests are kept outside the world and would leak from one test into the
 * next, so both records are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameRecorders.h"
#include "data/Global.h"
#include "engine/core/World.h"
#include "ui/ErrorMsg.h"
#include "ui/TipsPopSkill.h"
#include "ui/UIDesc.h"

namespace uitest {
namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        engine::Object* toast = world->CreateObject("ErrorMsg");
        msg = toast->AddComponent<ErrorMsg>();
        text = world->CreateObject("MsgText", toast)->AddComponent<engine::Text>();
        animator = toast->AddComponent<engine::Animator>();
        info = world->CreateObject("UIInfo");
        msg->UIInfoObj = info;
        msg->UIInfoText = world->CreateObject("UIInfoText", info)->AddComponent<engine::Text>();
        info->SetActive(false);
        world->Step(0.02);  // the toast finds its text and animator before its first frame
        // Cleared after the first step, so that nothing recorded while the scene was being set up
        // counts in a test.
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
    }
    void TearDown() override {
        // The world goes first, so anything its destruction might record is cleared too.
        world.reset();
        ErrorMsgTestAccess::ClearShown();
        GlobalTestAccess::ClearSoundRequests();
    }
    // Names in the order they were requested; comparing the whole list also catches an extra or a
    // missing sound.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& r : GlobalTestAccess::SoundRequests()) names.push_back(r.name);
        return names;
    }

    std::unique_ptr<engine::World> world;
    ErrorMsg* msg = nullptr;
    engine::Text* text = nullptr;
    engine::Animator* animator = nullptr;
    engine::Object* info = nullptr;
};

// No frame runs between the two calls: the text changes inside the call, the first toast is not
// queued, and both still request their sound.
TEST_F(ToastTest, ALaterToastReplacesTheTextAtOnce) {
    ErrorMsg::ShowErrorMsg("first");
    ErrorMsg::ShowErrorMsg("second");
    EXPECT_EQ(text->text, "second");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Error", "Error"}));
    EXPECT_TRUE(animator->GetBool("show"));
}

// One way to raise a toast and what it must leave behind. `show` is a plain function pointer, so
// its lambda can't capture anything.
struct ToastCase {
    const char* what;
    void (*show)();
    const char* shown;  // nullptr: nothing shown
    std::vector<std::string> sounds;
};

class ToastSoundTest : public ToastTest, public ::testing::WithParamInterface<ToastCase> {};

TEST_P(ToastSoundTest, ShowsWithItsSound) {
    // A known text beforehand lets the nullptr case prove that an empty message leaves the old
    // toast alone.
    text->text = "before";
    GetParam().show();
    EXPECT_EQ(text->text, GetParam().shown ? GetParam().shown : "before");
    EXPECT_EQ(Sounds(), GetParam().sounds);
}

// Without tables, a text id shows as its number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ToastSoundTest,
    ::testing::Values(
        ToastCase{"error by id", [] { ErrorMsg::ShowErrorMsg(1000036); }, "1000036", {"Error"}},
        ToastCase{"notice silent", [] { ErrorMsg::ShowNormalMsg(1000055, ""); }, "1000055", {}},
        ToastCase{
            "notice with sound", [] { ErrorMsg::ShowNormalMsg(1000042, "Click"); }, "1000042", {"Click"}},
        ToastCase{
            "free notice", [] { ErrorMsg::ShowNormalMsg(std::string("done")); }, "done", {"StudyCutTime"}},
        ToastCase{"empty text", [] { ErrorMsg::ShowErrorMsg(std::string()); }, nullptr, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The old text is planted to show that opening wipes it.
TEST_F(ToastTest, ThePhoneIdPanelOpensEmpty) {
    msg->UIInfoText->text = "old";
    ErrorMsg::ShowPhoneID();
    EXPECT_TRUE(info->activeSelf());
    EXPECT_EQ(msg->UIInfoText->text, "");
    msg->CloseUIInfo();
    EXPECT_FALSE(info->activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"UIPop", "UIClose"}));
}

TEST_F(ToastTest, ASkillTipDropsIdeographicSpacesOnly) {
    auto* tip = world->CreateObject("Tip")->AddComponent<TipsPopSkill>();
    tip->TipsText = world->CreateObject("TipText")->AddComponent<engine::Text>();
    tip->TipsID = 5;
    // The three bytes E3 80 80 are one ideographic space in UTF-8. The literal is cut before "a"
    // and "b" because a hex escape would swallow them as further digits. The leading 5 in the
    // result is TipsID, and the ordinary spaces in "Heals 10 %" stay.
    tip->ResetString(
        "\xE3\x80\x80"
        "Heals 10 %\xE3\x80\x80"
        "a\xE3\x80\x80\xE3\x80\x80"
        "b");
    EXPECT_EQ(tip->TipsText->text, "5Heals 10 %ab");
}

TEST_F(ToastTest, TheDescriptionPopupShowsThreeTextsAndClosesItself) {
    engine::Object* popup = world->CreateObject("UIDesc");
    auto* desc = popup->AddComponent<UIDesc>();
    desc->Title = world->CreateObject("Title", popup)->AddComponent<engine::Text>();
    desc->DescTitle = world->CreateObject("DescTitle", popup)->AddComponent<engine::Text>();
    desc->Desc = world->CreateObject("Desc", popup)->AddComponent<engine::Text>();
    // Three different ids, shown as their numbers, would reveal swapped fields. Init itself
    // requests no sound: UIClose is alone in the list at the end.
    desc->Init(11, 12, 13);
    EXPECT_EQ(desc->Title->text, "11");
    EXPECT_EQ(desc->DescTitle->text, "12");
    EXPECT_EQ(desc->Desc->text, "13");
    desc->Close();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UIClose"});
}

}  // namespace
}  // namespace uitest
