// Staged battles: the boss fight of the idle map and the event battles, stage by stage to a win
// or a loss, always back to the idle map.
#include <string>

#include "battle/BattleManager.h"
#include "battle/BombAreaLimit.h"
#include "battle/ChangeStageAnimation.h"
#include "battle/ChangeStageAnimation_Under.h"
#include "battle/EnemyBornSchedule.h"
#include "battle/ObstacleInfo.h"
#include "battle/PowerUpIconEffect.h"
#include "battle/RoadBlockGroup.h"
#include "battle/StageTimer.h"
#include "combat/AttClass.h"
#include "data/DataTables.h"
#include "data/EnemyInfoData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/ObstacleController.h"
#include "enemies/ObstacleController_Buff.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"
#include "hero/HeroController.h"
#include "profile/DataManager.h"
#include "ui/BattleResultText.h"
#include "ui/BattleUI.h"
#include "ui/BossHpBar.h"
#include "ui/SightBead.h"
#include "ui/StageIconGroup.h"
#include "ui/UIManager.h"
#include "weapons/WeaponController.h"

namespace {

// Looks up a stage by number whatever the battle state, which lets callers ask for StageID + 1;
// CurrentStage knows only the running stage.
const EnemyInfoData_Stage* StageOf(const EnemyInfoData* script, int stage) {
    if (!script) return nullptr;
    auto it = script->enemyInfoData_Stages.find(stage);
    return it == script->enemyInfoData_Stages.end() ? nullptr : it->second.get();
}

// Scripts are written with start types 0 and 1; any other opens through the fade like 0.
bool OpensAtOnce(const EnemyInfoData_Stage* stage) {
    return stage && stage->m_StartType == 1;
}

// The front-aim marker goes while the hero walks off; it comes back when the black lifts.
void HideFrontSightBead() {
    HeroController* hero = HeroController::Active;
    WeaponController* w = hero ? hero->weaponController : nullptr;
    if (w && w->aimingMode == WeaponController::AimingMode::Front)
        if (SightBead* bead = UIManager::sightBead.Get()) bead->Hide();
}

void StopHeroWeapon() {
    HeroController* hero = HeroController::Active;
    if (WeaponController* w = hero ? hero->weaponController : nullptr) w->StopShooting();
}

void HeroMoveToNextStage() {
    if (HeroController::Active) HeroController::Active->MoveToNextStage();
}

RoadBlockGroup* Barricade() {
    return RoadBlockGroup::Active;
}

}  // namespace

// Both lookups come before the first write, so a false return leaves the running state untouched.
// The callers switch NowState only after true.
bool BattleManager::StartNewBattle(int MapID) {
    const MapData* map = DataTables::GetMapData(MapID);
    if (!map) {
        SettingLog::LogError("MapID = " + std::to_string(MapID) + ", Can't get MapData.");
        return false;
    }
    std::shared_ptr<const EnemyInfoData> script;
    if (map->m_IsRandomID != 0) {
        script = DataTables::CreatEnemyInfoDataByRandomInfo(map->m_EnemyInfoID);
    } else if (const EnemyInfoData* fixed = DataTables::GetEnemyInfoData(map->m_EnemyInfoID)) {
        // The table owns its scripts for the whole run.
        script = std::shared_ptr<const EnemyInfoData>(std::shared_ptr<const EnemyInfoData>(), fixed);
    }
    // A fixed script is held by a pointer without an owner, so dropping it deletes nothing. The
    // test looks at the stored address and therefore still passes for it; a random script is owned
    // by the pointer itself.
    if (!script) {
        SettingLog::LogError("EnemyInfoID = " + std::to_string(map->m_EnemyInfoID) +
                             ", Can't get EnemyInfoData.");
        return false;
    }
    NowBossStateType = BossStateType(map->m_BossStateType);
    BattleStartTime = 0;
    MapID_Now = map;
    EnemyInfoData_Now = std::move(script);
    // The battle starts before its first stage: LoadNewStage raises this to 1 and, finding 0, also
    // sets BattleStart.
    StageID = 0;
    EnemyBornIndex = 0;
    CreatEnemyFinishFlag = false;
    GetBossLootFlag = false;
    GearNum = 0;
    enemyBornInfos.clear();
    EnemyMoveManager::ResetUpdateTimes();
    for (auto& lane : enemyControllerByAttackPos) lane.clear();
    if (Barricade()) Barricade()->ResetRoadBlockGroup();
    AttClass::ResetAllBuffTimer();
    return true;
}

void BattleManager::BossFightStart(int TrailWeaponID) {
    // During a fade the old field is still being swapped: a fight started now would be loaded by
    // that fade's black moment and lose its first stage.
    if (NowState != State::Idle || !idleMapDataNow || NextStageAnimationFlag) return;
    // No click talk plays first: the fight starts at once.
    if (idleMapDataNow->m_MapID <= 0) {
        Win_IdleMap();
        return;
    }
    // Set up first: a missing map or script leaves the game idle instead of a battle without one.
    if (!StartNewBattle(idleMapDataNow->m_MapID)) return;
    // Has to precede StageClear, which may load the first stage at once: CurrentStage gives none
    // while the state is Idle, so that stage would come up without its timer.
    NowState = State::Boss;
    NowBossState = BossState::Normal;
    // Nothing has been cleared yet: with StageID at 0 this looks up stage 1 and opens it, at once
    // or through the fade.
    StageClear(1.5f, false);
    ResetBossSkill();
    if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(false, TrailWeaponID);
    BattleResultText::ShowResultText(9, 1, 1);  // over the stage banner of the clear above
    // Takes back the one that the opening StageClear counted, so that clearing stage 1 brings the
    // count to 1.
    ClearStageNum = 0;
    DataManager::BossFightTimes(DataManager::BossFightTimes() + 1);
    Global::PlaySFX("Voice_BossFight", true, false, 1);
}

void BattleManager::BattleActiveStart(int MID, BossState bossState) {
    if (MID <= 0 || NowState != State::Idle) return;
    if (!StartNewBattle(MID)) return;
    NowState = State::Boss;
    // A value other than Normal keeps a later win from moving the idle map on: DelayWin tests for
    // Normal.
    NowBossState = bossState;
    StageClear(0.5f, false);
    ResetBossSkill();
    if (HeroController::Active) HeroController::Active->ResetAllWeaponInfo(false, 0);
    BattleResultText::ShowResultText(9, 1, 1);
    ClearStageNum = 0;
    Global::PlaySFX("Voice_BossFight", false, false, 1);
    Global::PlayBGM("Battle", 0.5f, 0.5f, true);
}

void BattleManager::CheckBossStageClear() {
    // A stage is clear when its schedule is spent and the live list is empty. StageClear raises
    // NextStageAnimationFlag, which keeps this from clearing the same stage again on each frame of
    // the fade.
    if (NowState != State::Boss || !CreatEnemyFinishFlag || !enemys.empty() || NextStageAnimationFlag) return;
    if (UIManager* ui = UIManager::Active)
        if (engine::Object* talk = ui->TalkUIObj.Get(); talk && talk->activeInHierarchy()) return;
    // In these two battle types a living boss obstacle among the registered footprints holds the
    // stage open, even with the live list empty.
    if (NowBossStateType == BossStateType::Speed || NowBossStateType == BossStateType::Obstacal) {
        for (const ObstacleInfo* o : obstacles) {
            const auto* c =
                o && o->gameObject() ? o->gameObject()->GetComponent<ObstacleController>() : nullptr;
            if (c && !c->IsDead() && c->IsBoss()) return;
        }
    }
    // Speed and turret battles keep the bar up between stages; after the last one nothing follows.
    const bool barStaysUp =
        NowBossStateType == BossStateType::Speed || NowBossStateType == BossStateType::Turret;
    if (BossHpBar::Active && !barStaysUp && StageOf(EnemyInfoData_Now.get(), StageID + 1))
        BossHpBar::Active->HideBar();
    StageClear(1.5f, true);
}

void BattleManager::UpdateBattleMap() {
    if (!BattleStart) return;
    UpdateBossSkill();
    ObstacleController_Buff::CheckObstacleControllerBuff();
    const float dt = engine::Time::deltaTime();
    BattleStartTime += dt;
    const EnemyInfoData_Stage* stage = CurrentStage();
    // Built once per stage: the first update that finds the list spent raises the finish flag, so
    // a stage whose elements were all bad is not built and logged again on every frame.
    const bool unbuilt = enemyBornInfos.empty() && !CreatEnemyFinishFlag;
    if (!stage || (unbuilt && !InitEnemyBornInfoList())) {
        // Later frames return at the top of this method. LoadNewStage sets BattleStart again only
        // from StageID 0, that is, for a newly started battle.
        BattleStart = false;
        return;
    }

    // Reached on the update after the last spawn, or at once for an empty schedule, since 0 >= 0.
    if (EnemyBornIndex >= int(enemyBornInfos.size())) {
        CreatEnemyFinishFlag = true;
    } else {
        // The end is fixed before the loop: with the index at 4 and an end of 7, entries 4, 5 and
        // 6 all spawn in this frame, and the end does not move when a spawn lengthens the list.
        const int due = EnemyBornSchedule::DueEnd(enemyBornInfos, EnemyBornIndex, BattleStartTime);
        while (EnemyBornIndex < due) {
            // A copy: a quest obstacle's death may add entries to the list meanwhile.
            const EnemyBornInfo info = enemyBornInfos[size_t(EnemyBornIndex++)];
            CreatNewEnemy(info, MapID_Now ? MapID_Now->m_EnemyLevel : 1);
        }
    }

    // A pending stage change stops the timer, so a stage that has just been cleared can't time out
    // during its fade.
    if (!IsTimerActive() || EndTimer <= 0 || NextStageAnimationFlag) return;
    switch (StageTimer::Tick(EndTimer, dt, NowBossStateType)) {
        case StageTimer::Outcome::Cleared:
            if (BossHpBar::Active) BossHpBar::Active->HideBar();
            // Living enemies do not hold back a clear by the timer. After the last stage
            // StageClear kills them; otherwise LoadNewStage removes them.
            StageClear(1.5f, false);
            break;
        case StageTimer::Outcome::TimedOut:
            // Lose does not put the automatic guns down itself, so it is done here, as the leave
            // dialog does through its own hook.
            if (Barricade()) Barricade()->HideAutoWeapon();
            Lose(2);
            break;
        case StageTimer::Outcome::RunningOut:
            Global::PlaySFX("Voice_TimeRunningOut", true, false, 1);
            break;
        case StageTimer::Outcome::Running:
            break;
    }
}

// Leaves the current stage and picks the way on from the record of StageID + 1: none means the
// win, start type 1 loads the stage in the same call, anything else goes through the fade. It also
// opens the first stage of a battle.
void BattleManager::StageClear(float DelayTime, bool UnderFlag) {
    // Raised before anything else, so that neither the clear check nor the stage timer fires again
    // while the win or the fade is pending.
    NextStageAnimationFlag = true;
    HidePowerUpGroup();
    if (NowState == State::Boss) {
        ++ClearStageNum;
        if (BattleUI::Active) BattleUI::Active->EnterNewStage();
    }
    StopHeroWeapon();

    const EnemyInfoData_Stage* next = StageOf(EnemyInfoData_Now.get(), StageID + 1);
    if (!next) {
        engine::Log::Info("All stages clear.");
        HideFrontSightBead();
        if (Barricade()) Barricade()->HideAutoWeapon();
        // Enemies can still be alive here when the stage timer ended the last stage.
        if (enemys.empty()) {
            Win(BossWinDelayTime);
            return;
        }
        for (EnemyController* e : enemys)
            if (e && !e->IsDead())
                StartCoroutine(
                    DelayKillEnemy(engine::Handle<EnemyController>(e), engine::Random::Range(0.0f, 0.15f)));
        // The half second leaves room for the kills: the slowest waits 0.15 s and, with equipment,
        // another 0.1 s, about 0.25 s in all.
        Win(BossWinDelayTime + 0.5f);
        return;
    }
    BattleResultText::ShowResultText(
        99, ClearStageNum, EnemyInfoData_Now ? int(EnemyInfoData_Now->enemyInfoData_Stages.size()) : 0);
    AttClass::ActiveHeroSkillBuff(HeroSkillBuff::ActiveType::MoveToNewStage, -1, -1, -1, nullptr);
    if (OpensAtOnce(next)) {
        // No fade follows, so the flag has to fall here; left up, it would block the clear check
        // and the timer of the new stage.
        NextStageAnimationFlag = false;
        LoadNewStage();
        return;
    }
    HideFrontSightBead();
    if (Barricade()) Barricade()->HideAutoWeapon();
    // The air strike's aiming must not outlast the field it aims at, so skill 0 ends and its
    // marker goes before the fade starts.
    BossSkillOver(0);
    ShowBombArea(false);
    ShowStageMoveAnimation(BossWinDelayTime + DelayTime, UnderFlag);
}

void BattleManager::LoadNewStage() {
    if (!BattleStart && StageID == 0) BattleStart = true;
    // Enemies left over from the old stage go without EnemyDie, so they count as no kill.
    DestroyAllEnemies();
    ++StageID;
    // Spawn times count from the start of their stage, so the clock restarts with each one.
    BattleStartTime = 0;
    EnemyBornIndex = 0;
    // An empty list together with a lowered finish flag is what makes UpdateBattleMap build the
    // schedule of the new stage.
    enemyBornInfos.clear();
    CreatEnemyFinishFlag = false;
    const EnemyInfoData_Stage* stage = CurrentStage();
    // A stage that opens at once keeps the map and the obstacles of the one before it, whatever
    // prefabs its record names.
    if (stage && !OpensAtOnce(stage)) CreatMapObj();
    EndTimer = StageTimer::AtStageLoad(EndTimer, IsTimerActive(), NowBossStateType, StageID,
                                       stage ? stage->m_TimeLimit : 0);
}

void BattleManager::CreatMapObj() {
    const EnemyInfoData_Stage* stage = CurrentStage();
    if (!stage) return;
    if (stage->m_MapPrefab != "0") BuildMapObject(stage->m_MapPrefab);
    // "0" differs between the two prefabs: for the map it keeps the present one, for the obstacles
    // it becomes "null", which removes the old ones and builds none.
    BuildObstacles(stage->m_ObstaclePrefab == "0" ? "null" : stage->m_ObstaclePrefab);
    // Rebuilt now instead of on the next Update, so the grid of the old obstacles does not outlive
    // them.
    UpdateInitMapPointInfo();
}

void BattleManager::Win(float t) {
    StartCoroutine(DelayWin(t));
}

engine::Routine BattleManager::DelayWin(float t) {
    co_await engine::WaitForSeconds{t};
    // A loss in the meantime (the leave dialog, the road blocks) has ended the battle already.
    if (NowState != State::Boss) co_return;
    // NextStageAnimationFlag is still up from StageClear, so BossFightStart refuses a new fight
    // although the state is Idle again.
    NowState = State::Idle;
    IdleMapCreatEnemyDelay = IdleMapCreatEnemyDelayMax;
    // Only a Normal win moves to the next idle map; after the other battles the id and the kill
    // count stay.
    if (NowBossState == BossState::Normal) {
        KillNum = 0;
        ++NowIdleMapID;
        DataManager::IdleMapID(NowIdleMapID);  // zeroes the kill and fight counts and saves
    }
    SetAllSkillOver();
    BattleResultText::ShowResultText(0, 1, 1);
    Global::PlaySFX("Voice_Win", true, false, 1);
    StartCoroutine(StageMoveStart(false));
    // The markers move on to the new idle map, as after an idle-map win.
    if (NowBossState == BossState::Normal && StageIconGroup::Active)
        StageIconGroup::Active->RefreshWhenIdleMapClear();
}

engine::Routine BattleManager::DelayKillEnemy(engine::Handle<EnemyController> E, float t) {
    co_await engine::WaitForSeconds{t};
    if (!E) co_return;
    // One point above the hit points at this moment: 40 gives hits of 41. It is not taken again
    // for the second hit.
    const double finish = E->Hp + 1;
    if (E->IsUsingEquip()) {
        E->GetAdditionalDamage(finish, WeaponController::DamageType::Strike, -1);
        co_await engine::WaitForSeconds{0.1f};
        // The enemy may have been destroyed during either wait, so the handle is tested again
        // before each use.
        if (!E) co_return;
    }
    E->DamageRagdoll();
    E->GetAdditionalDamage(finish, WeaponController::DamageType::Strike, -1);
}

void BattleManager::Lose(int ResultType) {
    // Makes a second loss harmless, such as the leave dialog after a time-out, and ignores a loss
    // once DelayWin has ended the battle.
    if (NowState == State::Idle) return;
    // A win still waiting in DelayWin sees this state and gives up.
    NowState = State::Idle;
    NextStageAnimationFlag = true;
    IdleMapCreatEnemyDelay = IdleMapCreatEnemyDelayMax;
    HideFrontSightBead();
    StopHeroWeapon();
    ShowStageMoveAnimation(2, false);
    SetAllSkillOver();
    BattleResultText::ShowResultText(ResultType, 1, 1);
    HidePowerUpGroup();
    Global::PlaySFX("Voice_Fail", true, false, 1);
}

engine::Routine BattleManager::StageMoveStart(bool UnderFlag) {
    if (StageMoveAnimationDelayTime < 0) StageMoveAnimationDelayTime = 0;
    co_await engine::WaitForSeconds{StageMoveAnimationDelayTime};
    // The extra delay serves once: a value of 3 holds back this fade by 3 s, and the next one
    // starts without it unless it is set again.
    if (StageMoveAnimationDelayTime > 0) StageMoveAnimationDelayTime = 0;
    ShowStageMoveAnimation(UnderFlag ? 1 : 2, UnderFlag);
}

bool BattleManager::PowerUpFlag() const {
    if (NowState == State::Idle || !MapID_Now) return false;
    switch (MapID_Now->m_PowerUp) {
        case 1:
        case 3:
            return StageID == 1;
        // Type 2 shows the group in stages of start type 0 only; another type that also opens
        // through the fade does not count.
        case 2: {
            const EnemyInfoData_Stage* stage = CurrentStage();
            return stage && stage->m_StartType == 0;
        }
        default:
            // Other positive values show the group in every stage; 0 and below never do.
            return MapID_Now->m_PowerUp > 0;
    }
}

void BattleManager::CheckPowerUpFlag() {
    if (PowerUpGroupObj) PowerUpGroupObj->SetActive(PowerUpFlag());
}

void BattleManager::HidePowerUpGroup() {
    if (!PowerUpGroupObj || !PowerUpGroupObj->activeSelf()) return;
    if (auto* marker = PowerUpGroupObj->GetComponent<PowerUpIconEffect>())
        marker->Hide();
    else
        PowerUpGroupObj->SetActive(false);
}

void BattleManager::DestroyAllEnemies() {
    // The live list is emptied first and a copy is walked, because each enemy takes itself off
    // that list in its teardown.
    const std::vector<EnemyController*> listed = enemys;
    enemys.clear();
    for (EnemyController* e : listed)
        if (e && e->gameObject()) {
            e->DropAllProjectiles();
            engine::World::Current()->Destroy(e->gameObject());
        }
}

void BattleManager::BuildMapObject(const std::string& path) {
    if (MapObj) engine::World::Current()->Destroy(MapObj.Get());
    // Cleared before the new map is made; done afterwards, it would also wipe limits that the new
    // map sets while it is built.
    BombAreaLimit::ClearInfo();
    MapObj = engine::Instantiate(path, MapRoot.Get());
}

void BattleManager::BuildObstacles(const std::string& paths) {
    for (const auto& o : ObstacleObjList)
        if (o) engine::World::Current()->Destroy(o.Get());
    ObstacleObjList.clear();
    // The old footprints leave at once instead of in their own teardown. This must come before the
    // new obstacles are made, or their registrations would be lost too.
    obstacles.clear();
    if (paths == "null" || paths.empty()) return;
    size_t start = 0;
    while (start <= paths.size()) {
        // Without another comma the part runs to the end of the text: "a,b" gives "a", then "b",
        // then start is 4, past the size of 3, and the loop ends. Empty parts, as in "a,,b", are
        // skipped.
        const size_t comma = std::min(paths.find(',', start), paths.size());
        const std::string part = paths.substr(start, comma - start);
        if (!part.empty())
            if (engine::Object* o = engine::Instantiate(part, MapRoot.Get())) ObstacleObjList.emplace_back(o);
        start = comma + 1;
    }
}

void BattleManager::ShowStageMoveAnimation(float t, bool under) {
    HeroMoveToNextStage();  // the hero takes its stage-move step with every fade
    // The screen layer's fade, with its input cover shown at once; a field without the screen
    // layer (tests of the battle alone) makes a fade object of its own.
    UIManager* ui = UIManager::Active;
    if (ui && (under ? ui->ChangeStageAnimationObj_Under : ui->ChangeStageAnimationObj)) {
        StartCoroutine(under ? ui->ShowStageMoveAnimation_Under(t) : ui->ShowStageMoveAnimation(t));
        return;
    }
    StartCoroutine(DelayStageMoveAnimation(t, under));
}

engine::Routine BattleManager::DelayStageMoveAnimation(float t, bool under) {
    co_await engine::WaitForSeconds{t};
    engine::Handle<engine::Object>& slot = under ? fadeUnderObj : fadeObj;
    // Made on first use and kept for later fades; an empty handle, as after the object's
    // destruction, leads to a new one.
    if (!slot) {
        engine::Object* o = world()->CreateObject(
            under ? "ChangeStageAnimation_Under" : "ChangeStageAnimation", gameObject());
        slot = o;
        if (under)
            o->AddComponent<ChangeStageAnimation_Under>();  // plays from its start as it is enabled
        else
            o->AddComponent<ChangeStageAnimation>();
        co_return;
    }
    // Switching it off and on enables it afresh, which restarts the animation on the kept object.
    slot->SetActive(false);
    slot->SetActive(true);
}
