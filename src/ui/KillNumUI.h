#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The kill bar toward the idle map's boss fight: kills out of the need, a bar that slides to each
// new count, the idle map's number and the boss button group's ready state.
class KillNumUI : public engine::Behaviour {
    ENGINE_REFLECTABLE(KillNumUI);

public:
    inline static KillNumUI* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    static constexpr float kSlideUpSpeed = 1.5f;    // bar lengths per second
    static constexpr float kSlideDownSpeed = 2.5f;  // bar lengths per second

    engine::Handle<engine::Text> KillText;
    engine::Handle<engine::Text> StageIDText;
    engine::Handle<engine::Image> fill;                    // its width is driven, its height kept
    engine::Handle<engine::Animator> ButtonGroupAnimator;  // bool "CanUse"
    float fillMax = 0;  // the bar's full width, read from the bar before it is first driven
    int LastKillnum = 0;
    int Killnum = 0;
    float ChangeTime = 0;  // bar fractions slid so far

    void Refresh();
    float fillWidth() const;  // the width the bar shows now

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeFillMax();
    void SetFillWidth(float w);
    bool fillMaxTaken_ = false;
};
