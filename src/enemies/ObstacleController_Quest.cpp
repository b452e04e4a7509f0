/*
 * Releases an enemy group when the obstacle is destroyed. Die opens the portal and queues the
 * group first, then runs the base destruction with its debris, loot and fade, and last turns off
 * the light and hides the icon.
 */
#include "enemies/ObstacleController_Quest.h"

#include "battle/BattleManager.h"
#include "battle/ObstacleInfo.h"
#include "battle/Portal.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ObstacleController_Quest, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(ObstacleHpPercent), FIELD(ObstacleLootID), FIELD(IsInvincible), FIELD(BorderRoot),
                   FIELD(BorderVector2), FIELD(IconAnimation), FIELD(LightEffect), FIELD(EnemyGroupID),
                   FIELD(GateID));

void ObstacleController_Quest::ObstacleInit() {
    ObstacleController::ObstacleInit();
    if (engine::Animator* a = IconAnimation.Get()) a->SetTrigger("Show");
}

void ObstacleController_Quest::Die() {
    BattleManager* bm = BattleManager::Active;
    if (bm && BattleManager::NowState != BattleManager::State::Idle) {
        const ObstacleInfo* info = gameObject()->GetComponent<ObstacleInfo>();
        // Without an ObstacleInfo the portal and the group fall back to cell (0, 0).
        const glm::vec2 root =
            info ? glm::vec2(float(info->RootVector2[0]), float(info->RootVector2[1])) : glm::vec2(0.0f);
        // The group is queued only if the portal could be made, and both use the same cell, so the
        // enemies appear where the portal stands.
        if (Portal* p = Portal::Make(GateID, root)) {
            p->Init(1.5f, root.x, root.y);
            bm->AddEnemyBornInfo(EnemyGroupID, root, 100, 100, 100, 1, 0, 0);
        }
    }
    ObstacleController::Die();
    if (engine::Object* light = LightEffect.Get()) engine::ParticleEmitter::SetEmission(*light, false);
    if (engine::Animator* a = IconAnimation.Get()) a->SetTrigger("Hide");
}
