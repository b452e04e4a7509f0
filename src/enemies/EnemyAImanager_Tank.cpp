/*
 * Drives a tank: its engine sound, the aiming of turret and gun, its shots and its break-up. Init
 * copies the moving parts from the MBTController, and TracingTarget then turns them towards the
 * hero once the tank stands at its attack position. Two helper objects hold the wanted rotations,
 * and the real turret and gun follow them at limited speed. Die stops the engine and starts
 * DestroyTank, which a second later sets off the bomb and throws the parts about. The engine may
 * be stopped from several places, so StopEngine keeps a flag and acts once.
 */
#include "enemies/EnemyAImanager_Tank.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "data/Global.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyPartLog.h"
#include "enemies/EnemyTurn.h"
#include "enemies/EnemyWeaponController.h"
#include "enemies/MBTController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "projectiles/EnemyBomb.h"

REGISTER_COMPONENT(EnemyAImanager_Tank, FIELD(MoveType), FIELD(delayedTime), FIELD(DestroyTex));

// Brings an angle into (-180, 180]: 350 becomes -10, -180 becomes 180, and 180 stays. Pitch and
// yaw can then be compared without a jump at the full circle.
float EnemyAImanager_Tank::ProperAngleDegrees(float angle) {
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    return angle;
}

void EnemyAImanager_Tank::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_Alien_General::Init(EController, TableAttackTime);
    // Only an MBTController supplies the parts. For another body the lack is logged, and
    // TracingTarget does nothing as long as one of the four handles is empty.
    if (const auto* body = dynamic_cast<const MBTController*>(EController)) {
        turretObj = body->turretObj;
        turretObjTarget = body->turretObjTarget;
        gunObj = body->gunObj;
        gunObjTarget = body->gunObjTarget;
        rotateSpeed = body->rotateSpeed;
        elevateSpeed = body->elevateSpeed;
    } else {
        EnemyPartLog::Missing(*EController, "tank body (MBTController)");
    }
    // The gun's collider joins the wreck only when it bursts.
    if (engine::Object* gun = gunObj.Get())
        if (auto* box = gun->GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    heroObj = HeroController::Active ? HeroController::Active->gameObject() : nullptr;
    speedX = speedY = 0;
    aimPos = glm::vec3(0.0f);
    engineSource = Global::PlaySFX(EngineSound, true, true, 1);
    enginePlaying = true;
}

void EnemyAImanager_Tank::SetTarget() {
    // The gun gets no target of its own; the aim comes from TracingTarget turning the parts.
    if (EnemyWeaponController* gun = enemyWeaponController.Get()) gun->SetTarget(nullptr);
}

void EnemyAImanager_Tank::TracingTarget() {
    const EnemyController* owner = enemyController.Get();
    const EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (!owner || owner->IsDead() || !mover || !mover->isArrivedAttackPos()) return;
    engine::Object* turret = turretObj.Get();
    engine::Object* turretTarget = turretObjTarget.Get();
    engine::Object* gun = gunObj.Get();
    engine::Object* gunTarget = gunObjTarget.Get();
    if (!turret || !turretTarget || !gun || !gunTarget) return;
    // Only the hero's x is followed, at a fixed height and depth. If the hero is gone, the last
    // point stays the aim.
    if (engine::Object* hero = heroObj.Get()) aimPos = glm::vec3(hero->transform()->position().x, 0.7f, 0);
    const float dt = engine::Time::deltaTime();

    engine::Transform* tt = turretTarget->transform();
    // Looking at a point on the helper's own height leaves pure yaw, as the turret must not tilt.
    tt->LookAt(glm::vec3(aimPos.x, tt->position().y, aimPos.z), glm::vec3(0, 1, 0));
    engine::Transform* gt = gunTarget->transform();
    gt->LookAt(aimPos, glm::vec3(0, 1, 0));
    // Only the pitch is kept, because turning sideways is the turret's part.
    gt->setLocalEulerAngles(glm::vec3(gt->localEulerAngles().x, 0, 0));

    engine::Transform* t = turret->transform();
    if (t->localRotation() != tt->localRotation()) {
        // Within one step's reach the turret snaps to the wanted rotation instead of creeping up
        // to it. At 30 degrees per second and a step of 0.02 seconds, that is less than 0.6
        // degrees.
        if (enemyturn::AngleBetween(t->localRotation(), tt->localRotation()) >= rotateSpeed * dt) {
            // speedY is a field because the damping carries its speed from one step to the next; a
            // local would restart it each time. speedX does the same for the gun.
            const float yaw = enemyturn::SmoothDampAngle(ProperAngleDegrees(t->localEulerAngles().y),
                                                         ProperAngleDegrees(tt->localEulerAngles().y), speedY,
                                                         0.5f, rotateSpeed, dt);
            t->setLocalEulerAngles(glm::vec3(0, yaw, 0));
        } else {
            t->setLocalRotation(tt->localRotation());
        }
    }

    engine::Transform* g = gun->transform();
    const float pitch = ProperAngleDegrees(g->localEulerAngles().x);
    const float wanted = ProperAngleDegrees(gt->localEulerAngles().x);
    if (pitch != wanted) {
        // The same rule as for the turret, on pitch alone, with its own speed limit and a shorter
        // smoothing time. DeltaAngle compares the short way round.
        if (std::abs(enemyturn::DeltaAngle(pitch, wanted)) >= elevateSpeed * dt) {
            const float next = enemyturn::SmoothDampAngle(pitch, wanted, speedX, 0.1f, elevateSpeed, dt);
            g->setLocalEulerAngles(glm::vec3(next, 0, 0));
        } else {
            g->setLocalRotation(gt->localRotation());
        }
    }
}

void EnemyAImanager_Tank::MoveStart() {
    EnemyAImanager_Alien_General::MoveStart();
}

void EnemyAImanager_Tank::MoveOver() {
    EnemyAImanager_Alien_General::MoveOver();
    if (animator) animator->SetBool("Walking", false);
    // Init is the only place in this class that starts the engine sound, so after the first stop
    // it stays silent.
    StopEngine();
}

void EnemyAImanager_Tank::StopEngine() {
    // MoveOver, Die and OnDestroy can all come here for one tank. Without the flag a second call
    // would find engineSource already reset and stop the sound by name, which could silence other
    // tanks.
    if (!enginePlaying) return;
    enginePlaying = false;
    // Stopped by its own source where the sound manager gave one, so other tanks drive on heard.
    if (engineSource)
        Global::StopSFX(engineSource);
    else
        Global::StopSFX(std::string(EngineSound));
    engineSource.Reset();
}

void EnemyAImanager_Tank::AttackStart() {
    if (!enemyController || enemyController->IsDead()) return;
    NowState = AIState::Attack;
    SetAnimatorSpeed(AttackAnimationSpeed);
    if (animator) animator->SetTrigger("Shoot");
    if (EnemyWeaponController* gun = enemyWeaponController.Get()) gun->Fire();
    StartCoroutine(DelayOver());
}

double EnemyAImanager_Tank::CheckDamage(double Damage, DamageType) {
    // Hits do nothing while the change to the next stage is being animated; otherwise the damage
    // passes unchanged, whatever its type.
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return 0;
    return Damage;
}

void EnemyAImanager_Tank::Die() {
    EnemyAImanager::Die();
    // A tank killed on the move would leave its engine looping after it.
    StopEngine();
    if (animator) {
        // Enabled before the trigger so that the death animation can play; DestroyTank switches
        // the animator off again.
        animator->setEnabled(true);
        animator->SetTrigger("Die");
    }
    // Holds the stage move for the same second that DestroyTank waits before the burst.
    if (BattleManager::Active) BattleManager::Active->StageMoveAnimationDelayTime = 1;
    StartCoroutine(DestroyTank());
}

engine::Routine EnemyAImanager_Tank::DestroyTank() {
    co_await engine::WaitForSeconds{1};
    // The owner is fetched anew after each wait, since the handle may have gone empty in the
    // meantime.
    EnemyController* owner = enemyController.Get();
    if (!owner) co_return;
    engine::Object* body = owner->gameObject();
    if (EnemyBomb* bomb = body->GetComponentInChildren<EnemyBomb>(true)) bomb->FuzeActive();
    // Switched off before the parts are let go, so that animation and physics do not both move
    // them.
    if (animator) animator->setEnabled(false);
    engine::Object* gun = gunObj.Get();
    for (engine::Rigidbody* rb : body->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // The hull stays where it is: its body is the wreck the field keeps as ground.
        if (rb->gameObject() == body) continue;
        // A kinematic body ignores forces, so this has to come before the impulse.
        rb->isKinematic = false;
        if (rb->gameObject() == gun) {
            if (auto* box = gun->GetComponent<engine::BoxCollider>()) box->setEnabled(true);
            // The gun gets its collider back but no impulse, so it is only let loose.
            continue;
        }
        // The push is mainly upwards, 5 to 10 against at most 2 to either side, and drawn anew for
        // each part so that they scatter.
        const float x = engine::Random::Range(-2.0f, 2.0f);
        const float y = engine::Random::Range(5.0f, 10.0f);
        const float z = engine::Random::Range(-2.0f, 2.0f);
        rb->AddForceAtPosition(glm::vec3(x, y, z), rb->transform()->position(), engine::ForceMode::Impulse);
    }
    // The wreck texture follows a moment after the burst, and is skipped if the owner or its
    // material manager is gone by then.
    co_await engine::WaitForSeconds{0.1f};
    owner = enemyController.Get();
    if (EnemyMaterialManager* m = owner ? owner->enemyMaterialManager.Get() : nullptr)
        m->ChangeEnemyTexture(DestroyTex);
}

void EnemyAImanager_Tank::OnDestroy() {
    // Covers a tank removed without dying or ending its move, whose looping engine sound would
    // otherwise outlive it.
    StopEngine();
    EnemyAImanager_Alien_General::OnDestroy();
}
