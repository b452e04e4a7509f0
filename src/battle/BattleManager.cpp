/*
 * Drives the battlefield frame by frame and holds the static state the battle's other parts share.
 * Update takes input first, then the hero, then a pending rebuild of the obstacle grid, then the
 * staged battle or the idle map, as NowState tells. AddNewObstacle and RemoveObstacle change the
 * footprint list and raise obstacleChangeFlag; UpdateInitMapPointInfo turns that list into the
 * grid on the next Update. EnemyDie keeps the live list, the hero's target and the idle kill count
 * in step.
 */
#include "battle/BattleManager.h"

#include <algorithm>

#include "battle/BombAreaLimit.h"
#include "battle/LootObj.h"
#include "battle/ObstacleInfo.h"
#include "battle/RoadBlockGroup.h"
#include "combat/AttClass.h"
#include "combat/HeroAttInfo.h"
#include "data/DataTables.h"
#include "data/EnemyInfoData.h"
#include "data/Global.h"
#include "data/IdleMapData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/Equip_Enemy.h"
#include "enemies/ObstacleController.h"
#include "enemies/RagdollManager.h"
#include "engine/core/Time.h"
#include "hero/HeroController.h"
#include "hero/InputControl.h"
#include "profile/DataManager.h"
#include "profile/PlayerDataSave.h"
#include "profile/WebTime.h"
#include "ui/ExitBattleUI.h"
#include "ui/KillNumText.h"
#include "ui/KillNumUI.h"
#include "weapons/WeaponController.h"

void BattleManager::Awake() {
    Active = this;
    LootObj::InstallSpawner();
    for (auto& lane : enemyControllerByAttackPos) lane.clear();
    // The leave-battle dialog's OK: the guns go down and the battle is lost.
    ExitBattleUI::HideAutoWeapon = [] {
        if (RoadBlockGroup::Active) RoadBlockGroup::Active->HideAutoWeapon();
    };
    ExitBattleUI::Lose = [](int result) {
        if (Active) Active->Lose(result);
    };
}

void BattleManager::Start() {
    ResetMapPointInfo();
}

void BattleManager::OnDestroy() {
    // An instance destroyed after a newer one has taken Active leaves the newer one's hooks in
    // place.
    if (Active == this) {
        Active = nullptr;
        ExitBattleUI::HideAutoWeapon = nullptr;
        ExitBattleUI::Lose = nullptr;
    }
    LootObj::RemoveSpawner();
}

void BattleManager::Update() {
    // While the air strike is aimed, the finger belongs to the aiming alone: neither InputControl
    // nor the hero reads input, though the hero still updates below.
    if (BombSelectArea) {
        UpdateSelectArea();
    } else {
        if (InputControl::Active) InputControl::Active->UpdateInput();
        if (HeroController::Active) HeroController::Active->UpdateInput();
    }
    if (HeroController::Active) HeroController::Active->UpdateHeroController();
    if (obstacleChangeFlag) UpdateInitMapPointInfo();
    // The idle map reads the profile's idle map and kill count, so it waits for the profile too.
    if (DataTables::TablesReadFinish && PlayerDataSave::Save && !BattleStart && !idleMapDataNow) {
        KillNum = DataManager::IdleMapKillNum();
        StartIdleMap();
    }
    if (!WebTime::GetNetTimeOver) return;
    if (NowState == State::Boss) {
        // Works on the finish flag that UpdateBattleMap raised in an earlier frame, so a stage
        // cleared by kills ends no sooner than the frame after that flag went up.
        CheckBossStageClear();
        UpdateBattleMap();
    } else {
        UpdateIdleMap();
    }
    if (AutoGunKillSpeedUpTime > 0) AutoGunKillSpeedUpTime -= engine::Time::deltaTime();
}

EnemyController* BattleManager::GetEnemyController(const engine::Object* Obj) {
    if (!Obj) return nullptr;
    // Equipment settles the search: a piece without an owner gives none, even with an enemy above
    // it in the hierarchy.
    if (auto* equip = Obj->GetComponentInParent<Equip_Enemy>(true)) return equip->enemyController_Owner.Get();
    if (auto* part = Obj->GetComponent<RagdollBodyPart>()) {
        RagdollManager* ragdoll = part->ragdoll.Get();
        if (ragdoll && ragdoll->gameObject()) {
            auto* owner = ragdoll->gameObject()->GetComponentInParent<EnemyController>(true);
            if (owner) return owner;
        }
    }
    if (auto* o = Obj->GetComponentInParent<ObstacleController>(true)) return o;
    return Obj->GetComponentInParent<EnemyController>(true);
}

void BattleManager::AddNewObstacle(ObstacleInfo* obstacleInfo) {
    if (!obstacleInfo) return;
    obstacles.push_back(obstacleInfo);
    obstacleChangeFlag = true;
}

void BattleManager::RemoveObstacle(ObstacleInfo* obstacleInfo) {
    if (!obstacleInfo) return;
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), obstacleInfo), obstacles.end());
    obstacleChangeFlag = true;
}

void BattleManager::ResetMapPointInfo() {
    for (auto& column : MapPointInfo) column.fill(0);
    for (auto& column : MapPointObstacleHeightInfo) column.fill(0.0f);
}

void BattleManager::UpdateInitMapPointInfo() {
    // Lowered before the work, so a footprint that the hooks below add or remove raises it again
    // and the next frame rebuilds.
    obstacleChangeFlag = false;
    ResetMapPointInfo();
    // The hooks below may register or leave footprints; walk a copy.
    const std::vector<ObstacleInfo*> list = obstacles;
    for (ObstacleInfo* info : list) {
        if (info->IsTurretSlot() || !info->gameObject() || info->gameObject()->pendingDestroy()) continue;
        ObstacleController* controller = info->gameObject()->GetComponent<ObstacleController>();
        if (!controller || controller->IsDead()) continue;
        const int type = int(info->ObstacleType);
        float height = 0;
        if (info->ObstacleType != EnemyMoveManager::ObstacleType::ObstacleCanSwim && controller->HpBarPoint)
            height = controller->HpBarPoint->transform()->localPosition().y;
        const auto& offsets = info->CanNotPassVector2;
        // The offsets are a flat list of x, y pairs: root (2, 3) with {0, 0, 1, 0} marks cells (2,
        // 3) and (3, 3). An odd value at the end is ignored, and so are cells off the grid.
        for (size_t k = 0; 2 * k + 1 < offsets.size(); ++k) {
            const int x = info->RootVector2[0] + offsets[2 * k];
            const int y = info->RootVector2[1] + offsets[2 * k + 1];
            if (x < 0 || x >= MapPointInfoXLength || y < 0 || y >= MapPointInfoYLength) continue;
            int& cell = MapPointInfo[size_t(x)][size_t(y)];
            // Where footprints overlap, the lowest positive type wins and brings its height: a 2
            // replaces a 3, a 4 does not. Equal types keep the first one's height.
            if (cell > 0 && type >= cell) continue;
            cell = type;
            MapPointObstacleHeightInfo[size_t(x)][size_t(y)] = height;
        }
    }
    // A hook may have removed a later entry of the copy, so each pointer is looked up in the live
    // list before it is used.
    for (ObstacleInfo* info : list)
        if (std::find(obstacles.begin(), obstacles.end(), info) != obstacles.end())
            info->InitMapPointInfoEnd();
    EnemyMoveManager::InitPathPosInfoList();
}

const EnemyInfoData_Stage* BattleManager::CurrentStage() {
    if (NowState != State::Boss || !EnemyInfoData_Now) return nullptr;
    // StageID is 0 from StartNewBattle until the first LoadNewStage, so scripts count their stages
    // from 1. The record belongs to the script and lives no longer than it.
    auto it = EnemyInfoData_Now->enemyInfoData_Stages.find(StageID);
    return it == EnemyInfoData_Now->enemyInfoData_Stages.end() ? nullptr : it->second.get();
}

bool BattleManager::IsLastStageOfBossFight() const {
    if (!EnemyInfoData_Now) return true;
    return !EnemyInfoData_Now->enemyInfoData_Stages.contains(StageID + 1);
}

bool BattleManager::IsTimerActive() {
    const EnemyInfoData_Stage* stage = CurrentStage();
    return stage && stage->m_TimeLimit > 0;
}

glm::vec3 BattleManager::CellToWorld(int x, int y) {
    // Cell (2, 3) gives x = 2 * 2 - 4 = 0 and z = 3 * 2 + 5 = 11. Lanes 0 to 4 span -4 to 4; y is
    // not limited.
    const float wx = x < 0                      ? -12.0f
                     : x >= MapPointInfoXLength ? 12.0f
                                                : float(x) * PointDistance + PointStartX;
    return {wx, 0.0f, float(y) * PointDistance + PointStartZ};
}

void BattleManager::EnemyDie(EnemyController* E) {
    enemys.erase(std::remove(enemys.begin(), enemys.end(), E), enemys.end());
    if (HeroController* hero = HeroController::Active; hero && hero->EnemyTarget == E) {
        if (hero->weaponController) hero->weaponController->SetEnemyTarget(nullptr);
        hero->EnemyTarget.Reset();
    }
    if (NowState == State::Boss || !idleMapDataNow) return;
    const int need = idleMapDataNow->m_KillNumMax;
    // Shown before the count is raised, hence the + 1: with 29 of 30 it reads 30 of 30, and later
    // kills stay at 30.
    KillNumText::Spawn(E ? E->HpBarPoint.Get() : nullptr, KillNum < need ? KillNum + 1 : need, need);
    if (KillNum < idleMapDataNow->m_KillNumMax) {
        ++KillNum;
        if (PlayerDataSave::Save) DataManager::IdleMapKillNum(KillNum);
        if (KillNumUI::Active) KillNumUI::Active->Refresh();
        // The count stops at the maximum, so this sounds once, on the kill that reaches it.
        if (KillNum == idleMapDataNow->m_KillNumMax) Global::PlaySFX("ShowBossButton", true, false, 1);
    }
}

// Empties the lists without destroying the objects in them. With idleMapDataNow none, the next
// Update of a live manager builds the idle map again once tables and profile are there.
void BattleManager::ResetStatics() {
    Active = nullptr;
    enemys.clear();
    obstacles.clear();
    obstacleChangeFlag = false;
    ResetMapPointInfo();
    BombAreaLimit::ClearInfo();
    BattleStart = false;
    BattleStartTime = 0;
    MapID_Now = nullptr;
    EnemyInfoData_Now.reset();
    StageID = 0;
    EnemyBornIndex = -1;
    CreatEnemyFinishFlag = false;
    for (auto& lane : enemyControllerByAttackPos) lane.clear();
    enemyBornInfos.clear();
    NowState = State::Idle;
    NowBossState = BossState::Normal;
    NowBossStateType = BossStateType::Normal;
    KillNum = 0;
    NowIdleMapID = 1;
    idleMapDataNow = nullptr;
    EndTimer = 0;
    GearNum = 0;
    BombSelectArea = false;
    SkillEnegy = 0;
    _SkillEnegyMax = 100;
    _GetSkillSpeed = 3;
    bossBattleSkills.clear();
    GetBossLootFlag = false;
    BombIndex = 0;
    _ChangeStageTimes = 0;
    EnemyMoveManager::ResetStatics();
    RoadBlockGroup::ResetStatics();
}
