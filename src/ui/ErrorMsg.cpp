/*
 * Shows toasts on the registered ErrorMsg and runs its info panel. The static functions pass
 * through Show, which tells the listener, presents the text and plays the sound. Update then fades
 * the toast through FadeGroup, unless an animator does that work.
 */
#include "ui/ErrorMsg.h"

#include "data/Global.h"
#include "engine/core/Time.h"

void ErrorMsg::Awake() {
    Active = this;
}

void ErrorMsg::Start() {
    // Only empty handles are looked up, so ones set beforehand stay.
    if (!MsgText) MsgText = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (!MsgAnimator) MsgAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!FadeGroup) FadeGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    // A toast presented before Start has shownFor_ at 0 or more and is not hidden here.
    if (FadeGroup && shownFor_ < 0) FadeGroup->alpha = 0;
}

void ErrorMsg::OnDestroy() {
    // A later instance may have taken over Active, and its registration must survive.
    if (Active == this) Active = nullptr;
}

void ErrorMsg::Update() {
    if (shownFor_ < 0 || MsgAnimator || !FadeGroup) return;
    // Unscaled time lets a toast fade while game time is stopped.
    shownFor_ += engine::Time::unscaledDeltaTime();
    float alpha = 1;
    if (shownFor_ < FadeInTime)
        alpha = shownFor_ / FadeInTime;
    else if (shownFor_ > FadeInTime + HoldTime)
        alpha = 1 - (shownFor_ - FadeInTime - HoldTime) / FadeOutTime;
    if (alpha <= 0) {
        alpha = 0;
        shownFor_ = -1;
    }
    FadeGroup->alpha = alpha;
}

void ErrorMsg::Present(const std::string& text) {
    if (MsgText) MsgText->text = text;
    if (MsgAnimator) MsgAnimator->SetTrigger("show");
    shownFor_ = 0;
    if (FadeGroup && !MsgAnimator) FadeGroup->alpha = 0;
}

void ErrorMsg::Show(int MsgID, const std::string& text, const std::string& sound) {
    if (text.empty()) return;  // a text id without words shows nothing at all
    if (OnShown) OnShown({MsgID, text});
    // The listener and the sound do not depend on Active, so both work with no toast object.
    if (Active) Active->Present(text);
    if (!sound.empty()) Global::PlaySFX(sound, false, false, 1.0f);
}

void ErrorMsg::ShowErrorMsg(int MsgID) {
    Show(MsgID, Global::GetString(MsgID), "Error");
}

void ErrorMsg::ShowErrorMsg(const std::string& MsgString) {
    Show(0, MsgString, "Error");
}

void ErrorMsg::ShowNormalMsg(int MsgID, const std::string& SoundName) {
    Show(MsgID, Global::GetString(MsgID), SoundName);
}

void ErrorMsg::ShowNormalMsg(const std::string& MsgString) {
    Show(0, MsgString, "StudyCutTime");
}

void ErrorMsg::ShowPhoneID() {
    // The device id is not shown: the panel opens with an empty text.
    if (Active) Active->ShowUIInfo("");
}

void ErrorMsg::ShowUIInfo(const std::string& MsgString) {
    Global::PlaySFX("UIPop", false, false, 1);
    if (UIInfoText) UIInfoText->text = MsgString;
    if (UIInfoObj) UIInfoObj->SetActive(true);
}

void ErrorMsg::CloseUIInfo() {
    Global::PlaySFX("UIClose", false, false, 1);
    if (UIInfoObj) UIInfoObj->SetActive(false);
}
