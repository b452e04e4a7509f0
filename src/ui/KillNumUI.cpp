/*
 * Shows the kills made toward the number an idle map needs. Refresh reads the static battle state,
 * writes the texts and the button state, and sets the bar to the new fraction. Update then slides
 * the bar on later frames for as long as LastKillnum differs from Killnum. The full width is
 * measured from the same rect that is later resized, so TakeFillMax has to succeed before the
 * first SetFillWidth.
 */
#include "ui/KillNumUI.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "data/IdleMapData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(KillNumUI, FIELD(KillText), FIELD(StageIDText), FIELD(fill), FIELD(ButtonGroupAnimator));

namespace {

// Gives null for an empty handle as well as for an image without a RectTransform; the callers then
// skip their work.
engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i ? i->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// A map that needs no kills has its need met: a full bar, never a division by zero.
float Fraction(int kills, int need) {
    // The casts come before the division: 5 of 20 gives 0.25, where integers would give 0.
    return need > 0 ? float(kills) / float(need) : 1.0f;
}

}  // namespace

void KillNumUI::Awake() {
    Active = this;
}

void KillNumUI::Start() {
    TakeFillMax();
}

void KillNumUI::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void KillNumUI::TakeFillMax() {
    // Measured only once, since a later reading could take a partly filled bar for the full width.
    // The flag is set only on success, so Refresh tries again if Start found no rect.
    if (fillMaxTaken_) return;
    if (engine::RectTransform* rt = RectOf(fill)) {
        fillMax = rt->sizeDelta().x;
        fillMaxTaken_ = true;
    }
}

void KillNumUI::SetFillWidth(float w) {
    if (engine::RectTransform* rt = RectOf(fill)) rt->setSizeDelta({w, rt->sizeDelta().y});
}

float KillNumUI::fillWidth() const {
    engine::RectTransform* rt = RectOf(fill);
    return rt ? rt->sizeDelta().x : 0.0f;
}

void KillNumUI::Refresh() {
    const IdleMapData* map = BattleManager::idleMapDataNow;
    if (!map) return;
    TakeFillMax();
    const int need = map->m_KillNumMax;
    // Capped at the need, so 25 kills of 20 read 20/20 and the bar does not outgrow its full
    // width.
    Killnum = std::min(BattleManager::KillNum, need);
    if (engine::Text* t = KillText.Get()) t->text = std::to_string(Killnum) + "/" + std::to_string(need);
    SetFillWidth(fillMax * Fraction(Killnum, need));
    if (engine::Animator* a = ButtonGroupAnimator.Get()) a->SetBool("CanUse", Killnum >= need);
    if (engine::Text* t = StageIDText.Get()) t->text = std::to_string(map->m_IdleMapID);
}

void KillNumUI::Update() {
    // Equal counts mean the last slide has landed, and the bar is left alone until Refresh brings
    // a new count.
    if (LastKillnum == Killnum) return;
    const IdleMapData* map = BattleManager::idleMapDataNow;
    if (!map) return;
    const int need = map->m_KillNumMax;
    const float from = Fraction(LastKillnum, need);
    const float to = Fraction(Killnum, need);
    const float dt = engine::Time::deltaTime();
    float v = 0;
    // The slide always starts from the last count it completed: a kill meanwhile lengthens it.
    if (from <= to) {
        // ChangeTime holds the fraction covered, not seconds: a slide from 0.2 to 0.5 at 1.5 per
        // second takes 0.2 s.
        ChangeTime += kSlideUpSpeed * dt;
        v = from + ChangeTime;
        if (v >= to) {
            ChangeTime = 0;
            LastKillnum = Killnum;
            v = to;
        }
        v = std::min(v, 1.0f);
    } else {
        // Runs when the count has dropped, for example back to 0; from a full bar to an empty one
        // takes 0.4 s.
        ChangeTime += kSlideDownSpeed * dt;
        v = from - ChangeTime;
        if (v <= to) {
            ChangeTime = 0;
            LastKillnum = Killnum;
            v = to;
        }
        v = std::max(v, 0.0f);
    }
    SetFillWidth(v * fillMax);
}
