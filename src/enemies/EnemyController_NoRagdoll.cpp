/*
 * Changes how the base enemy takes damage and leaves the battle. After its delay, DelayFadeOut
 * hands the body to the EnemyMaterialManager, whose Update counts the fade down and then calls
 * FadeOutOver on the owner, which takes the enemy out of play.
 */
#include "enemies/EnemyController_NoRagdoll.h"

#include <algorithm>

#include "enemies/EnemyMaterialManager.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyController_NoRagdoll, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(PosFix), FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound));

void EnemyController_NoRagdoll::OnEnable() {
    BindMaterialManager();
    GetallEnemyControllers();
}

int EnemyController_NoRagdoll::GetDamage(double damage, DamageType damageType, int TextFlag) {
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return 0;
    return EnemyController::GetDamage(damage, damageType, TextFlag);
}

engine::Routine EnemyController_NoRagdoll::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    EnemyMaterialManager* m = enemyMaterialManager.Get();
    if (!m) co_return;
    m->RefreshMaterialManager();
    // Holds for a body already in ToonLitAlpha, which has 2 - 1 = 1 left; for others ChangeState
    // below sets FadeOutTimeMax again.
    m->FadeOutTime = m->FadeOutTimeMax - 1;
    m->FadeOutSpeed = 2;
    if (m->m_curState != EnemyMaterialManager::Material_State::ToonLitAlpha)
        m->ChangeState(EnemyMaterialManager::Material_State::ToonLitAlpha);
}

void EnemyController_NoRagdoll::FadeOutOver() {
    auto& list = BattleManager::enemys;
    // The list holds plain pointers, so this one has to leave before Destroy.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ReleaseHeroTarget();
    // Shots stuck in the body go back to their pool rather than down with it.
    DropAllProjectiles();
    world()->Destroy(gameObject());
}
