#pragma once
#include "enemies/EnemyController.h"

// An armour part worn by an enemy (a helmet, a shield): it has hit points of its own, a share of
// its owner's, and the wearer's behaviour routes every hit into it while it stands. When it breaks
// it falls off with a push and fades away. Hits on its colliders belong to the owner.
class Equip_Enemy : public EnemyController {
public:
    int HpPercent = 100;  // hit points in percent of the owner's maximum
    engine::Handle<EnemyController> enemyController_Owner;

    // -1 the part is gone, 1 a hit, 2 the hit broke it. No text, flash or behaviour is involved.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    void Die() override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;
    virtual void InitMaterialManager();

    void SetHp(EnemyController* enemyController);
    EnemyController* GetOwner() const { return enemyController_Owner.Get(); }

    // Shared with the weapon parts: its hit points as `percent` of the owner's maximum; a hit (below 1 counts
    // as 1, the part's Die on the breaking hit: -1 gone, 1 a hit, 2 broken); a broken part leaves its parent
    // where it stands and is thrown up and back; its fade starts from its own material manager.
    static void TakeOwnerShare(EnemyController& part, const EnemyController& owner, int percent);
    static int TakePartHit(EnemyController& part, double damage);
    static void FallOff(EnemyController& part);
    static void StartFade(EnemyController& part);

protected:
    void OnEnable() override;
};
