#pragma once
#include "enemies/EnemyController.h"

// A breakable weapon part carried by an enemy: it has hit points of its own (its owner and share
// come from its template) and falls off and fades when it breaks.
class Weapon_Enemy : public EnemyController {
public:
    int HpPercent = 100;  // hit points in percent of the owner's maximum
    engine::Handle<EnemyController> enemyController_Owner;

    // -1 the part is gone, 1 a hit, 2 the hit broke it.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    void Die() override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;

    void SetHp(EnemyController* enemyController);
    EnemyController* GetOwner() const { return enemyController_Owner.Get(); }

protected:
    void OnEnable() override;
};
