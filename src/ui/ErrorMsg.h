#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The toast through which every refusal and notice reaches the player, and a small info panel.
// A new toast replaces the one showing at once; there is no queue. A listener, when set, hears of
// every toast shown.
class ErrorMsg : public engine::Behaviour {
public:
    inline static ErrorMsg* Active = nullptr;

    engine::Handle<engine::Text> MsgText;
    engine::Handle<engine::Animator> MsgAnimator;  // trigger "show"
    engine::Handle<engine::Object> UIInfoObj;
    engine::Handle<engine::Text> UIInfoText;
    // Without an animator the toast fades itself: in, hold, out (unscaled seconds).
    engine::Handle<engine::CanvasGroup> FadeGroup;
    float FadeInTime = 0.15f, HoldTime = 1.5f, FadeOutTime = 0.3f;

    static void ShowErrorMsg(int MsgID);
    static void ShowErrorMsg(const std::string& MsgString);
    static void ShowNormalMsg(int MsgID, const std::string& SoundName);
    static void ShowNormalMsg(const std::string& MsgString);
    static void ShowPhoneID();
    void ShowUIInfo(const std::string& MsgString);
    void CloseUIInfo();

    struct Shown {
        int MsgID = 0;  // 0 for a toast of free text
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    inline static void (*OnShown)(const Shown& shown) = nullptr;
    // The listener stays its setter's.
    static void ResetStatics() { Active = nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Show(int MsgID, const std::string& text, const std::string& sound);
    void Present(const std::string& text);
    float shownFor_ = -1;  // unscaled seconds since the toast appeared; below 0 when hidden
};
