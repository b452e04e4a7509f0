/*
 * Turns a stage's script into a time-ordered spawn list and settles which group member comes, at
 * what level and where it stands. Build makes the random draws for all elements up front, and
 * DueEnd later measures the finished list against the stage clock. The functions keep no state
 * between calls; apart from their arguments they depend on the data tables and the random
 * generator.
 */
#include "battle/EnemyBornSchedule.h"

#include <algorithm>

#include "data/DataTables.h"
#include "data/EnemyGroupData.h"
#include "data/EnemyInfoData_Stage.h"
#include "data/SettingLog.h"
#include "engine/core/Random.h"

// With weights 30, 0, 70 a draw of 29 gives index 0, 30 gives index 2 and 100 gives -1. A member
// of weight 0 is skipped because the sum does not grow there.
int EnemyBornSchedule::WeightedIndex(const std::vector<int>& weights, int a) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > a) return int(i);
    }
    return -1;
}

int EnemyBornSchedule::PickEnemyId(const EnemyGroupData& group) {
    if (group.m_EnemyIdList.empty() || group.m_Type == 0) return PickEnemyIdAt(group, 0);
    // The upper bound is excluded. If ChanceTotal is larger than the sum of the weights, the
    // surplus draws find no index and fall back to the first member.
    return PickEnemyIdAt(group, engine::Random::Range(0, group.ChanceTotal));
}

int EnemyBornSchedule::PickEnemyIdAt(const EnemyGroupData& group, int a) {
    if (group.m_EnemyIdList.empty()) return 0;
    const int first = group.m_EnemyIdList.front();
    if (group.m_Type == 0) return first;
    // Weights beyond the chance list count as 0.
    std::vector<int> weights(group.m_EnemyIdList.size(), 0);
    // Chances beyond the id list are ignored, so the two lists may differ in length either way.
    for (size_t i = 0; i < weights.size() && i < group.m_EnemyIdChanceList.size(); ++i)
        weights[i] = group.m_EnemyIdChanceList[i];
    const int i = WeightedIndex(weights, a);
    const int id = i < 0 ? 0 : group.m_EnemyIdList[size_t(i)];
    return id > 0 ? id : first;
}

int EnemyBornSchedule::EnemyLevel(BattleManager::BossState bossState, int level, int stageId) {
    switch (bossState) {
        case BattleManager::BossState::Gold:
            // Ten levels per stage after the first: level 20 stays 20 on stage 1 and becomes 40 on
            // stage 3.
            return level + stageId * 10 - 10;
        case BattleManager::BossState::DefenceRandom:
            // Adds 2 levels per stage within a block of five and 7 on entering the next block:
            // stage 1 adds 0, stage 2 adds 2, stage 5 adds 8 and stage 6 adds 15.
            return level + stageId * 3 - (stageId - 1) % 5 - 3;
        default:
            return level;
    }
}

EnemyBornSchedule::Placement EnemyBornSchedule::Place(float x, float y) {
    Placement p;
    // A cell is two units wide and deep: row 19 lies at z 43, and lanes 0 to 4 run from x -4 to 4.
    p.position.z = y * 2 + 5;
    if (x < 0) {
        p.position.x = -12;
        p.yaw = 90;
    } else if (x >= 5) {
        p.position.x = 12;
        p.yaw = 270;
    } else {
        p.position.x = x * 2 - 4;
        p.yaw = 180;
    }
    return p;
}

std::string EnemyBornSchedule::BadGroupLine(int mapId, int stageId, int groupId,
                                            const EnemyGroupData* group) {
    return "MapID = " + std::to_string(mapId) + ", Stage ID = " + std::to_string(stageId) +
           ", EnemyGroupID = " + std::to_string(groupId) +
           (group ? ", EnemyId1 is null." : ", Can't get Enemy.");
}

std::vector<BattleManager::EnemyBornInfo> EnemyBornSchedule::Build(const EnemyInfoData_Stage& stage,
                                                                   int mapId, int stageId) {
    std::vector<BattleManager::EnemyBornInfo> list;
    list.reserve(stage.enemyInfoDataElements.size());
    for (const EnemyInfoDataElement& e : stage.enemyInfoDataElements) {
        const EnemyGroupData* group = DataTables::GetEnemyGroupData(e.m_EnemyGroupID);
        if (!group || group->m_EnemyIdList.empty()) {
            SettingLog::LogError(BadGroupLine(mapId, stageId, e.m_EnemyGroupID, group));
            // The list can therefore be shorter than the script, or even empty.
            continue;
        }
        BattleManager::EnemyBornInfo info;
        info.EnemyId = PickEnemyId(*group);
        info.BornTime = engine::Random::Range(e.m_AppearanceTimeRandMin, e.m_AppearanceTimeRandMax);
        // A fixed position reads the two values as lane and row, with the row capped at 19.
        // Otherwise they are the lowest and highest lane, both included thanks to the + 1, and the
        // enemy starts on row 19.
        if (e.m_PosType != 0)
            info.Pos = {float(e.m_PosValue1), float(std::min(e.m_PosValue2, 19))};
        else
            info.Pos = {float(engine::Random::Range(e.m_PosValue1, e.m_PosValue2 + 1)), 19.0f};
        info.AttackPercent = e.m_AttackPercent;
        info.HpPercent = e.m_HpPercent;
        info.ScalePercent = e.m_ScalePercent;
        info.LootID = e.m_LootID;
        info.EnemyInfoAttackRange = e.m_EnemyInfoAttackRange;
        info.BuffIDs = e.m_Buffs;
        list.push_back(std::move(info));
    }
    // DueEnd stops at the first entry not yet due, so the list has to ascend by time.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.BornTime < b.BornTime; });
    return list;
}

// For times 1, 2, 5 with index 0 and clock 2 the result is 2, so entries 0 and 1 are due. A
// negative index counts as 0, and getting the index back means nothing is due.
int EnemyBornSchedule::DueEnd(const std::vector<BattleManager::EnemyBornInfo>& list, int index, float clock) {
    int end = std::max(index, 0);
    while (end < int(list.size()) && list[size_t(end)].BornTime <= clock) ++end;
    return end;
}
