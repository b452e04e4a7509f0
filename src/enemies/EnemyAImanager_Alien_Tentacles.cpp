/*
 * Replaces the ordinary behaviour step with two timers that run only while idle: one sends buff
 * waves from the attack row, the other asks once a second whether to move.
 */
#include "enemies/EnemyAImanager_Alien_Tentacles.h"

#include "battle/BattleManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_Tentacles, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(AddBuffTimeMax), FIELD(BuffID));

void EnemyAImanager_Alien_Tentacles::AIUpdate() {
    if (NowState != AIState::Idle) return;
    const float dt = engine::Time::deltaTime();
    EnemyController* owner = enemyController.Get();
    const EnemyMoveManager* mover = owner ? owner->enemyMoveManager.Get() : nullptr;
    if (mover && mover->isArrivedAttackPos()) {
        addBuffTime += dt;
        if (addBuffTime > AddBuffTimeMax) {
            // Subtracting keeps the overshoot, so the waves hold their average pace: at 0.52
            // seconds with a limit of 0.5, the next wave starts from 0.02. A frame gives one wave
            // at most.
            addBuffTime -= AddBuffTimeMax;
            if (BuffID > 0) {
                // A buff may add or remove enemies (a kill by a tick): walk a copy.
                const std::vector<engine::Handle<EnemyController>> targets(BattleManager::enemys.begin(),
                                                                           BattleManager::enemys.end());
                for (const auto& h : targets) {
                    EnemyController* e = h.Get();
                    // The handle is empty for an enemy removed during this wave, and one killed by
                    // it is skipped as dead.
                    if (e && e != owner && !e->IsDead()) e->AddBuff(BuffID);
                }
            }
        }
    }
    CheckMoveTime -= dt;
    if (CheckMoveTime <= 0) {
        CheckMoveTime = 1;
        if (owner && owner->enemyAImanager) owner->enemyAImanager->CheckMove();
    }
}
