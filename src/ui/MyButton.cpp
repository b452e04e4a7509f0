#include "ui/MyButton.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MyButton, FIELD(pressDurationTime), FIELD(responseOnceByPress),
                   FIELD(doubleClickIntervalTime));

void MyButton::OnEnable() {
    // A pending click series and the press count survive a deactivation.
    isDown = false;
    isPress = false;
    downTime = 0;
}

void MyButton::OnPointerDown(const engine::PointerEventData&) {
    isDown = true;
    downTime = 0;
}

void MyButton::OnPointerUp(const engine::PointerEventData&) {
    isDown = false;
    PressTimes = 0;
}

void MyButton::OnPointerClick(const engine::PointerEventData&) {
    if (isPress) {
        isPress = false;  // the release that ends a hold
        return;
    }
    ++clickTimes;
}

void MyButton::OnPointerExit(const engine::PointerEventData&) {
    isDown = false;
    isPress = false;
    PressTimes = 0;
}

void MyButton::Update() {
    Step(engine::Time::deltaTime());
}

void MyButton::Step(float dt) {
    if (isDown) {
        if (responseOnceByPress && isPress) return;
        // Each press comes sooner than the last: the weight grows with the presses of this hold.
        downTime += dt * (1 + 0.3f * float(PressTimes));
        if (downTime > pressDurationTime) {
            PressTimes = std::min(PressTimes + 1, PressTimesMax);
            isPress = true;
            downTime = 0;
            onPress.Invoke();
        }
    }
    if (clickTimes > 0) {
        clickIntervalTime += dt;
        if (clickIntervalTime >= doubleClickIntervalTime) {
            const bool single = clickTimes == 1;
            clickIntervalTime = 0;
            clickTimes = 0;
            if (single)
                onClick.Invoke();
            else
                onDoubleClick.Invoke();
        }
    }
}
