#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "ui/PP_TapCrit.h"

// The battle camera's cues for the critical flash: the battle reports a hero's head-shot kill and
// a boss's death here, and the scene's flash answers (the strong one at a boss, its colour grade
// closing GodTapOverDelay seconds later). Without a camera flash the reports go nowhere.
class ScreenEffectCues : public engine::Behaviour {
public:
    inline static ScreenEffectCues* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<PP_TapCrit> TapCrit;
    float GodTapOverDelay = 0.5f;

    static void HeadShotKill();
    static void BossDeath();

    ENGINE_REFLECTABLE(ScreenEffectCues);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Flash(int type);
    float godTapOverIn_ = -1;  // seconds until the strong flash's grade closes; below 0: none due
};
