#pragma once
#include "enemies/EnemyAImanager.h"
#include "engine/routine/Routine.h"

class EnemyBomb;
class EnemyWeaponController;
class Equip_Enemy;

// A bomb carrier: it walks up, and once it has idled its attack time after a grace time it arms
// the bomb it carries and has one hit point left until the bomb goes off. Killed earlier, it arms
// the bomb as it dies. An attack it is told to make fires its gun, if it carries one.
class EnemyAImanager_Bomb : public EnemyAImanager {
public:
    engine::Handle<EnemyWeaponController>
        enemyWeaponController;                // the first gun under the enemy, may be none
    engine::Handle<Equip_Enemy> equip_Enemy;  // the first equipment part under the enemy, may be none
    float DelayTime = 1;                      // seconds after spawn before the attack timer runs

    void Init(EnemyController* EController, float TableAttackTime) override;
    void ClearManager() override;
    void AIUpdate() override;
    void MoveStart() override;
    void MoveOver() override;
    void AttackOver() override;
    void AttackStart() override;
    void Die() override;
    // Ends the attack a second after it started.
    engine::Routine DelayOver();

private:
    void ArmBomb();
};
