/*
 * Makes a drone that heals other enemies from its attack row and otherwise behaves like a general
 * battle drone. Each step first turns the emitter and places the beam, then runs the heal logic;
 * while that has a target, the ordinary step is skipped. HealTarget links the two halves:
 * UpdateHealAI sets and clears it, TracingHealTarget aims at it. One timer, HealTimer, paces both
 * the search for a target and the healing pulses.
 */
#include "enemies/EnemyAImanager_BattleDrone_Heal.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleManager.h"
#include "data/EnemyData.h"
#include "enemies/BattleDroneController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "enemies/EnemyTurn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/TypeRegistry.h"
#include "weapons/WeaponOffsetController.h"

REGISTER_COMPONENT(EnemyAImanager_BattleDrone_Heal, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(Healing), FIELD(HealStartEffect),
                   FIELD(HealBeamEffect), FIELD(HealEndEffect), FIELD(HealVectorObj), FIELD(rotateSpeed));

namespace {

bool Fading() {
    return BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
}

void SetActive(const engine::Handle<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180.
float EnemyAImanager_BattleDrone_Heal::ProperAngleDegrees(float angle) {
    while (angle > 180) angle -= 360;
    while (angle <= -180) angle += 360;
    return angle;
}

void EnemyAImanager_BattleDrone_Heal::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_Alien_General::Init(EController, TableAttackTime);
    const EnemyData* row = EController->EnemyTableData;
    HealTimerMax = row ? row->m_Value2 : 0;
    // Without a drone body there is no emitter: the drone never heals and fights like an alien.
    if (auto* body = dynamic_cast<BattleDroneController*>(EController); body && body->DronRigidbody) {
        engine::Object* emitter = body->DronRigidbody->gameObject();
        HealWeaponObj = emitter;
        if (auto* marker = emitter->GetComponentInChildren<WeaponOffsetController>(true)) {
            engine::Transform* parent = marker->transform()->parent();
            // The emission point is the marker's parent, not the marker; without a marker
            // HealPoint stays unset and the start effect is not moved.
            HealPoint = parent ? parent->gameObject() : nullptr;
        }
    }
    transform()->setPosition(EController->transform()->position());
    transform()->setRotation(EController->transform()->rotation());
}

void EnemyAImanager_BattleDrone_Heal::AIUpdate() {
    TracingHealTarget();
    // A target dropped in this step returns false, so the ordinary behaviour resumes in the same
    // frame.
    if (!UpdateHealAI()) EnemyAImanager_BattleDrone_General::AIUpdate();
}

bool EnemyAImanager_BattleDrone_Heal::AtAttackRow() const {
    const EnemyController* owner = enemyController.Get();
    const EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    return mover && mover->isArrivedAttackPos();
}

bool EnemyAImanager_BattleDrone_Heal::UpdateHealAI() {
    if (NowState != AIState::Idle || !AtAttackRow()) return false;
    HealTimer += engine::Time::deltaTime();
    EnemyController* target = HealTarget.Get();
    if (!target) {
        if (Healing) CancelHealTarget();
        if (HealTimer >= HealTimerMax) {
            // The remainder is kept, and the new target waits a full interval for its first pulse:
            // with an interval of 2 seconds, a target found at 2 is first healed at about 4.
            HealTimer -= HealTimerMax;
            HealTarget = CheckEnemyNeedHeal();
            return bool(HealTarget);
        }
        return false;
    }
    // Healing starts at HealFromPercent or below but lasts until HealUntilPercent, so the target
    // is held between pulses instead of being chosen anew.
    if (target->NowHpPercent() >= HealUntilPercent || target->IsDead() || Fading()) {
        HealTarget.Reset();
        CancelHealTarget();
        return false;
    }
    if (HealTimer >= HealTimerMax) {
        HealTimer -= HealTimerMax;
        const double share = enemyController && enemyController->EnemyTableData
                                 ? double(enemyController->EnemyTableData->m_Value3)
                                 : 0.0;
        // Healing is passed as a negative amount, a percentage of the target's maximum: 2000
        // health with a share of 5 gives -100.
        target->GetHeal(-(target->Hp_Max * share / 100), DamageType::Heal, 0);
    }
    return true;
}

EnemyController* EnemyAImanager_BattleDrone_Heal::CheckEnemyNeedHeal() {
    if (!HealWeaponObj || Fading()) return nullptr;
    const EnemyController* owner = enemyController.Get();
    TempEnemyControllers.clear();
    for (EnemyController* e : BattleManager::enemys) {
        const EnemyData* row = e->EnemyTableData;
        // Enemies without a table row are dropped here, which lets the boss search below read the
        // row without a test.
        if (!row || row->m_Species != HealSpecies || e == owner || e->IsDead()) continue;
        if (e->transform()->position().z > HealZMax || e->NowHpPercent() > HealFromPercent) continue;
        TempEnemyControllers.emplace_back(e);
    }
    TempEnemyController.Reset();
    for (const auto& h : TempEnemyControllers)
        if (h && h->EnemyTableData->m_IsBoss) {
            TempEnemyController = h;
            break;
        }
    // The first boss in battle order wins; with none, the first candidate does. Neither distance
    // nor lowest health is compared.
    if (!TempEnemyController && !TempEnemyControllers.empty())
        TempEnemyController = TempEnemyControllers.front();
    TempEnemyControllers.clear();
    return TempEnemyController.Get();
}

// Hides the three effects but leaves HealTarget as it is; a caller that drops the target resets it
// separately. The result is false in every case.
bool EnemyAImanager_BattleDrone_Heal::CancelHealTarget() {
    Healing = false;
    SetActive(HealStartEffect, false);
    SetActive(HealBeamEffect, false);
    SetActive(HealEndEffect, false);
    return false;
}

void EnemyAImanager_BattleDrone_Heal::ShowHealEffects() {
    // The start effect stands for all three, so calling this each frame after the emitter is
    // aligned changes nothing more.
    if (!HealTarget || !HealStartEffect || HealStartEffect->activeSelf()) return;
    SetActive(HealStartEffect, true);
    SetActive(HealBeamEffect, true);
    SetActive(HealEndEffect, true);
}

void EnemyAImanager_BattleDrone_Heal::TracingHealTarget() {
    EnemyController* owner = enemyController.Get();
    engine::Object* emitterObj = HealWeaponObj.Get();
    if (!owner || owner->IsDead() || NowState != AIState::Idle || !AtAttackRow() || !emitterObj) return;
    engine::Transform* emitter = emitterObj->transform();
    EnemyController* target = HealTarget.Get();
    if (target) {
        const glm::vec3 aim = target->AimPointWorldPosition();
        aimPos = glm::vec3(aim.x, 1, aim.z);
    }
    engine::Object* vectorObj = HealVectorObj.Get();
    if (!vectorObj) return;  // the template gives it; without it the emitter cannot aim
    engine::Transform* wanted = vectorObj->transform();
    wanted->setPosition(emitter->position());
    wanted->setRotation(emitter->rotation());
    // The aim point is taken at the emitter's own height, so the emitter turns sideways without
    // tilting. With no target it swings back to the drone's facing.
    if (target)
        wanted->LookAt(glm::vec3(aimPos.x, emitter->position().y, aimPos.z), glm::vec3(0, 1, 0));
    else
        wanted->setRotation(owner->transform()->rotation());

    const float dt = engine::Time::deltaTime();
    if (emitter->localRotation() != wanted->localRotation()) {
        // Below this angle the emitter snaps to its goal, and only then do the effects appear. A
        // speed of 90 and a frame of 0.02 seconds give a limit of 0.18.
        if (enemyturn::AngleBetween(emitter->localRotation(), wanted->localRotation()) >=
            rotateSpeed * dt * 0.1f) {
            // Both angles are brought into one range first: 350 becomes -10, so a goal of 10 lies
            // 20 degrees away and not 340. speedY carries the turning speed on to the next frame.
            const float from = ProperAngleDegrees(emitter->localEulerAngles().y);
            const float to = ProperAngleDegrees(wanted->localEulerAngles().y);
            const float yaw = enemyturn::SmoothDampAngle(from, to, speedY, 0.2f, rotateSpeed, dt);
            emitter->setLocalEulerAngles(glm::vec3(0, yaw, 0));
        } else {
            emitter->setLocalRotation(wanted->localRotation());
            ShowHealEffects();
        }
    } else {
        ShowHealEffects();
    }

    if (!target) return;
    if (HealStartEffect && HealPoint)
        HealStartEffect->transform()->setPosition(HealPoint->transform()->position());
    if (HealEndEffect) HealEndEffect->transform()->setPosition(target->AimPointWorldPosition());
    // Looked up once and kept, since this runs every frame with a target.
    if (!lineRenderer && HealBeamEffect)
        lineRenderer = HealBeamEffect->GetComponentInChildren<engine::LineRenderer>(true);
    if (engine::LineRenderer* line = lineRenderer.Get(); line && HealStartEffect && HealEndEffect) {
        if (line->positionCount() < 2) line->setPositionCount(2);
        // The beam's ends are read after both effects have been moved, so the line does not trail
        // a frame behind a moving target.
        line->SetPosition(0, HealStartEffect->transform()->position());
        line->SetPosition(1, HealEndEffect->transform()->position());
    }
}

void EnemyAImanager_BattleDrone_Heal::Die() {
    EnemyAImanager_BattleDrone_General::Die();
    // The general death step knows nothing of the heal effects, so they are switched off here.
    CancelHealTarget();
}
