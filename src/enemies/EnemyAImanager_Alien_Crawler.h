#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "enemies/EnemyAImanager_Alien_General.h"
#include "engine/routine/Routine.h"

class Portal;

// A boss creature that fights in phases: below each health threshold it takes a defence pose,
// opens enemy portals after their delays and takes its buffs, and stays in defence until it is
// the last enemy on the field.
class EnemyAImanager_Alien_Crawler : public EnemyAImanager_Alien_General {
public:
    std::vector<float> HPList;  // fractions of the maximum, ascending
    int EffectIndex = 999;      // the threshold of the last phase; only lower ones start another
    bool DefenceFlag = false;
    std::vector<glm::vec2> CreatPosList;  // cells (column, row) of a phase's portals
    std::vector<int> CreatEnemyID;        // per portal, its enemy group
    std::vector<float> CreatDelayTimeList;
    std::vector<engine::Handle<Portal>> portals;  // opened by the running phase (or a late routine)
    float CheckDelayTime = 2;  // seconds a phase lasts at least; never reset between phases
    std::vector<int> BuffIDs;  // taken for a phase; 0 or less skipped
    std::string EffectPrefabPath;
    engine::Handle<engine::Object> EffectObj;

    void AIUpdate() override;
    void DefenceStateStart(int nextIndex);
    void DefenceStateOver();
    engine::Routine CreatPotal(int id, glm::vec2 _Pos, float t);

protected:
    // The stage-change fade pauses every behaviour step; it still ends a running phase at once.
    void Update() override;
};
