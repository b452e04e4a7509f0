/*
 * Opens the player's collected chests from a dialog and hands the loot to the reward popup. Init
 * selects a chest, then ClickOpenChest or AdFinish triggers the "Open" animation.
 * OpenAnimation_ShowGetItemUI grants the loot and removes the chest, and OpenAnimationOver hides
 * the dialog. NowChestIndex and NowChestID together name the chest, OpenMode 1 marks an opening by
 * ad, and Lock keeps the dialog up during the animation.
 */
#include "screens/OpenChest.h"

#include <string>

#include "data/ChestData.h"
#include "data/DataTables.h"
#include "data/Global.h"
#include "data/SettingLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/ProfileSeam.h"
#include "profile/WebTime.h"
#include "screens/GetChestItem.h"
#include "screens/SettingUI.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"

REGISTER_COMPONENT(OpenChest, FIELD(ChestIcon), FIELD(Light), FIELD(ChestName), FIELD(TipsText),
                   FIELD(TipsNameText));
REGISTER_MESSAGES(OpenChest, MESSAGE(Init), MESSAGE(OpenAnimation_ShowGetItemUI), MESSAGE(OpenAnimationOver),
                  MESSAGE(Close));

namespace {

void SetText(const engine::Handle<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.Get()) text->text = std::move(s);
}

std::string Arg1(int id, const std::string& value) {
    std::string s = Global::GetString(id);
    // Replaces the first "&1" only; a text without it comes back unchanged.
    if (const size_t at = s.find("&1"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

// The chest at index still being id: the list may have changed since the dialog was prepared.
bool ChestStillThere(int index, int id) {
    if (!PlayerDataSave::Save) return false;
    const std::vector<int>& list = DataManager::GetChestList();
    // Both parts are needed: after a removal the same index may hold a different chest, and the id
    // alone would not tell which entry to remove.
    return index >= 0 && index < int(list.size()) && list[size_t(index)] == id;
}

}  // namespace

int64_t OpenChest::Now() {
    return WebTime::active ? WebTime::active->GetNowTimeStamp() : 0;
}

bool OpenChest::InFreeWindow() {
    if (!PlayerDataSave::Save) return false;
    // Without network time every ad would seem to lie in the future: no free openings then.
    const int64_t now = Now();
    if (now <= 0) return false;
    // With a window of 1800, an ad 1799 seconds ago still counts and one 1800 seconds ago no
    // longer does.
    return now - DataManager::DropChestOpenTime_Ad() < Global::DropChestAdOpenTimeMax();
}

void OpenChest::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void OpenChest::Hide() {
    gameObject()->SetActive(false);
}

void OpenChest::Init(int id) {
    Active = this;
    NowChestID = id;
    const ChestData* chest = DataTables::GetChestData(id);
    if (!chest || !PlayerDataSave::Save) {
        // insert reports true only for an id not seen before, so repeated calls with the same bad
        // id log once.
        if (reported_.insert(id).second)
            SettingLog::LogError("OpenChest: no chest row " + std::to_string(id));
        Hide();
        return;
    }
    SetText(ChestName, Global::GetString(chest->m_Name));
    if (engine::Image* icon = ChestIcon.Get()) icon->sprite = chest->m_Icon;
    Lock = false;
    OpenMode = 0;
    // The newest chest is the last entry. An empty list gives -1, which ChestStillThere refuses,
    // as it does when the last entry has another id.
    NowChestIndex = int(DataManager::GetChestList().size()) - 1;
    CheckTimeText();
}

void OpenChest::CheckTimeText() {
    if (SettingUI::ShowState == 1) {
        SetText(TipsNameText, Global::GetString(91305));
        SetText(TipsText, Global::GetString(91304));
        return;
    }
    SetText(TipsNameText, Global::GetString(91288));
    const int W = Global::DropChestAdOpenTimeMax();
    const int64_t T = PlayerDataSave::Save ? DataManager::DropChestOpenTime_Ad() : 0;
    const int64_t now = Now();
    // With W = 1800, T = 1000 and now = 1600, the text shows the 1200 seconds left; once the
    // window is over it names its length instead, here 30 minutes.
    if (now - T < W)
        SetText(TipsText, Arg1(91290, Global::GetTimerStringShort(int(T + W - now))));
    else
        SetText(TipsText, Arg1(91289, std::to_string(W / 60)));
}

void OpenChest::Update() {
    if (engine::Object* light = Light.Get())
        light->transform()->Rotate(RoteSpeed * engine::Time::deltaTime());
    CheckDelay -= engine::Time::deltaTime();
    if (CheckDelay <= 0) {
        // Adding 1 instead of setting it keeps the overshoot: -0.02 becomes 0.98, so the text
        // refreshes once a second on average.
        CheckDelay += 1;
        CheckTimeText();
    }
}

void OpenChest::ClickOpenChest(int mode) {
    const float now = engine::Time::time();
    // Swallows quick repeated clicks. A refused click does not move ClickOpenTime, so the wait
    // runs from the last accepted one.
    if (now - ClickOpenTime <= ClickGuardSeconds) return;
    ClickOpenTime = now;
    if (!ChestStillThere(NowChestIndex, NowChestID)) {
        Lock = false;
        Hide();
        return;
    }
    if (mode == 1) {
        // Only requests the ad; the chest stays closed and OpenMode unchanged until AdFinish.
        AdsManager::PlayAds(AdsManager::AdsType::BoxDouble, true);
        return;
    }
    OpenMode = 0;
    ShowOpenAnimation();
    Global::PlaySFX("BoxPop", false, false, 1);
}

void OpenChest::AdFinish() {
    OpenMode = 1;
    ShowOpenAnimation();
    Global::PlaySFX("BoxPop", false, false, 1);
}

void OpenChest::ShowOpenAnimation() {
    if (engine::Animator* animator = gameObject()->GetComponent<engine::Animator>())
        animator->SetTrigger("Open");
    else
        SettingLog::LogError("OpenChest: the chest dialog has no animator");
    // From here Close no longer hides the dialog, until OpenAnimationOver lifts the lock.
    Lock = true;
}

void OpenChest::OpenAnimation_ShowGetItemUI() {
    // Cleared before the checks, so an early return leaves no cards of an earlier chest behind.
    cardInfos1.clear();
    cardInfos2.clear();
    const ChestData* chest = DataTables::GetChestData(NowChestID);
    if (!chest) return;
    // Granting a chest that has left the list would pay it twice.
    if (!ChestStillThere(NowChestIndex, NowChestID)) {
        SettingLog::Log("OpenChest: chest " + std::to_string(NowChestID) + " is no longer in the list");
        return;
    }
    UIManager* ui = UIManager::Active;
    if (ui) ui->OpenGetChestItemUIObj(true);
    cardInfos1 = LootManager::GetChestRandomItems(chest->m_BaseLootGroupID, true, 3, 0);
    // An opening by ad always gets the bonus row and skips the draw; otherwise the draw must fall
    // below BonuLootChance.
    if (OpenMode == 1 || engine::Random::Range(0, 100) < Global::BonuLootChance) {
        DataManager::TADBTimes(DataManager::TADBTimes() + 1);
        cardInfos2 = LootManager::GetChestRandomItems(chest->m_AdditionnalLootGroupID, true, 3, 0);
    }
    // Fetched after the UI manager was asked to open it. Without a popup the loot and the removal
    // below still go through.
    if (GetChestItem* popup = GetChestItem::Active())
        popup->Init(cardInfos1, cardInfos2, 0, GetChestItem::OpenType::OfflineChest, chest->m_Name);
    // Comes after the last use of the index. If the chest was the last entry, a repeated message
    // now finds the index out of range and grants nothing.
    DataManager::RemoveChestFromList(NowChestIndex);
    Achievment::UpdateAchievment(Achievment::Type::OpenChestTimes, -1, -1, -1, 1);
    ProfileSeam::Call(ProfileSeam::RefreshChestButton);
}

void OpenChest::OpenAnimationOver() {
    Lock = false;
    Hide();
}

bool OpenChest::TryToAutoOpenNewChest() {
    if (!PlayerDataSave::Save) return false;
    const std::vector<int>& list = DataManager::GetChestList();
    if (list.empty()) return false;
    // Continues only after an opening by ad; Init resets OpenMode to 0, which ends the chain.
    if (!(InFreeWindow() && OpenMode == 1)) return false;
    NowChestIndex = int(list.size()) - 1;
    NowChestID = list.back();
    // Calls the grant step directly, without the animation, so Lock is not touched.
    OpenAnimation_ShowGetItemUI();
    return true;
}

void OpenChest::Close() {
    Global::PlaySFX("UIClose", false, false, 1);
    // While locked, the click is heard but the dialog stays.
    if (!Lock) Hide();
}
