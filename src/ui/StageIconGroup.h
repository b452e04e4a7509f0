#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The idle map's three markers on the main screen: the previous, the current and the next idle
// map, each its number or a picture, joined by two lines. The current marker is the boss button:
// its background tells whether the kills are in, and it turns into an arrow on a map that is left
// without a boss fight. After an idle-map win the markers advance one after the other.
class StageIconGroup : public engine::Behaviour {
    ENGINE_REFLECTABLE(StageIconGroup);

public:
    inline static StageIconGroup* Active = nullptr;  // set at each activation, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    // Markers 0 previous, 1 current, 2 next; bool "IsShow", trigger "Refresh".
    std::vector<engine::Handle<engine::Animator>> animators =
        std::vector<engine::Handle<engine::Animator>>(3);
    std::vector<engine::Handle<engine::Text>> texts = std::vector<engine::Handle<engine::Text>>(3);
    std::vector<engine::Handle<engine::Image>> Icons = std::vector<engine::Handle<engine::Image>>(3);
    engine::Handle<engine::Image> ButonBg;
    engine::Handle<engine::Object> LineObj1;                           // between markers 0 and 1
    engine::Handle<engine::Object> LineObj2;                           // between markers 1 and 2
    std::vector<std::string> IconSprites;                              // by the idle-map row's m_ButtonType
    std::vector<std::string> ButtonBGs = std::vector<std::string>(2);  // 0 kills short, 1 kills met
    std::string ArrowSprite;
    bool InitFlag = false;

    void RefreshAll();
    // -1 draws all three markers in order; 0, 1 or 2 one of them; any other index nothing.
    void SetIcon(int index);
    void ButtonCanUse();
    void RefreshWhenIdleMapClear();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayRefresh_IdleMap();
    void DrawMarker(int j, int x);
    static bool IdleMapRunning();
    static int NowMapID();
    engine::Animator* Anim(int j) const;
    void Trigger(int j, const char* name) const;
    bool redrawAfterEnable_ = false;
};
