#pragma once
#include <string>

#include "enemies/EnemyAImanager_Alien_General.h"
#include "engine/routine/Routine.h"

// A bug that bursts at death: its neighbours lose their poison and take its buff.
class EnemyAImanager_Alien_ExplosionBug : public EnemyAImanager_Alien_General {
public:
    float radius = 4;
    int BuffID = 200501;
    std::string SoundName;
    std::string EffectName1;  // empty: none
    std::string EffectName2;

    void Die() override;

private:
    engine::Routine DelayHealBugTips();
};
