#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The big battle banner: a start, a stage reached, a win, a loss or a time-out. One object serves
// every announcement; its animator (trigger "Show", on the same object) plays it each time.
class BattleResultText : public engine::Behaviour {
    ENGINE_REFLECTABLE(BattleResultText);

public:
    inline static BattleResultText* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    // Codes: 0 win, 1 loss, 2 time out, 9 battle start, 99 the next stage with "IndexNow / IndexMax".
    static void ShowResultText(int r, int IndexNow, int IndexMax);

    std::string Win1, Win2, Fail1, Fail2, Time1, Time2, Boss1, Boss2, StageStart;
    engine::Handle<engine::Image> image1;
    engine::Handle<engine::Image> image2;
    engine::Handle<engine::Text> StageStartText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(int r, int IndexNow, int IndexMax);
    bool reported_ = false;  // a missing part is said once
};
