/*
 * Compares two idle map ids: the player's current one and NowIdleID, the one the bar has already
 * shown. A tab whose opening level lies between them stays dim while the unlock popup is prepared
 * and opened a second later; PlayUnlockAnimation then raises NowIdleID and repeats the check,
 * which lights the tab. The Finish flag makes Update run the check once per activation or re-arm,
 * and two timers in Update handle the deck button and the red points.
 */
#include "ui/MainUIButtonControl.h"

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "shop/TrailWeaponUI.h"
#include "ui/UIManager.h"
#include "ui/UnlockFunctionUI.h"

REGISTER_COMPONENT(MainUIButtonControl, FIELD(MaimButtonGroup), FIELD(MaimButtonRedPointGroup),
                   FIELD(MaimButtonOpenLevelGroup), FIELD(ChangeHeroButton), FIELD(ChangeHeroButtonRedPoint),
                   FIELD(CheckTimeMax), FIELD(CheckGroupTimeMax));

namespace {

const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

// A button may lack either component; the part it has is still set.
void SetLook(engine::Object* button, float alpha, const glm::vec4& colour) {
    if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = colour;
}

float AlphaOf(engine::Object* button) {
    auto* group = button->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1;
}

}  // namespace

void MainUIButtonControl::Start() {
    Active = this;
}

void MainUIButtonControl::OnDisable() {
    // The next activation then runs the opening check again.
    Finish = false;
}

void MainUIButtonControl::OnDestroy() {
    // Another instance may have registered since, and its entry must stay.
    if (Active == this) Active = nullptr;
}

void MainUIButtonControl::CheckButtonOpen() {
    if (gameObject()->activeInHierarchy()) Finish = false;
}

void MainUIButtonControl::Update() {
    // The check reads the save and the idle map, so until these and the tables are there Finish
    // stays unset and the timers stand still.
    if (!DataTables::TablesReadFinish || !PlayerDataSave::Save || !BattleManager::idleMapDataNow) return;
    const float dt = engine::Time::deltaTime();
    if (!Finish) {
        Finish = true;
        // Start talks do not run yet: the check always goes as when no talk opened.
        CheckGroupButton(false);
    } else {
        CheckTime += dt;
        if (CheckTime > CheckTimeMax) {
            // Subtracting the period keeps the remainder, so the average rate holds when frames do
            // not divide it evenly.
            CheckTime -= CheckTimeMax;
            CheckChangeHeroButton();
        }
    }
    CheckGroupTime += dt;
    if (CheckGroupTime > CheckGroupTimeMax) {
        CheckGroupTime -= CheckGroupTimeMax;
        // The index advances before use, so the first tab refreshed is 1 and tab 0 comes at the
        // end of the round. With six tabs at 0.2 s each, a tab's turn comes every 1.2 s.
        ++GroupIndex;
        if (GroupIndex >= int(MaimButtonGroup.size())) GroupIndex = 0;
        CheckGroupButtonRedPoint(GroupIndex);
    }
}

void MainUIButtonControl::DimLocked(int i) {
    if (engine::Object* button = MaimButtonGroup[size_t(i)].Get()) SetLook(button, kLockedAlpha, kGrey);
}

// Sorts each tab into locked, newly opened or open. With NowIdleID 4 and the current map 5, a tab
// opening at 6 is locked, one at 5 is announced and one at 3 is lit. NowIdleID is not raised here,
// so a further run before PlayUnlockAnimation announces the same tab again.
void MainUIButtonControl::CheckGroupButton(bool ShakeFlag) {
    if (!PlayerDataSave::Save) return;
    const int now = DataManager::IdleMapID();
    // The first look takes the current map as already shown, so nothing is announced on it.
    if (NowIdleID == 0) NowIdleID = now;
    bool announced = false;
    const size_t n = std::min(MaimButtonGroup.size(), MaimButtonOpenLevelGroup.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Object* button = MaimButtonGroup[i].Get();
        if (!button) continue;
        const int open = MaimButtonOpenLevelGroup[i];
        if (now < open) {
            SetLook(button, kLockedAlpha, kGrey);
        } else if (NowIdleID < now && NowIdleID < open) {
            // Opened since the bar last looked: it stays dim until the popup's icon lands.
            SetLook(button, kLockedAlpha, kGrey);
            StartCoroutine(DelayShowUnlockUI());
            if (UIManager* ui = UIManager::Active; ui && ui->UnlockFunctionUIObj)
                if (auto* popup = ui->UnlockFunctionUIObj->GetComponent<UnlockFunctionUI>())
                    popup->Init(int(i));
            announced = true;
        } else {
            // The alpha has to be read before SetLook raises it to 1. The exact comparison works
            // because dimming stores this same constant; a tab that was already lit, or has no
            // canvas group, does not shake.
            if (ShakeFlag && AlphaOf(button) == kLockedAlpha)
                if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetTrigger("Shake");
            SetLook(button, 1, kWhite);
        }
    }
    // Left out when a tab was announced in this run.
    if (!announced) TrailWeaponUI::CheckShowUI();
    ShowDeckButtonByRecords();
}

// Tabs that are open keep their present look, newly opened ones included, and no popup is started.
void MainUIButtonControl::CheckGroupButtonWhenTalk() {
    if (!PlayerDataSave::Save) return;
    const int now = DataManager::IdleMapID();
    if (NowIdleID == 0) NowIdleID = now;
    const size_t n = std::min(MaimButtonGroup.size(), MaimButtonOpenLevelGroup.size());
    for (size_t i = 0; i < n; ++i)
        if (now < MaimButtonOpenLevelGroup[i]) DimLocked(int(i));
    ShowDeckButtonByRecords();
}

void MainUIButtonControl::ShowDeckButtonByRecords() {
    engine::Object* deck = ChangeHeroButton.Get();
    if (!deck) return;
    // The deck button needs a choice to offer: more than one hero or more than one weapon on
    // record.
    const bool shown = Achievment::GetRecord(int(Achievment::Type::UnlockHeroNum)) > 1 ||
                       Achievment::GetRecord(int(Achievment::Type::UnlockWeaponNum)) > 1;
    deck->SetActive(shown);
}

void MainUIButtonControl::PlayUnlockAnimation() {
    if (!PlayerDataSave::Save) return;
    // Must come before the check; with the old id the tab would be announced again instead of lit.
    NowIdleID = DataManager::IdleMapID();
    Global::PlaySFX("StudyCutTime", false, false, 1);
    CheckGroupButton(true);
}

engine::Routine MainUIButtonControl::DelayShowUnlockUI() {
    co_await engine::WaitForSeconds{1};
    // Looked up after the wait, since the manager may have gone during that second.
    if (UIManager::Active) UIManager::Active->OpenUnlockFunctionUIObj(true);
}
