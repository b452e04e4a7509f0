#include "engine/core/Object.h"
#include "ui/MainUIButtonControl.h"
#include "ui/RedPointRules.h"

namespace {

// Switches only when the wanted state differs.
void SetShown(engine::Object* o, bool b) {
    if (o && o->activeSelf() != b) o->SetActive(b);
}

}  // namespace

void MainUIButtonControl::CheckGroupButtonRedPoint(int k) {
    if (k < 0 || size_t(k) >= MaimButtonRedPointGroup.size()) return;
    engine::Object* point = MaimButtonRedPointGroup[size_t(k)].Get();
    // A tab the bar does not show as open yet has no red point.
    if (size_t(k) < MaimButtonOpenLevelGroup.size() && NowIdleID < MaimButtonOpenLevelGroup[size_t(k)]) {
        SetShown(point, false);
        return;
    }
    SetShown(point, RedPointRules::TabDue(k, MaimButtonOpenLevelGroup));
}

void MainUIButtonControl::CheckChangeHeroButton() {
    const RedPointRules::DeckButton deck = RedPointRules::Deck();
    SetShown(ChangeHeroButton.Get(), deck.shown);
    if (deck.shown) SetShown(ChangeHeroButtonRedPoint.Get(), deck.due);
}
