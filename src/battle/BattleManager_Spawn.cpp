// The spawn schedule of staged battles: the stage's list, scheduled and gate spawns, added entries.
#include <string>

#include "battle/BattleManager.h"
#include "battle/EnemyBornSchedule.h"
#include "battle/Portal.h"
#include "data/DataTables.h"
#include "data/EnemyData.h"
#include "data/EnemyGroupData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/Global.h"
#include "data/MapData.h"
#include "data/SettingLog.h"
#include "enemies/EnemyController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/resource/Template.h"

// Replaces the whole list with a freshly built one; with no current stage it returns false and
// leaves the old list as it was. The group member, spawn time and lane of an entry may be random
// draws, so a second call for the same stage can give a different list.
bool BattleManager::InitEnemyBornInfoList() {
    const EnemyInfoData_Stage* stage = CurrentStage();
    if (!stage) return false;
    enemyBornInfos = EnemyBornSchedule::Build(*stage, MapID_Now ? MapID_Now->m_ID : 0, StageID);
    return true;
}

// A null result does not always mean failure: a portal row starts its portal and also returns
// null, because there is no enemy to hand back.
EnemyController* BattleManager::CreatNewEnemy(const EnemyBornInfo& enemyBornInfo, int Level) {
    const EnemyData* row = DataTables::GetEnemyData(enemyBornInfo.EnemyId);
    if (!row) {
        engine::Log::Warning("No enemy row " + std::to_string(enemyBornInfo.EnemyId) + ": no enemy spawned");
        return nullptr;
    }
    // The caller passes the base level and the climb per stage is added here, so a caller must not
    // add it as well.
    Level = EnemyBornSchedule::EnemyLevel(NowBossState, Level, StageID);
    const auto place = EnemyBornSchedule::Place(enemyBornInfo.Pos.x, enemyBornInfo.Pos.y);
    engine::Object* obj =
        engine::Instantiate(row->m_Prefab, place.position, {0, place.yaw, 0}, EnemyRoot.Get());
    if (!obj) return nullptr;
    auto* enemy = obj->GetComponent<EnemyController>();
    if (!enemy) {
        // A portal row: its hit-point percent is the portal's life in seconds.
        if (auto* portal = obj->GetComponent<Portal>()) {
            portal->Init(float(enemyBornInfo.HpPercent), enemyBornInfo.Pos.x, enemyBornInfo.Pos.y);
        } else {
            Portal::ReportOnce("row:" + std::to_string(row->m_ID), "Enemy row " + std::to_string(row->m_ID) +
                                                                       ": template '" + row->m_Prefab +
                                                                       "' is neither an enemy nor a portal");
            world()->Destroy(obj);
        }
        return nullptr;
    }
    enemy->Init(enemyBornInfo, Level);
    enemy->SetBornPos(int(enemyBornInfo.Pos.x), int(enemyBornInfo.Pos.y));
    // The portal sound plays at most once per spawn, even when several portals share the cell. The
    // position must match exactly, and two-sided portals do not count.
    for (const Portal* p : Portal::portals) {
        if (p->Pos != enemyBornInfo.Pos || p->PortalType == Portal::Type::TwoSide) continue;
        Global::PlaySFX("PortalEnemy", true, false, 1);
        break;
    }
    return enemy;
}

void BattleManager::CreatEnemyByGate(int GateEnemyGroupID, glm::vec2 GatePos, float CreatEnemyHpFix,
                                     float CreatEnemyAttackFix) {
    const EnemyGroupData* group = DataTables::GetEnemyGroupData(GateEnemyGroupID);
    if (!group || group->m_EnemyIdList.empty()) {
        SettingLog::LogError(EnemyBornSchedule::BadGroupLine(MapID_Now ? MapID_Now->m_ID : 0, StageID,
                                                             GateEnemyGroupID, group));
        return;
    }
    // This test comes after the group check, so a bad group is logged even when the gate fires in
    // the idle state.
    if (NowState == State::Idle) return;
    const EnemyInfoData_Stage* stage = CurrentStage();
    EnemyBornInfo info;
    info.EnemyId = EnemyBornSchedule::PickEnemyId(*group);
    info.Pos = GatePos;
    // The fix values are percents applied on top of the stage's percent, with 100 as the base when
    // there is no stage. A stage at 150 with a fix of 50 gives 75; fractions are cut off.
    info.AttackPercent = int(double(stage ? stage->m_AttackPercent : 100) * CreatEnemyAttackFix / 100);
    info.HpPercent = int(double(stage ? stage->m_HpPercent : 100) * CreatEnemyHpFix / 100);
    info.ScalePercent = 100;
    info.LootID = MapID_Now ? MapID_Now->m_LootID : 0;
    CreatNewEnemy(info, MapID_Now ? MapID_Now->m_EnemyLevel : 1);
}

void BattleManager::AddEnemyBornInfo(int ID, glm::vec2 Pos, int AttackPercent, int HpPercent,
                                     int ScalePercent, float DelayTime, int LootID, int EnemySetValue) {
    const EnemyGroupData* group = DataTables::GetEnemyGroupData(ID);
    if (!group || group->m_EnemyIdList.empty()) return;  // nothing to add from a missing group
    EnemyBornInfo info;
    info.EnemyId = EnemyBornSchedule::PickEnemyId(*group);
    info.Pos = Pos;
    info.ScalePercent = ScalePercent;
    info.AttackPercent = AttackPercent;
    info.HpPercent = HpPercent;
    // A negative loot id asks for the map's own loot, while 0 is kept as given.
    info.LootID = LootID < 0 ? (MapID_Now ? MapID_Now->m_LootID : 0) : LootID;
    info.EnemyInfoAttackRange = EnemySetValue;
    info.BornTime = BattleStartTime + DelayTime;
    // The entry goes to the end without a new sort. DueEnd walks in list order, so an entry with
    // an early time still waits for those ahead of it.
    enemyBornInfos.push_back(std::move(info));
    // The pickup code reads this flag to tell whether the last stage is over; clearing it keeps an
    // empty field from counting as the end while this entry waits.
    CreatEnemyFinishFlag = false;
}
