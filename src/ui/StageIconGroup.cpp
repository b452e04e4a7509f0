/*
 * Draws three markers for the idle map before, at and after the current one and keeps them in step
 * with the battle. OnEnable and Update hold back until the battle has its idle map data, then run
 * RefreshAll, which sets visibility, fills the markers through SetIcon and fires their refresh
 * triggers. SetIcon decides which map a marker stands for, and DrawMarker chooses between number
 * and picture. After a clear, a coroutine redraws the markers one by one. The map number is read
 * afresh for each draw, not cached.
 */
#include "ui/StageIconGroup.h"

#include <string>

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"

REGISTER_COMPONENT(StageIconGroup, FIELD(animators), FIELD(texts), FIELD(Icons), FIELD(ButonBg),
                   FIELD(LineObj1), FIELD(LineObj2), FIELD(IconSprites), FIELD(ButtonBGs),
                   FIELD(ArrowSprite));
// The boss button group's animation redraws the current marker when the kills are in.
REGISTER_MESSAGES(StageIconGroup, MESSAGE(ButtonCanUse));

namespace {

template <class T>
void Show(const engine::Handle<T>& h, bool b) {
    if (T* c = h.Get()) c->gameObject()->SetActive(b);
}

// Overload resolution prefers this non-template version for Object handles, which are switched
// directly instead of through gameObject().
void Show(const engine::Handle<engine::Object>& h, bool b) {
    if (engine::Object* o = h.Get()) o->SetActive(b);
}

}  // namespace

void StageIconGroup::OnEnable() {
    Active = this;
    // Stays false if the data is not ready below, which makes Update try again each frame.
    InitFlag = false;
    if (DataTables::TablesReadFinish && IdleMapRunning()) RefreshAll();
    // The markers' animators are enabled after this hook and start from their defaults then.
    redrawAfterEnable_ = InitFlag;
}

void StageIconGroup::Update() {
    // The battle builds its idle map a few frames after the screen comes up.
    if ((!InitFlag || redrawAfterEnable_) && IdleMapRunning()) RefreshAll();
    // Limits the extra redraw to the first Update after activation.
    redrawAfterEnable_ = false;
}

void StageIconGroup::OnDestroy() {
    // Another instance may have taken over Active by now; destroying this one must not clear it.
    if (Active == this) Active = nullptr;
}

bool StageIconGroup::IdleMapRunning() {
    return BattleManager::Active && BattleManager::idleMapDataNow;
}

int StageIconGroup::NowMapID() {
    return PlayerDataSave::Save ? DataManager::IdleMapID() : BattleManager::NowIdleMapID;
}

engine::Animator* StageIconGroup::Anim(int j) const {
    // A negative j becomes a huge size_t, so the one comparison rejects both ends.
    return size_t(j) < animators.size() ? animators[size_t(j)].Get() : nullptr;
}

void StageIconGroup::Trigger(int j, const char* name) const {
    if (engine::Animator* a = Anim(j)) a->SetTrigger(name);
}

void StageIconGroup::DrawMarker(int j, int x) {
    const IdleMapData* row = DataTables::GetIdleMapData(x);
    // A missing row counts as -1 and so takes the number branch below.
    const int type = row ? row->m_ButtonType : -1;
    engine::Text* text = size_t(j) < texts.size() ? texts[size_t(j)].Get() : nullptr;
    engine::Image* icon = size_t(j) < Icons.size() ? Icons[size_t(j)].Get() : nullptr;
    // A picture index the scene has no sprite for shows the number, as a row without one does.
    if (type < 0 || size_t(type) >= IconSprites.size()) {
        if (text) {
            text->gameObject()->SetActive(true);
            text->text = std::to_string(x);
        }
        if (icon) icon->gameObject()->SetActive(false);
        return;
    }
    if (text) text->gameObject()->SetActive(false);
    if (icon) {
        icon->gameObject()->SetActive(true);
        icon->sprite = IconSprites[size_t(type)];
    }
}

void StageIconGroup::SetIcon(int index) {
    const int m = NowMapID();
    if (index == -1 || index == 0) {
        // Map 1 has no predecessor, so marker 0 is left as it is; with m = 5 it shows map 4.
        if (m > 1) DrawMarker(0, m - 1);
    }
    if (index == -1 || index == 1) {
        DrawMarker(1, m);
        if (const IdleMapData* now = BattleManager::idleMapDataNow) {
            // Reaching the maximum is enough: 30 kills of 30 pick background 1, 29 pick background
            // 0.
            const bool met = BattleManager::KillNum >= now->m_KillNumMax;
            if (engine::Image* bg = ButonBg.Get(); bg && ButtonBGs.size() >= 2)
                bg->sprite = ButtonBGs[met ? 1 : 0];
            // Has to follow DrawMarker(1, m), which would otherwise replace the arrow with the
            // number or picture.
            if (met && now->m_MapID <= 0) {
                if (texts.size() > 1) Show(texts[1], false);
                if (Icons.size() > 1) {
                    Show(Icons[1], true);
                    if (engine::Image* icon = Icons[1].Get()) icon->sprite = ArrowSprite;
                }
            }
        }
    }
    if (index == -1 || index == 2) {
        // The last map is recognised by the absence of a row for m + 1.
        if (!DataTables::GetIdleMapData(m + 1)) {
            if (engine::Animator* a = Anim(2)) a->SetBool("IsShow", false);
            Show(LineObj2, false);
        } else {
            if (engine::Animator* a = Anim(2)) a->SetBool("IsShow", true);
            Show(LineObj2, true);
            DrawMarker(2, m + 1);
        }
    }
}

void StageIconGroup::RefreshAll() {
    InitFlag = true;
    const int m = NowMapID();
    if (engine::Animator* a = Anim(0)) a->SetBool("IsShow", m != 1);
    Show(LineObj1, m != 1);
    if (engine::Animator* a = Anim(1)) a->SetBool("IsShow", true);
    // Provisional: SetIcon(-1) below turns it off again when there is no next map.
    if (engine::Animator* a = Anim(2)) a->SetBool("IsShow", true);
    SetIcon(-1);
    if (engine::Animator* a = Anim(0); a && a->GetBool("IsShow")) a->SetTrigger("Refresh");
    Trigger(1, "Refresh");
    Trigger(2, "Refresh");
}

void StageIconGroup::ButtonCanUse() {
    SetIcon(1);
    Trigger(1, "Refresh");
}

void StageIconGroup::RefreshWhenIdleMapClear() {
    // Hidden (a boss fight won from the idle map): its activation redraws every marker anyway.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(DelayRefresh_IdleMap());
}

// Triggers markers 0, 1 and 2 at 2.0, 2.1 and 2.2 s and redraws each 0.1 s after its trigger, so
// the last content arrives at about 2.3 s.
engine::Routine StageIconGroup::DelayRefresh_IdleMap() {
    co_await engine::WaitForSeconds{2};
    // RefreshAll hides marker 0 and this line on map 1, so both must be switched on before the
    // marker can pop.
    Show(LineObj1, true);
    if (engine::Animator* a = Anim(0)) a->SetBool("IsShow", true);
    Trigger(0, "Refresh");
    Global::PlaySFX("DrUpdate", false, false, 1);
    co_await engine::WaitForSeconds{0.1f};
    // Each marker takes its new content while its pop is under way.
    SetIcon(0);
    Trigger(1, "Refresh");
    Global::PlaySFX("DrUpdate", false, false, 1);
    co_await engine::WaitForSeconds{0.1f};
    SetIcon(1);
    Trigger(2, "Refresh");
    Global::PlaySFX("DrUpdate", false, false, 1);
    co_await engine::WaitForSeconds{0.1f};
    SetIcon(2);
}
