/*
 * Runs the power-up dialog from the draw to the applied choice. Open draws the list and hides the
 * cards, and each ShowElement message then reveals the next one. Entry i of WeaponSkillSelectList
 * belongs to card i, and ShowIndex and SelectElementIndex count in that same order. SelectSkill
 * applies the picked card; the two AdFinish methods instead reroll the list or apply the revealed
 * cards. Applying ends in Close, which deactivates the object, and the next activation starts
 * again with a new draw.
 */
#include "ui/WeaponSkillSelectUI.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/PowerUpIconEffect.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/MapData.h"
#include "data/ObjectPool.h"
#include "data/SettingLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "services/AdsManager.h"
#include "ui/ErrorMsg.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(WeaponSkillSelectUI, FIELD(BgColors), FIELD(SelectColor), FIELD(NormalBGColor),
                   FIELD(OKButtonImage), FIELD(RefreshButtonImage), FIELD(weaponSkillElements),
                   FIELD(SelectButtonRect), FIELD(RefreshButtonObj), FIELD(GetAllButtonObj),
                   FIELD(GetAllButtonObj2), FIELD(SelectButtonVector2));
REGISTER_MESSAGES(WeaponSkillSelectUI, MESSAGE(ShowElement), MESSAGE(PlayShowSfx), MESSAGE(SelectSkill),
                  MESSAGE(RefreshSkill), MESSAGE(ClickGetAllButton), MESSAGE(Close));

namespace {

void Show(engine::Object* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void Sound(const char* name) {
    Global::PlaySFX(name, false, false, 1);
}

}  // namespace

void WeaponSkillSelectUI::OnEnable() {
    // Counted first, so that closing at once below gives the pause back and nothing else's.
    PauseDialog::OnEnable();
    if (!Open()) Close();
}

void WeaponSkillSelectUI::OnDestroy() {
    // Another instance may hold Active, since Open leaves a set pointer alone; only the holder
    // clears it.
    if (Active == this) Active = nullptr;
}

bool WeaponSkillSelectUI::PartsMissing() {
    std::string missing;
    if (weaponSkillElements.empty()) missing = "weaponSkillElements";
    // The search stops at the first missing part, so the log names one part, for a card with its
    // index.
    for (size_t i = 0; missing.empty() && i < weaponSkillElements.size(); ++i)
        if (!weaponSkillElements[i]) missing = "weaponSkillElements " + std::to_string(i);
    if (missing.empty() && SelectButtonVector2.size() < 2) missing = "SelectButtonVector2";
    if (missing.empty() && !gameObject()->GetComponent<engine::Animator>()) missing = "Animator";
    if (missing.empty()) return false;
    // Limits the log to one line per instance; the result stays true at each later opening.
    if (!reported_)
        SettingLog::LogError("WeaponSkillSelectUI on '" + gameObject()->name() + "' has no " + missing);
    reported_ = true;
    return true;
}

bool WeaponSkillSelectUI::Open() {
    if (!Active) Active = this;
    // Reset ahead of the early returns, which gives each opening its own single reroll.
    RefreshFlag = false;
    if (BattleManager::NowState == BattleManager::State::Idle || PartsMissing()) return false;
    const MapData* map = BattleManager::MapID_Now;
    if (!map) {
        if (!mapReported_) SettingLog::LogError("power-up dialog: the battle has no map row");
        mapReported_ = true;
        return false;
    }
    // Has to be set before GetSkills below, which draws by UIType.
    UIType = Type(map->m_PowerUp);
    if (SelectButtonRect) SelectButtonRect->setAnchoredPosition(SelectButtonVector2[1]);
    const bool defenceRandom = BattleManager::NowBossState == BattleManager::BossState::DefenceRandom;
    // Passed as a function so that other cases take nothing from the random sequence. On a Normal
    // map with DefenceRandom, one value in ten shows the get-all button.
    const auto buttons = WeaponSkillSelectRules::ButtonsFor(UIType, defenceRandom,
                                                            [] { return engine::Random::Range(0, 10); });
    Show(RefreshButtonObj.Get(), buttons.Refresh);
    Show(GetAllButtonObj.Get(), buttons.GetAll);
    Show(GetAllButtonObj2.Get(), buttons.GetAll2);
    SelectElementIndex = -1;
    GetSkills(3);
    // Nothing left to offer: OnEnable closes the dialog before any sound, trigger or call to the
    // hero.
    if (WeaponSkillSelectList.empty()) return false;
    for (auto& card : weaponSkillElements) {
        // Set before a card is filled, because its Init reads the dialog's colours. The cards and
        // the Animator are used without null checks here, as PartsMissing has tested them.
        card->SelectUI = this;
        Show(card->gameObject(), false);
    }
    ShowIndex = 0;
    Sound("Tab_Achievment");
    gameObject()->GetComponent<engine::Animator>()->SetTrigger("Show3");
    // Sprite 1 stands while no card is picked and ClickElement changes it to 0. For the refresh
    // button 0 means the reroll is still open and 1 that it is used.
    SetButtonSprite(OKButtonImage.Get(), 1);
    SetButtonSprite(RefreshButtonImage.Get(), 0);
    if (HeroController::Active) HeroController::Active->SelectSkillUIOpen();
    return true;
}

void WeaponSkillSelectUI::SetButtonSprite(engine::Image* image, size_t k) {
    const UIManager* ui = UIManager::Active;
    if (image && ui && k < ui->ButtonSprites.size()) image->sprite = ui->ButtonSprites[k];
}

void WeaponSkillSelectUI::GetSkills(int Num) {
    const MapData* map = BattleManager::MapID_Now;
    // Without a map row the trial weapon id is 0, which means none.
    WeaponSkillSelectList = WeaponSkillSelectRules::GetSkills(UIType, Num, map ? map->m_PowerUpValue1 : 0,
                                                              AttClass::weaponAttInfos);
}

void WeaponSkillSelectUI::ShowElement() {
    // The shorter list sets the end: with 5 choices and 3 cards, a fourth call does nothing.
    if (ShowIndex >= int(WeaponSkillSelectList.size()) || ShowIndex >= int(weaponSkillElements.size()))
        return;
    const WeaponSkillSelect& c = WeaponSkillSelectList[size_t(ShowIndex)];
    WeaponSkillElement* card = weaponSkillElements[size_t(ShowIndex)].Get();
    // Filled while still hidden, so the card never appears with an earlier choice. ShowIndex moves
    // on only after success.
    if (!card || !card->Init(c.ID, c.SkillIndex, c.Level, c.elementType)) {
        Close();  // the card said which row is missing
        return;
    }
    Show(card->gameObject(), true);
    Sound("DrUpdate");
    ++ShowIndex;
}

void WeaponSkillSelectUI::PlayShowSfx() {
    Sound("DrUpdate");
}

void WeaponSkillSelectUI::ClickElement(WeaponSkillElement* weaponSkillElement) {
    // The clicked card has marked itself already. Click(false) on the others only resets their
    // look and does not come back here.
    for (size_t i = 0; i < weaponSkillElements.size(); ++i) {
        WeaponSkillElement* card = weaponSkillElements[i].Get();
        if (!card) continue;
        if (card == weaponSkillElement)
            SelectElementIndex = int(i);
        else
            card->Click(false);
    }
    SetButtonSprite(OKButtonImage.Get(), 0);
    Sound("Click");
}

void WeaponSkillSelectUI::SelectSkill() {
    // With no card picked the dialog stays open and only a message appears.
    if (SelectElementIndex < 0 || SelectElementIndex >= int(weaponSkillElements.size())) {
        Sound("Click");
        ErrorMsg::ShowErrorMsg(kPickFirstMsg);
        return;
    }
    if (WeaponSkillElement* card = weaponSkillElements[size_t(SelectElementIndex)].Get())
        card->SelectElement();
    Sound("StudyOver");
    ShowYellowBuff();
    Close();
}

void WeaponSkillSelectUI::ShowYellowBuff() {
    const HeroController* hero = HeroController::Active;
    engine::Object* buff = ObjectPool::LoadFromResources(YellowBuffPath, true);
    if (!buff) return;  // the pool said which
    // Placed 0.1 above the hero's position; without a hero the effect stays where the pool put it.
    if (hero) buff->transform()->setPosition(hero->transform()->position() + glm::vec3(0, 0.1f, 0));
}

void WeaponSkillSelectUI::RefreshSkill() {
    Sound("Click");
    // The flag is raised in RefreshAdFinish, not here, so asking for an ad does not yet use up the
    // reroll.
    if (RefreshFlag) {
        ErrorMsg::ShowErrorMsg(kRerollUsedMsg);
        return;
    }
    AdsManager::PlayAds(AdsManager::AdsType::RefreshBattleSkill, true);
}

void WeaponSkillSelectUI::RefreshAdFinish() {
    if (!gameObject()->activeInHierarchy()) return;  // closed before the reward came
    // The old index would stand for a different choice after the new draw, so the pick is dropped
    // and the OK button goes back to its unpicked sprite.
    SelectElementIndex = -1;
    GetSkills(3);
    RefreshFlag = true;
    SetButtonSprite(OKButtonImage.Get(), 1);
    SetButtonSprite(RefreshButtonImage.Get(), 1);
    StartCoroutine(DelayRefreshSkill());
}

engine::Routine WeaponSkillSelectUI::DelayRefreshSkill() {
    // Real time, because the waits must run on while the dialog pauses the world's time. Counted
    // in steps, cards are filled at 1, 3 and 5 and sound at 2, 4 and 6.
    co_await engine::WaitForSecondsRealtime{kRevealStep};
    for (size_t i = 0; i < weaponSkillElements.size() && i < WeaponSkillSelectList.size(); ++i) {
        if (i > 0) co_await engine::WaitForSecondsRealtime{kRevealStep};
        // The loop tested i before the wait, and a new draw may have replaced the list by a
        // shorter one since.
        if (i >= WeaponSkillSelectList.size()) co_return;  // drawn again meanwhile
        WeaponSkillElement* card = weaponSkillElements[i].Get();
        // Taken after the wait and not used past the next one, as a new draw would leave the
        // reference dangling.
        const WeaponSkillSelect& c = WeaponSkillSelectList[i];
        if (!card || !card->Init(c.ID, c.SkillIndex, c.Level, c.elementType)) {
            Close();
            co_return;
        }
        card->PlayShowAnimation();
        co_await engine::WaitForSecondsRealtime{kRevealStep};
        Sound("DrUpdate");
    }
}

void WeaponSkillSelectUI::ClickGetAllButton() {
    AdsManager::PlayAds(AdsManager::AdsType::GetAllBattleSkill, true);
}

void WeaponSkillSelectUI::GetAllSkillAdFinish() {
    if (!gameObject()->activeInHierarchy()) return;  // closed before the reward came
    const size_t n = std::min(weaponSkillElements.size(), WeaponSkillSelectList.size());
    for (size_t i = 0; i < n; ++i) {
        WeaponSkillElement* card = weaponSkillElements[i].Get();
        // Only revealed cards count; a card still hidden has not been filled with its choice from
        // this opening.
        if (card && card->gameObject()->activeSelf()) card->SelectElement();
    }
    Sound("StudyOver");
    ShowYellowBuff();
    Close();
}

void WeaponSkillSelectUI::Close() {
    // Hides the marker as well, but only while its group is active.
    if (BattleManager* bm = BattleManager::Active)
        if (engine::Object* group = bm->PowerUpGroupObj.Get(); group && group->activeSelf())
            if (auto* marker = group->GetComponent<PowerUpIconEffect>()) marker->Hide();
    // Leaving gives the pause back (the counter restores the world's time when no dialog is left).
    Show(gameObject(), false);
    Sound("UIClose");
}
