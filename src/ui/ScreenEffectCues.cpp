/*
 * Static reports reach the one active cue object, which drives the flash and counts down to
 * closing the strong one. Reports are dropped while the component is disabled.
 */
#include "ui/ScreenEffectCues.h"

#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ScreenEffectCues, FIELD(TapCrit), FIELD(GodTapOverDelay));

void ScreenEffectCues::Awake() {
    Active = this;
}

void ScreenEffectCues::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void ScreenEffectCues::HeadShotKill() {
    if (Active && Active->isActiveAndEnabled()) Active->Flash(1);
}

void ScreenEffectCues::BossDeath() {
    if (!Active || !Active->isActiveAndEnabled()) return;
    Active->Flash(2);
    // A second boss death during the wait starts the countdown again.
    Active->godTapOverIn_ = Active->GodTapOverDelay;
}

void ScreenEffectCues::Flash(int type) {
    PP_TapCrit* flash = TapCrit.Get();
    if (!flash) return;
    // Switching on starts the normal flash; the strong one is chosen after that.
    if (!flash->enabled()) flash->setEnabled(true);
    flash->Init(type);
}

void ScreenEffectCues::Update() {
    if (godTapOverIn_ < 0) return;
    godTapOverIn_ -= engine::Time::deltaTime();
    // The countdown passes below 0 once, so GodTapOver runs once for it.
    if (godTapOverIn_ >= 0) return;
    if (PP_TapCrit* flash = TapCrit.Get()) flash->GodTapOver();
}
