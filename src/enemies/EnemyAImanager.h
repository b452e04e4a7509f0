#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "projectiles/ShotTypes.h"

class EnemyController;
class EnemyWeaponController;

// The behaviour of one enemy, on a child object made from the row's behaviour template: it waits
// at the attack row, attacks on a timer through the attack clip's events, asks the mover to move
// and turns a melee blow into damage on the road blocks. Kinds override the virtual steps.
class EnemyAImanager : public engine::Behaviour {
public:
    enum class AIState { None = 0, Move = 1, Idle = 2, Attack = 3 };

    engine::Handle<EnemyController> enemyController;
    engine::Handle<engine::Animator> animator;
    int MoveType = 1;
    float AttackTimeMax = 2;
    float AttackTime = 0;
    float AttackAnimationSpeed = 1;
    float MoveAnimationSpeed = 1;
    float IdleAnimationSpeed = 1;
    std::vector<int> AttackTypeList;
    std::vector<int> AttackDamagePercentList;  // plain factors per attack step
    int attackIndex = 0;
    AIState NowState = AIState::None;
    bool ZombieBombFlag = false;
    engine::Handle<engine::Object> ZombieBombObj;
    bool HasATField = false;
    float AttckTimeAddRatio = 1;
    float CheckMoveTime = 1;

    virtual void Init(EnemyController* EController, float TableAttackTime);
    virtual void ActiveEnemyAnimator() {}
    virtual void ClearManager();
    virtual void AIUpdate();
    virtual void SetTarget() {}
    virtual void TracingTarget() {}
    virtual void MoveStart();
    virtual void MoveOver();
    virtual void AttackOver();
    virtual void AttackStart();
    virtual void AttackHitTarget(float ratio);
    virtual void ArriveNewPos() {}
    virtual void Die();
    virtual bool isAttacking() const { return NowState == AIState::Attack; }
    virtual void EnemyWeaponFire() {}
    virtual double CheckDamage(double Damage, DamageType /*damageType*/) { return Damage; }
    virtual double GetShieldHp() const { return 0; }
    virtual double GetShieldMaxHp() const { return 0; }
    virtual bool UsingEquip() const { return false; }
    virtual float GetPiercingRateReduce() const;
    virtual void CheckMove();

    void ResetAnimationSpeed();
    bool GetHasATField() const { return HasATField; }
    void SetHasATField(bool b) { HasATField = b; }
    engine::Animator* _animator() const { return animator.Get(); }

protected:
    // Takes the body's animator (an empty one where the body has none) and switches it on.
    engine::Animator* BindAnimator(EnemyController* EController);
    void Update() override;

    void SetAnimatorSpeed(float s);
    // The force-field kinds' death: the shield effect under the owner stops emitting.
    void HideShieldEffect();
    // The melee blow's factor on the attack power: the row's percent, the ratio of the clip's
    // event, the attack-ratio buffs and the attack step's entry.
    float MeleeFactor(float ratio) const;
    // The melee blow's damage reaches the road blocks of the owner's lane.
    void HitRoadBlock(double damage);

    // The shooters' steps (no "Walking" flag, no melee attack list): the attack fires `gun` on
    // "Shoot_t" and ends `overDelay` seconds later unless it ended before; a move starts, a move
    // ends into Idle, an attack ends into Idle.
    void StartShot(EnemyWeaponController* gun, float overDelay);
    void EnterMove();
    void LeaveMove();
    void EndShot();

private:
    engine::Routine EndShotAfter(float overDelay);
};
