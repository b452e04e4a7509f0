#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// The main menu's bottom bar: six tabs that open their full-screen menu groups over the idle
// battle, and the back button that closes them.
class MainButton : public engine::Behaviour {
    ENGINE_REFLECTABLE(MainButton);

public:
    // The tab index, also the index of every per-tab list of the bar and of the red points.
    enum class UIType { None = -1, Team = 0, Hero = 1, Weapon = 2, Talent = 3, Battle = 4, Shop = 5 };
    static constexpr int TabCount = 6;

    inline static MainButton* Active = nullptr;  // set just before its first frame, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    UIType NowType = UIType::None;
    std::vector<engine::Handle<engine::Image>> ButtonImages;  // one per tab
    std::vector<engine::Handle<engine::Object>> UIGroups;     // one menu group per tab
    std::string ButtonNormal;
    std::string ButtonHightLight;
    engine::Handle<engine::Object> BackUpButtonObj;
    engine::Handle<engine::Object> GemNumObj;
    engine::Handle<engine::Object> GemRedNumObj;

    // A locked tab answers with a toast naming the idle map after which it opens.
    void ClickMainButton(int k);
    void ClickBackUpButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetButtonSprite(int k, const std::string& sprite);
    void SetGroupActive(int k, bool b);
};
