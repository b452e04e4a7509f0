#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/PauseDialog.h"

struct BattleTipsData;

// The paged battle tips popup: a picture, an objective line and up to four description lines per
// page, one page per tip of a group. It pauses the game while open; a touch turns the page or,
// on the last page, closes it. Touches in the first second after opening are ignored, counted in
// real time since the world stands still.
class BattleTipsUI : public PauseDialog, public engine::IPointerClickHandler {
    ENGINE_REFLECTABLE(BattleTipsUI);

public:
    static constexpr int MaxPages = 3;  // the popup has three dots and three dot-group positions
    static constexpr float OpenClickDelay = 1;

    inline static int GroupID = 0;   // the tip group to show
    inline static int NowIndex = 0;  // the current page, from 0
    static void ResetStatics() {
        GroupID = 0;
        NowIndex = 0;
    }
    // Called before the popup is opened.
    static void Init(int id) {
        GroupID = id;
        NowIndex = 0;
    }

    engine::Handle<engine::Image> Pic;
    engine::Handle<engine::Object> AimObj;
    engine::Handle<engine::Text> AimDesc;
    std::vector<engine::Handle<engine::Object>> DescObjs = std::vector<engine::Handle<engine::Object>>(4);
    std::vector<engine::Handle<engine::Text>> DescTexts = std::vector<engine::Handle<engine::Text>>(4);
    engine::Handle<engine::Object> PageGroupObj;
    std::vector<engine::Handle<engine::Image>> PageImages = std::vector<engine::Handle<engine::Image>>(3);
    std::vector<std::string> PageSprites = std::vector<std::string>(2);  // 0 another page, 1 this page
    std::vector<float> PageXs = std::vector<float>(3);  // the dot group's x for 1, 2, 3 pages
    float ClickDelay = OpenClickDelay;                  // real seconds left

    void Refresh();
    void SetPageImage();
    void Click();

    void OnPointerClick(const engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The group's pages as shown (at most MaxPages); empty when the group is missing.
    static std::vector<int> Pages();
    bool PartsMissing();
    void Close() { gameObject()->SetActive(false); }
    bool reported_ = false;  // a missing part is said once
};
