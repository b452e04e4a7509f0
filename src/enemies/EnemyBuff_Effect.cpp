/*
 * Shows a buff as a pooled object placed on its enemy. Init stores the buff with its serial, sets
 * place and size and may attach the object to the enemy; Update then checks that the buff is still
 * held, follows the enemy if not attached, and calls the UpdateDoSth hook. Once the buff or enemy
 * is gone, RemoveEffect runs a single time, guarded by HideFlag. The shield version delays the
 * return to the pool for its hide animation.
 */
#include "enemies/EnemyBuff_Effect.h"

#include <cmath>

#include "data/EnemyData.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyBuff.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyBuff_Effect, FIELD(SetParentFlag), FIELD(SetRotationWhenUpdate), FIELD(EffectRoot));
REGISTER_COMPONENT(EnemyBuff_ShieldEffect, FIELD(SetParentFlag), FIELD(SetRotationWhenUpdate),
                   FIELD(EffectRoot), FIELD(RootCenter), FIELD(RollSpeed));

void EnemyBuff_Effect::Init(EnemyController* e, EnemyBuff* b) {
    if (!e || !b) {
        ObjectPool::PutIntoPool(gameObject());
        return;
    }
    buff = b;
    buffSerial = b->Serial;
    enemyController = e;
    transform()->setPosition(e->transform()->position());
    // Objects set up on activation have no row: they take the effect at its own size.
    const float scale = e->EnemyTableData ? e->EnemyTableData->m_EffectScale : 1.0f;
    transform()->setLocalScale(glm::vec3(scale));
    if (EffectRoot == RootType::ZeroPos) {
        if (SetParentFlag) gameObject()->SetParent(e->gameObject(), true);
    } else if (e->AimPoint) {
        transform()->setPosition(e->AimPoint->transform()->position());
        if (SetParentFlag) gameObject()->SetParent(e->AimPoint.Get(), true);
    }
    // Taken after attaching, so Update can hold this world rotation while the parent turns.
    RootQuaternion = transform()->rotation();
    HideFlag = false;
    InitDoSth();
}

void EnemyBuff_Effect::Update() {
    EnemyController* e = enemyController.Get();
    // The pointer is handed over for comparison along with the serial, which tells this entry from
    // a later one at the same address.
    if (!HideFlag && (!e || e->IsDead() || !buff || !e->HoldsBuff(buff, buffSerial))) {
        RemoveEffect();
        HideFlag = true;
        buff = nullptr;
    }
    // Keeps following after the removal has begun, so a shield still playing its hide animation
    // stays with the enemy.
    if (!SetParentFlag && e) {
        if (EffectRoot == RootType::ZeroPos)
            transform()->setPosition(e->transform()->position());
        else if (e->AimPoint)
            transform()->setPosition(e->AimPoint->transform()->position());
    }
    if (SetRotationWhenUpdate) transform()->setRotation(RootQuaternion);
    UpdateDoSth();
}

void EnemyBuff_Effect::RemoveEffect() {
    ObjectPool::PutIntoPool(gameObject());
}

void EnemyBuff_ShieldEffect::UpdateDoSth() {
    if (!RootCenter || RollSpeed <= 0) return;
    // Dropping whole turns in double precision keeps the angle fine-grained in long sessions: 5 s
    // at 2 s per turn is 2.5 turns, hence 180 degrees.
    const double turns = engine::Time::timeAsDouble() / RollSpeed;
    const float yaw = float(360.0 * (turns - std::floor(turns)));
    RootCenter->transform()->setLocalEulerAngles(glm::vec3(0, yaw, 0));
}

void EnemyBuff_ShieldEffect::RemoveEffect() {
    if (RootCenter)
        if (auto* animator = RootCenter->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
    StartCoroutine(DelayDestroy());
}

engine::Routine EnemyBuff_ShieldEffect::DelayDestroy() {
    co_await engine::WaitForSeconds{0.6f};
    ObjectPool::PutIntoPool(gameObject());
}
