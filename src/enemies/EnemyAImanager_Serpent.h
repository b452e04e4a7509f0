#pragma once
#include <string>

#include "enemies/EnemyAImanager.h"

// A serpent: the animation of each attack follows its type and attack count, and after a number
// of attacks it rages, attacking twice as often and animating twice as fast.
class EnemyAImanager_Serpent : public EnemyAImanager {
public:
    enum class SerpentType { Melee = 0, Range = 1, Support = 2 };

    bool isInRage = false;
    SerpentType serpentType = SerpentType::Melee;
    int rageStep = 0;  // finished attacks counted towards the rage
    int rageStepMax = 5;
    int attackStep = 0;  // attacks finished since the last bite (melee) or since the start
    int attackStepMax = 4;
    bool isLeft = true;  // the next claw is the left one

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ClearManager() override;
    void AIUpdate() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;

    float GetAttackTimeMax() const;
    float GetAnimatorSpeedMultiplier() const;
    // The trigger of the next attack; a melee serpent steps its claw side and bite count here.
    std::string GetAttackTrigger();
    void InRage();
};
