/*
 * Turns a result code into sprites and text on one shared banner, then sets off its animation. The
 * static ShowResultText forwards to the Active banner, so a call made while none is registered
 * does nothing.
 */
#include "ui/BattleResultText.h"

#include "data/SettingLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(BattleResultText, FIELD(Win1), FIELD(Win2), FIELD(Fail1), FIELD(Fail2), FIELD(Time1),
                   FIELD(Time2), FIELD(Boss1), FIELD(Boss2), FIELD(StageStart), FIELD(image1), FIELD(image2),
                   FIELD(StageStartText));

void BattleResultText::Awake() {
    Active = this;
}

void BattleResultText::OnDestroy() {
    // A banner that has since been replaced leaves the newer registration alone.
    if (Active == this) Active = nullptr;
}

void BattleResultText::ShowResultText(int r, int IndexNow, int IndexMax) {
    if (Active) Active->Show(r, IndexNow, IndexMax);
}

void BattleResultText::Show(int r, int IndexNow, int IndexMax) {
    engine::Image* first = image1.Get();
    engine::Image* second = image2.Get();
    engine::Text* stage = StageStartText.Get();
    // Checked before anything is changed; the error names the first part that is absent, and later
    // calls return without logging again.
    if (!first || !second || !stage) {
        // A banner that cannot draw its pictures stays hidden rather than flashing a blank.
        if (!reported_)
            SettingLog::LogError(std::string("BattleResultText on '") + gameObject()->name() + "' has no " +
                                 (!first    ? "image1"
                                  : !second ? "image2"
                                            : "StageStartText"));
        reported_ = true;
        return;
    }
    // The banner is reused, so the layout is reset first: code 99 swaps the second picture for the
    // stage text, and a following win needs the picture back.
    second->setEnabled(true);
    stage->setEnabled(false);
    const auto pair = [&](const std::string& a, const std::string& b) {
        first->sprite = a;
        second->sprite = b;
    };
    switch (r) {
        case 0:
            pair(Win1, Win2);
            break;
        case 1:
            pair(Fail1, Fail2);
            break;
        case 2:
            pair(Time1, Time2);
            break;
        case 9:
            pair(Boss1, Boss2);
            break;
        case 99:
            second->setEnabled(false);
            stage->setEnabled(true);
            first->sprite = StageStart;
            // The numbers are printed as given: 2 and 5 read "2 / 5". Other codes ignore them.
            stage->text = std::to_string(IndexNow) + " / " + std::to_string(IndexMax);
            break;
        default:
            break;  // an unknown code replays the pictures it has
    }
    // Comes last, after the pictures and text are in place; without an animator they are still
    // updated.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
}
