#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// The first-start panel: hands over to the anti-addiction gate and the error-log collector.
class FirstInfo : public engine::Behaviour {
public:
    engine::Handle<engine::Object> GroupObj;
    engine::Handle<engine::Object> PavAntiAddictionManagerObj;
    engine::Handle<engine::Object> ErrorLogCollectObj;

    void ClickOK();
    void ClickNo();
    engine::Routine DelayShowAntiAddictionObj();

protected:
    void OnEnable() override;
};
