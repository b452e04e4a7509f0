#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Text.h"

// The popup that announces a newly opened main-menu tab: a large copy of the tab's button and
// its name. A click on the background hides it; at the end of the hide animation the copy flies
// onto the tab.
class UnlockFunctionUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(UnlockFunctionUI);

public:
    engine::Handle<engine::Object> IconRoot;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Object> IconObj;    // the button copy
    engine::Handle<engine::Object> TargetObj;  // the tab button it flies to

    void Init(int Index);
    void ClickBG();
    void FlyStart();  // called by the hide animation's last event
    void Close();
};
