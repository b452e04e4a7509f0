#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiAction.h"

// A button with press-and-hold repeat and double click. Holding fires onPress after
// pressDurationTime and then ever faster; clicks are gathered for doubleClickIntervalTime and
// fire one onClick (a single click) or one onDoubleClick (two or more). The release that ends a
// hold is not a click.
class MyButton : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerExitHandler {
    ENGINE_REFLECTABLE(MyButton);

public:
    static constexpr int PressTimesMax = 20;

    float pressDurationTime = 0.5f;
    bool responseOnceByPress = false;
    float doubleClickIntervalTime = 0.5f;
    engine::UiAction onDoubleClick, onPress, onClick;

    bool isDown = false;
    bool isPress = false;
    float downTime = 0;
    float clickIntervalTime = 0;
    int clickTimes = 0;
    int PressTimes = 0;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    // One frame of dt seconds: the hold repeat, then the pending click series.
    void Step(float dt);

protected:
    void OnEnable() override;
    void Update() override;
};
