/*
 * Builds the network-time dialog and switches it between two views, a turning spinner and a frame
 * with a retry button. Each view's method activates the root and turns the other view off, so the
 * two are not shown together. Update drives the spinner alone, and the retry button leads back to
 * the wait view before it asks for the time again.
 */
#include "screens/WifiProblemUI.h"

#include "data/Global.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "profile/WebTime.h"
#include "screens/LoadAsyncScene.h"

WifiProblemUI* WifiProblemUI::Create(engine::World& world, engine::Object* parent) {
    engine::Object* root = world.CreateObject("WifiUI", parent);
    engine::Object* circle = world.CreateObject("CircleAnimation", root);
    engine::Object* icon = world.CreateObject("CircleIcon", circle);
    engine::Object* frame = world.CreateObject("UIFrame", root);
    auto* ui = root->AddComponent<WifiProblemUI>();
    ui->CircleAnimation = circle;
    ui->CircleIconRect = icon->transform();
    ui->UIFrame = frame;
    frame->SetActive(false);
    root->SetActive(false);
    return ui;
}

void WifiProblemUI::Start() {
    // Every fetch shows this dialog, so the loader may fade out behind it from the first fetch on.
    LoadAsyncScene::LoadFinish = true;
}

void WifiProblemUI::Update() {
    // While the spinner is hidden both timers stand still.
    if (!CircleAnimation || !CircleAnimation->activeInHierarchy()) return;
    // Unscaled time keeps the spinner turning while the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    bool drawn = circleImageDrawn_;
    if (DelayShowCircleTime > 0) {
        DelayShowCircleTime -= dt;
        drawn = false;
    } else {
        DelayShowCircleTime = 0;
        drawn = true;
    }
    if (drawn != circleImageDrawn_) circleImageDrawn_ = drawn;
    RouteTime -= dt;
    if (RouteTime <= 0) {
        // Adding the interval instead of resetting it keeps the overshoot: at -0.01 the next step
        // is due after 0.04 s.
        RouteTime += RouteTimeMax;
        // With k = 30 the angle runs 0, 30, up to 330 and then back to 0, since 360 fails the
        // test.
        nowZ = nowZ + k < 360 ? nowZ + k : 0;
    }
    SetIconAngle(nowZ);
}

void WifiProblemUI::SetIconAngle(int degrees) {
    if (CircleIconRect) CircleIconRect->setLocalEulerAngles({0, 0, float(degrees)});
}

void WifiProblemUI::ShowWaitAnimation() {
    gameObject()->SetActive(true);
    // A zero timer makes the next running Update take its first step at once.
    RouteTime = 0;
    nowZ = 0;
    SetIconAngle(0);
    DelayShowCircleAnimation();
    if (UIFrame) UIFrame->SetActive(false);
}

void WifiProblemUI::ShowUI() {
    gameObject()->SetActive(true);
    if (CircleAnimation) CircleAnimation->SetActive(false);
    if (UIFrame) UIFrame->SetActive(true);
}

void WifiProblemUI::DelayShowCircleAnimation() {
    DelayShowCircleTime = DelayShowCircleTimeMax;
    if (CircleAnimation) CircleAnimation->SetActive(true);
}

// The wait view is set before the retry, so a ShowUI call made during the retry is not undone by
// it.
void WifiProblemUI::ClickButton() {
    ShowWaitAnimation();
    Global::PlaySFX("Click", false, false, 1);
    if (WebTime::active) WebTime::active->RetryGetTime();
}

bool WifiProblemUI::IsFrameShowing() const {
    return gameObject()->activeInHierarchy() && UIFrame && UIFrame->activeInHierarchy();
}
