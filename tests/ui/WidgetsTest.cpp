// The small interface behaviours: the hold-and-double-click button, the grey-line image, the web
// address button, the flip-book, the spinner ring, the battle camera switch and the canvas fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProcessReset.h"
#include "data/ObjectPool.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/ButtonOpenUrl.h"
#include "ui/CustomImage.h"
#include "ui/FLFillAmount.h"
#include "ui/FixCameraRatio.h"
#include "ui/ImageSwitch.h"
#include "ui/MyButton.h"
#include "ui/UIGroupSetCamera.h"

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetProcessState();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        world.reset();
        testsupport::ResetProcessState();
    }
    std::unique_ptr<engine::World> world;
};

// A button whose three events count, and the frame on which each press came.
class MyButtonTest : public WidgetsTest {
protected:
    // Frames of 1/1024 s: sums of them are exact, so "more than 0.5 s" is decided without rounding.
    static constexpr float dt = 1.0f / 1024;
    void SetUp() override {
        WidgetsTest::SetUp();
        button = world->CreateObject("MyButton")->AddComponent<MyButton>();
        button->onPress.AddListener([this] { pressFrames.push_back(frame); });
        button->onClick.AddListener([this] { ++clicks; });
        button->onDoubleClick.AddListener([this] { ++doubleClicks; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            button->Step(dt);
        }
    }
    void Down() { button->OnPointerDown({}); }
    // A release over the button: the pointer's up, then its click.
    void Release() {
        button->OnPointerUp({});
        button->OnPointerClick({});
    }

    MyButton* button = nullptr;
    int frame = 0;
    std::vector<int> pressFrames;
    int clicks = 0;
    int doubleClicks = 0;
};

TEST_F(MyButtonTest, AOneSecondHoldPressesAtHalfASecondThenSoonerAndItsReleaseIsNoClick) {
    Down();
    Frames(1024);
    // 512 frames make exactly 0.5 s, which is not yet more than 0.5; the 513th is. The next press
    // weighs each frame 1.3: 0.5 / (1.3 / 1024) = 393.8, so 394 frames later (0.8857 s in all).
    EXPECT_EQ(pressFrames, (std::vector<int>{513, 907}));
    EXPECT_EQ(button->PressTimes, 2);
    Release();
    EXPECT_EQ(button->PressTimes, 0);
    EXPECT_FALSE(button->isPress);
    Frames(1024);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(MyButtonTest, HoldRepeatsGrowFasterUpToTwentyPresses) {
    Down();
    // Gaps of 0.5 / (1 + 0.3 (n - 1)) s for n = 1..21 add up to about 3.54 s; a 5 s hold fits
    // about 20 more, each 0.5 / 7 s after the last.
    Frames(5 * 1024);
    ASSERT_GT(pressFrames.size(), 35u);
    EXPECT_EQ(button->PressTimes, MyButton::PressTimesMax);
    const int last = pressFrames.back() - pressFrames[pressFrames.size() - 2];
    EXPECT_NEAR(last, 0.5 / 7 * 1024, 1.0);
}

TEST_F(MyButtonTest, WithResponseOnceAThreeSecondHoldPressesOnce) {
    button->responseOnceByPress = true;
    Down();
    Frames(3 * 1024);
    EXPECT_EQ(pressFrames, (std::vector<int>{513}));
}

TEST_F(MyButtonTest, ThreeQuickClicksMakeOneDoubleClickAndNoClick) {
    for (int i = 0; i < 3; ++i) {
        Down();
        Frames(50);
        Release();
        Frames(50);
    }
    Frames(1024);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(pressFrames.empty());
}

TEST_F(MyButtonTest, ASingleClickFiresOnlyOnceItsWindowHasPassed) {
    Down();
    Release();
    Frames(511);
    EXPECT_EQ(clicks, 0);
    Frames(1);  // 512 frames: the window of 0.5 s is reached
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->clickTimes, 0);
    Frames(1024);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MyButtonTest, LeavingTheButtonEndsTheHoldAndAPendingClickSurvivesADeactivation) {
    Down();
    Frames(600);
    ASSERT_EQ(pressFrames.size(), 1u);
    button->OnPointerExit({});
    EXPECT_FALSE(button->isDown);
    EXPECT_FALSE(button->isPress);
    Frames(1024);
    EXPECT_EQ(pressFrames.size(), 1u);

    button->OnPointerClick({});  // a click, then the button is switched off and on
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->clickTimes, 1);
    Frames(512);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, TheGreyLineIsClampedAndReachesTheHandedOutMaterial) {
    auto* image = world->CreateObject("Card")->AddComponent<CustomImage>();
    ASSERT_EQ(image->ModifiedMat, &image->material);  // handed out when enabled
    const struct { float given, stored; } cases[] = {{1.5f, 1}, {-2, 0}, {0.25f, 0.25f}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        image->SetMaterialGrayLine(c.given);
        EXPECT_EQ(image->m_percent, c.stored) << c.given;
        EXPECT_EQ(image->material.GetFloat(CustomImage::GrayLineProperty), c.stored) << c.given;
    }
    image->SetMaterialTexture("UI/Sprite/Popup/CardFrame");
    EXPECT_EQ(image->material.mainTexture(), "UI/Sprite/Popup/CardFrame");

    // Before a material is handed out the values wait for the hook.
    CustomImage fresh;
    fresh.SetMaterialGrayLine(0.7f);
    engine::Material base;
    EXPECT_EQ(fresh.GetModifiedMaterial(base), &base);
    EXPECT_FLOAT_EQ(base.GetFloat(CustomImage::GrayLineProperty), 0.7f);
}

TEST_F(WidgetsTest, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* button = world->CreateObject("Link")->AddComponent<ButtonOpenUrl>();
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"HTTPS//example.org", false},
    };
    for (const auto& c : cases) {
        button->UrlText = c.url;
        EXPECT_EQ(button->Click(), c.opens) << c.url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org"}));
}

TEST_F(WidgetsTest, AFlipBookWithoutLoopShowsEachFrameOnceAndGoesBackStillOnTheLast) {
    world->CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    engine::Object* obj = world->CreateObject("Spark");
    auto* image = obj->AddComponent<engine::Image>();
    auto* book = obj->AddComponent<ImageSwitch>();
    book->sprites = {"A", "B", "C"};
    obj->SetActive(false);
    obj->SetActive(true);  // activation shows the first frame
    EXPECT_EQ(image->sprite, "A");
    std::vector<std::string> shown;
    for (int i = 0; i < 40 && obj->activeSelf() && !obj->pendingDestroy(); ++i) {
        book->Step(0.01f);
        if (shown.empty() || shown.back() != image->sprite) shown.push_back(image->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(!obj->activeSelf() || obj->pendingDestroy()) << "handed back to the pool";
    EXPECT_EQ(image->sprite, "C");
    EXPECT_EQ(book->Index, 0);
    EXPECT_EQ(book->SwitchTime, 0);
}

TEST_F(WidgetsTest, ALoopingFlipBookStartsAgainAndResetValueLeavesTheSprite) {
    engine::Object* obj = world->CreateObject("Spinner");
    auto* image = obj->AddComponent<engine::Image>();
    auto* book = obj->AddComponent<ImageSwitch>();
    book->sprites = {"A", "B"};
    book->isLoop = true;
    obj->SetActive(false);
    obj->SetActive(true);
    book->Step(0.125f);  // one switch, 0.025 s carried into the next frame
    EXPECT_EQ(image->sprite, "B");
    EXPECT_NEAR(book->SwitchTime, 0.025f, 1e-6);
    book->Step(0.075f);
    EXPECT_EQ(image->sprite, "A");
    EXPECT_TRUE(obj->activeSelf());
    book->Step(0.1f);
    book->ResetValue();
    EXPECT_EQ(book->Index, 0);
    EXPECT_EQ(image->sprite, "B");  // unchanged until the next switch
}

TEST_F(WidgetsTest, TheRingFillFollowsTheTurn) {
    const struct {
        float z, fill;
    } cases[] = {{0, 0.5f}, {90, 0.25f}, {180, 0}, {270, 0.25f}, {360, 0.5f}, {-90, 0.25f}};
    for (const auto& c : cases) EXPECT_NEAR(FLFillAmount::FillFor(c.z), c.fill, 1e-6) << c.z;
}

TEST_F(WidgetsTest, TheMenuGroupSilencesTheBattleCameraAndRemembersItsMaskOnce) {
    auto* camera = world->CreateObject("BattleCamera")->AddComponent<engine::Camera>();
    camera->cullingMask = 0x5;
    engine::Object* group = world->CreateObject("UIGroup");
    group->SetActive(false);
    auto* sw = group->AddComponent<UIGroupSetCamera>();
    sw->BattleCamera = camera;
    group->SetActive(true);
    EXPECT_EQ(camera->cullingMask, 0);
    EXPECT_EQ(sw->BaseMask, 0x5);
    group->SetActive(false);
    EXPECT_EQ(camera->cullingMask, 0x5);

    camera->cullingMask = 0x7;  // changed while the group is hidden: the first value comes back
    group->SetActive(true);
    EXPECT_EQ(camera->cullingMask, 0);
    group->SetActive(false);
    EXPECT_EQ(camera->cullingMask, 0x5);
}

TEST_F(WidgetsTest, TheCanvasMatchesTheWidthOnNarrowerScreensAndTheHeightOtherwise) {
    engine::Object* obj = world->CreateObject("Canvas");
    obj->AddComponent<engine::Canvas>();
    auto* fit = obj->AddComponent<FixCameraRatio>();
    const struct {
        int w, h;
        float match, adjustor;
    } cases[] = {
        {1080, 2340, 0, (1080.0f / 1920) / (1080.0f / 2340)},  // 2340 / 1920 = 1.21875
        {1536, 2048, 1, 1.21875f},                             // wider: the last adjustor is kept
        {1080, 1920, 1, 1.21875f},                             // the reference itself
        {720, 1600, 0, (1080.0f / 1920) / (720.0f / 1600)},    // 1.25
    };
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        world->Step(1.0 / 60);
        EXPECT_EQ(fit->matchWidthOrHeight, c.match) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(fit->adjustor, c.adjustor) << c.w << " x " << c.h;
        EXPECT_EQ(fit->device_width, float(c.w));
        EXPECT_EQ(fit->standard_width, 1080);
        EXPECT_EQ(fit->standard_height, 1920);
    }
}

}  // namespace
