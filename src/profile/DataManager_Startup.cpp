// The start-up driver: from the read tables through the profile load to the running main loop,
// and the checks that keep ticking afterwards.
#include <algorithm>
#include <string>

#include "data/DataTables.h"
#include "data/Global.h"
#include "data/HeroData.h"
#include "data/SettingLog.h"
#include "data/TechData.h"
#include "data/WeaponData.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "profile/Achievment.h"
#include "profile/DataManager.h"
#include "profile/LootManager.h"
#include "profile/StartupSeam.h"
#include "profile/WebTime.h"

namespace {

// An unset hook counts as true, so a run that installs no hooks passes straight through the gates
// in Update.
bool Hook(const std::function<bool()>& hook) {
    return !hook || hook();
}

}  // namespace

void DataManager::Awake() {
    Active = this;
    DataTables* tables = gameObject()->GetComponent<DataTables>();
    dataTables = tables;
    // The table read runs as a coroutine, so this returns without waiting for its result; Update
    // holds everything else back until TablesReadFinish is set.
    if (tables) tables->StartCoroutine(tables->Init());
}

void DataManager::OnDestroy() {
    // Only the instance that is still the active one clears the pointer, so destroying an older
    // instance late does not remove its successor.
    if (Active == this) Active = nullptr;
}

void DataManager::OnApplicationPause(bool pause) {
    if (pause) PlayerDataSave::SaveBeforeLeaving();
}

// Works as a ladder of gates: tables read, intro done, main screen up, profile loaded. An early
// return leaves the rest to a later frame, so RunChecks never ticks without a started profile.
void DataManager::Update() {
    if (!DataTables::TablesReadFinish) return;
    // Without a table it needs the game must not build, repair or save a profile; the front end
    // says which table and stops.
    if (!DataTables::NeededTableFault().empty()) return;
    if (FirstAnimationStep == 1) return;  // the intro sets 2 when it ends
    if (FirstAnimationStep == 0) {
        // The intro plays only when there is no save yet; with one, the step goes to 2 and the
        // same frame carries on.
        if (!PlayerDataSave::IsSaveDataExist()) {
            FirstAnimationStep = 1;
            if (AnimationUI) AnimationUI->SetActive(true);
            if (AnimationObj) AnimationObj->SetActive(true);
            return;
        }
        FirstAnimationStep = 2;
    }

    // The flag latches: once the hook has answered true it is not asked again. With the hook unset
    // this happens on the first pass, and the swap of objects below is skipped.
    if (!MainScreenShown && Hook(StartupSeam::MainScreenUp)) MainScreenShown = true;
    if (!MainScreenShown) {
        if (Hook(StartupSeam::BlackFlag)) {
            if (UIObj) UIObj->SetActive(true);
            if (AnimationUI) world()->Destroy(AnimationUI.Get());
            if (BattleObj) BattleObj->SetActive(true);
            if (AnimationObj) world()->Destroy(AnimationObj.Get());
            if (StartupSeam::HideBlackCoverLater) StartupSeam::HideBlackCoverLater();
        }
        return;
    }

    if (!PlayerDataSave::Active) {
        // The same two steps as every other boot of the profile, one per frame: a load that did
        // not complete is answered on the next frame (the backup put back and a quit, or a new
        // profile); a profile that cannot be kept quits at once, before any play.
        if (SaveLoaded) {
            if (!PlayerDataSave::RecoverForBoot()) return;
        } else {
            // Set before the load is tried, so a load that does not complete is not repeated; the
            // next frame takes the recovery branch instead.
            SaveLoaded = true;
            if (PlayerDataSave::LoadForBoot() != PlayerDataSave::BootLoad::Loaded) return;
        }
        StartProfile();
    }
    RunChecks();
}

// The order matters: missing hero and weapon records are filled in before the screen refresh and
// the recount, and the tech groups get their levels before the tech attribute map is built.
void DataManager::StartProfile() {
    CheckHeroData();
    CheckWeaponData();
    if (StartupSeam::RefreshMainScreen) StartupSeam::RefreshMainScreen();
    RecountHeroBaseAtt();
    InitTechData();
    if (StartupSeam::CreatTechAttMap) StartupSeam::CreatTechAttMap(true);
    if (WebTime::active) WebTime::active->TimeInit();
    LootManager::CreatUnlockList();
    (void)GetUserID();  // the id the ad layer starts with; the desktop has no native ad layer
}

void DataManager::RunChecks() {
    // Waits for the network time, then runs once; initFinish keeps later frames out.
    if (WebTime::GetNetTimeOver && !initFinish) {
        initFinish = true;
        Achievment::Init(true);
        BActivityGetAwardByTime();
    }

    // Once the delay has run down, the popup hook is called on every frame, so it has to cope with
    // repeated calls.
    if (WebTime::OfflineGoldCheckDelayTime > 0)
        WebTime::OfflineGoldCheckDelayTime -= engine::Time::unscaledDeltaTime();
    else if (StartupSeam::OfflinePopupInit)
        StartupSeam::OfflinePopupInit();

    // The first back press shows a message and opens a two-second window; a second press inside it
    // quits. Unscaled time lets the window close even while the game's time scale is zero.
    if (EscapeTime > 0) EscapeTime = std::max(0.f, EscapeTime - engine::Time::unscaledDeltaTime());
    if (engine::Input::GetBackKeyDown()) {
        if (EscapeTime > 0) {
            Global::QuitGame();
        } else {
            if (StartupSeam::ShowNormalMsg) StartupSeam::ShowNormalMsg(1000055, "");
            EscapeTime = 2;
        }
    }

    DataCheckTimer += engine::Time::deltaTime();
    // The timer goes back to zero only when the check fires, so if the limit passes while network
    // time is absent, the check runs as soon as that time arrives.
    if (WebTime::GetNetTimeOver && DataCheckTimer > DataCheckTimerMax && PlayerDataSave::Save) {
        DataCheckTimer = 0;
        const int64_t now = WebTime::active ? WebTime::active->GetNowTimeStamp() : 0;
        if (StartupSeam::FirstMainButtonOpenLevel && IdleMapID() >= StartupSeam::FirstMainButtonOpenLevel() &&
            StartupSeam::TryToCreatNewDailyAchievment)
            StartupSeam::TryToCreatNewDailyAchievment();
        const int64_t g = now - FlyChestDailyNumRefreshTime();
        if (g > Global::FlyChestMaxDailyRefreshTime) {
            // Takes off 20 for each full interval gone by: after two and a half intervals d is 40,
            // so a count of 55 becomes 15 and a count of 30 stops at 0.
            const int d = int(g / Global::FlyChestMaxDailyRefreshTime) * 20;
            FlyChestDailyNum(std::max(0, FlyChestDailyNum() - d));
            FlyChestDailyNumRefreshTime(now);
            SettingLog::Log("FlyChestDailyNum -= " + std::to_string(d) +
                            ", FlyChestDailyNum = " + std::to_string(FlyChestDailyNum()));
            PlayerDataSave::SavePlayerData();
        }
    }

    DataCheckTimer_Long += engine::Time::deltaTime();
    if (WebTime::GetNetTimeOver && DataCheckTimer_Long > DataCheckTimerMax_Long) {
        DataCheckTimer_Long = 0;
        BActivityGetAwardByTime();
    }
}

void DataManager::CheckHeroData() {
    if (!PlayerDataSave::Save || !Active) return;
    // Only ids without a record get one, so progress already saved is kept and a hero added to the
    // tables also appears in an older save.
    for (int id : HeroData::HeroIDs)
        if (!PlayerDataSave::Save->HeroInfos.contains(id))
            PlayerDataSave::Save->HeroInfos.emplace(id, Active->CreatNewHeroInfo(id));
}

void DataManager::CheckWeaponData() {
    if (!PlayerDataSave::Save || !Active) return;
    for (int id : WeaponData::WeaponIDs)
        if (!PlayerDataSave::Save->WeaponInfos.contains(id))
            PlayerDataSave::Save->WeaponInfos.emplace(id, Active->CreatNewWeaponInfo(id));
}

void DataManager::InitTechData() {
    if (!PlayerDataSave::Save) return;
    bool added = false;
    // A group the save does not know starts at level 0; however many are added, the profile is
    // saved once, at the end.
    for (const auto& list : TechData::GroupIDLists)
        for (int id : list)
            if (!GetTechGroupLevels().contains(id)) {
                SetTechGroupLevel(id, 0);
                added = true;
            }
    using State = PlayerDataSave::TechInfo::TechCardState;
    auto& slots = PlayerDataSave::Save->techInfos;
    if (slots.empty()) {
        slots.emplace_back(State::Available);
        slots.emplace_back(State::Lock);
        slots.emplace_back(State::Lock);
    }
    // Only a locked slot is opened, so a slot in another state keeps it, and the size test covers
    // a save that holds fewer than three slots.
    for (size_t k = 1; k <= 2 && k < slots.size(); ++k)
        if (TeamLevel() >= Global::TechCardPosUnlockLevel[k] && slots[k].Type == State::Lock)
            slots[k].Type = State::Available;
    if (added) PlayerDataSave::SavePlayerData();
}
