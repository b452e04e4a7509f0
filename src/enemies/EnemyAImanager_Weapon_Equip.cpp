/*
 * Runs an enemy that hides its gun behind a breakable part and shoots once the part is gone. Init
 * hides the gun and takes up the part; CheckDamage feeds hits to the part, and the hit that breaks
 * it changes the movement and calls ShowWeapon. AIUpdate replaces the base update, so the attack
 * timer here waits for the broken part. Whether the part is intact is asked afresh through
 * PartIntact, and the shield getters, isAttacking and the piercing reduction follow that answer.
 */
#include "enemies/EnemyAImanager_Weapon_Equip.h"

#include "data/DataTables.h"
#include "data/WeaponData.h"
#include "enemies/EnemyAImanager_Equip.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/Equip_Enemy.h"
#include "enemies/HumanMoveManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Weapon_Equip, FIELD(MoveType), FIELD(AttackOverDelay),
                   FIELD(MoveType_EquipBroken), FIELD(MoveSpeed_EquipBroken));

void EnemyAImanager_Weapon_Equip::Init(EnemyController* EController, float TableAttackTime) {
    BindAnimator(EController);
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
    enemyController = EController;
    enemyWeaponController = EController->gameObject()->GetComponentInChildren<EnemyWeaponController>(true);
    // The gun is hidden before the part is looked up, because ShowWeapon below turns it on again
    // for an enemy without a part.
    if (EnemyWeaponController* gun = enemyWeaponController.Get())
        gun->gameObject()->SetActive(false);
    else
        EnemyPartLog::Missing(*EController, "gun");
    equip_Enemy = EnemyAImanager_Equip::TakePart(*EController);
    // Without its part the enemy is a plain shooter from the start.
    if (!equip_Enemy) {
        // ShowWeapon reads enemyController and enemyWeaponController, so both must be set before
        // this point.
        isHelmetBroken = true;
        ShowWeapon();
    }
    AttackTimeMax = TableAttackTime * engine::Random::Range(0.95f, 1.05f);
}

void EnemyAImanager_Weapon_Equip::ClearManager() {
    NowState = AIState::Idle;
    SetAnimatorSpeed(IdleAnimationSpeed);
}

void EnemyAImanager_Weapon_Equip::AIUpdate() {
    if (NowState != AIState::Idle) return;
    const float dt = engine::Time::deltaTime();
    EnemyController* owner = enemyController.Get();
    EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    // The timer runs while the part is gone and the enemy stands at its attack position. Elsewhere
    // it keeps its value and goes on from there.
    if (!EnemyAImanager_Equip::PartIntact(equip_Enemy.Get()) && mover && mover->isArrivedAttackPos()) {
        AttackTime += dt;
        if (AttackTime >= AttackTimeMax) {
            // Aiming happens right before each timed shot, so the gun follows the lane the enemy
            // is in now.
            if (EnemyWeaponController* gun = enemyWeaponController.Get()) gun->AimAtLaneOf(*owner);
            AttackStart();
            AttackTime = 0;
        }
    }
    // Asked a second time because AttackStart may have left the idle state, and a move check must
    // not cut into an attack.
    if (NowState != AIState::Idle) return;
    CheckMoveTime -= dt;
    if (CheckMoveTime <= 0) {
        CheckMoveTime = 1;
        if (owner && owner->enemyAImanager) owner->enemyAImanager->CheckMove();
    }
}

void EnemyAImanager_Weapon_Equip::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    StartShot(enemyWeaponController.Get(), AttackOverDelay);
}

void EnemyAImanager_Weapon_Equip::MoveStart() {
    EnterMove();
}

void EnemyAImanager_Weapon_Equip::MoveOver() {
    LeaveMove();
}

void EnemyAImanager_Weapon_Equip::AttackOver() {
    EndShot();
}

bool EnemyAImanager_Weapon_Equip::isAttacking() const {
    return NowState == AIState::Attack || EnemyAImanager_Equip::PartIntact(equip_Enemy.Get());
}

// The part absorbs the whole hit, including the one that breaks it: if 10 points are left and 50
// come in, the enemy itself still takes 0. Result 2 from the part is read as broken.
double EnemyAImanager_Weapon_Equip::CheckDamage(double Damage, DamageType) {
    Equip_Enemy* part = equip_Enemy.Get();
    if (!EnemyAImanager_Equip::PartIntact(part)) return Damage;
    if (part->GetDamage(Damage, DamageType::Strike, 0) == 2) {
        EnemyAImanager_Equip::ChangeMoveOnBreak(*this, MoveType_EquipBroken, MoveSpeed_EquipBroken);
        isHelmetBroken = true;
        // Comes after the movement change so that, for a human mover, the pose in the gun's weapon
        // row is the one that stays.
        ShowWeapon();
    }
    return 0;
}

void EnemyAImanager_Weapon_Equip::ShowWeapon() {
    EnemyWeaponController* gun = enemyWeaponController.Get();
    if (!gun) return;
    gun->gameObject()->SetActive(true);
    const EnemyController* owner = enemyController.Get();
    auto* human = owner ? dynamic_cast<HumanMoveManager*>(owner->enemyMoveManager.Get()) : nullptr;
    if (!human) return;
    const WeaponData* row = DataTables::GetWeaponData(gun->WeaponTableID);
    // A missing row or an unchanged pose leaves the mover alone; the gun is already visible by
    // then.
    if (row && row->m_WeaponPose != MoveType) {
        MoveType = row->m_WeaponPose;
        human->SetWeaponType(MoveType);
    }
}

double EnemyAImanager_Weapon_Equip::GetShieldHp() const {
    const Equip_Enemy* part = equip_Enemy.Get();
    return EnemyAImanager_Equip::PartIntact(part) ? part->Hp : 0;
}

double EnemyAImanager_Weapon_Equip::GetShieldMaxHp() const {
    const Equip_Enemy* part = equip_Enemy.Get();
    return EnemyAImanager_Equip::PartIntact(part) ? part->Hp_Max : 0;
}

bool EnemyAImanager_Weapon_Equip::UsingEquip() const {
    return EnemyAImanager_Equip::PartIntact(equip_Enemy.Get());
}

float EnemyAImanager_Weapon_Equip::GetPiercingRateReduce() const {
    const float own = EnemyAImanager::GetPiercingRateReduce();
    const Equip_Enemy* part = equip_Enemy.Get();
    // The part's reduction is added to the enemy's own, so 0.2 and 0.1 give 0.3 until the part
    // breaks.
    return EnemyAImanager_Equip::PartIntact(part) ? part->PiercingRateReduce + own : own;
}
