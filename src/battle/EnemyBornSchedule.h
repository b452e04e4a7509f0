#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "battle/BattleManager.h"

struct EnemyGroupData;
struct EnemyInfoData_Stage;

// The rules that turn a stage's wave script into its spawn list and place each spawn on the field.
class EnemyBornSchedule {
public:
    // Where a spawn stands and which way it faces (yaw about the vertical axis, degrees).
    struct Placement {
        glm::vec3 position{0.0f};
        float yaw = 180;
    };

    // The group's member: the first one for type 0, else a weighted draw. a is drawn from
    // [0, total) and the first member whose running sum exceeds it is taken, so every member comes
    // with the chance of its weight; the first member when the draw finds no id above 0.
    static int PickEnemyId(const EnemyGroupData& group);
    static int PickEnemyIdAt(const EnemyGroupData& group, int a);

    // The first index whose running sum of weights is greater than `a`; -1 when none is.
    static int WeightedIndex(const std::vector<int>& weights, int a);

    // The level of a scheduled enemy: event kinds that climb per stage add to the map's level.
    static int EnemyLevel(BattleManager::BossState bossState, int level, int stageId);

    // Lane x < 0 enters from the left edge, x >= 5 from the right, else it stands on its cell.
    static Placement Place(float x, float y);

    // The stage's spawn list, ascending by spawn time, equal times in script order. An element
    // naming a missing or empty group is logged and skipped.
    static std::vector<BattleManager::EnemyBornInfo> Build(const EnemyInfoData_Stage& stage, int mapId,
                                                           int stageId);

    // One past the last entry due at stage second `clock`, walking from `index` in list order: the
    // first entry not yet due holds back every entry behind it.
    static int DueEnd(const std::vector<BattleManager::EnemyBornInfo>& list, int index, float clock);

    // The log line for a group that cannot give an enemy.
    static std::string BadGroupLine(int mapId, int stageId, int groupId, const EnemyGroupData* group);
};
