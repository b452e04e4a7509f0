#pragma once
#include <vector>

#include "enemies/EnemyAImanager.h"
#include "engine/routine/Routine.h"

class EnemyWeaponController;
class Equip_Enemy;

// The behaviour line of the alien creatures and the kinds built on them: the animator speaks
// "Moving" and "Attacking", the attack step never advances, and an attack may end on a timer.
class EnemyAImanager_Alien_General : public EnemyAImanager {
public:
    std::vector<engine::Handle<Equip_Enemy>> equip_Enemys;        // every equipment part, found at Init
    engine::Handle<EnemyWeaponController> enemyWeaponController;  // the first gun; may be none
    float delayedTime = 0;                                        // seconds DelayOver waits

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ClearManager() override;
    void SetTarget() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;
    void EnemyWeaponFire() override;
    virtual engine::Routine DelayOver();
};
