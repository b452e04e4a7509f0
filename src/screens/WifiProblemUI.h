#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "profile/NetTimeDialog.h"

namespace engine {
class Object;
class Transform;
class World;
}  // namespace engine

// The network-time dialog: a spinner while a fetch runs, a frame with a retry button when every
// service failed. The spinner, its icon and the frame are plain scene objects and the spinner
// image's drawn state is a flag tests can read.
class WifiProblemUI : public NetTimeDialog {
public:
    engine::Handle<engine::Object> CircleAnimation;    // the spinner
    engine::Handle<engine::Transform> CircleIconRect;  // the spinner's turning icon
    engine::Handle<engine::Object> UIFrame;            // the no-network frame and its retry button
    float DelayShowCircleTime = 0.5f;                  // unscaled seconds before the spinner is drawn
    float DelayShowCircleTimeMax = 0.5f;
    float RouteTimeMax = 0.05f;  // seconds between two turning steps
    float RouteTime = 0;
    int k = 30;  // degrees per step
    int nowZ = 0;

    void ShowWaitAnimation() override;
    void ShowUI() override;
    void DelayShowCircleAnimation();
    void ClickButton();  // the retry button

    bool IsFrameShowing() const override;
    bool IsCircleImageDrawn() const { return circleImageDrawn_; }

    // The dialog's objects under `parent`, hidden until the first fetch shows them.
    static WifiProblemUI* Create(engine::World& world, engine::Object* parent = nullptr);

protected:
    void Start() override;
    void Update() override;

private:
    void SetIconAngle(int degrees);
    bool circleImageDrawn_ = true;
};
