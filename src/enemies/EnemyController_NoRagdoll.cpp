#include "enemies/EnemyController_NoRagdoll.h"

#include <algorithm>

#include "enemies/EnemyMaterialManager.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "hero/HeroController.h"
#include "weapons/WeaponController.h"

REGISTER_COMPONENT(EnemyController_NoRagdoll, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(PosFix), FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound));

void EnemyController_NoRagdoll::OnEnable() {
    if (!enemyMaterialManager)
        enemyMaterialManager = gameObject()->AddComponent<EnemyMaterialManager>();
    else
        enemyMaterialManager->ClearManager();
    enemyMaterialManager->Init(this);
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
    m->FadeOutTime = m->FadeOutTimeMax - 1;
    m->FadeOutSpeed = 2;
    if (m->m_curState != EnemyMaterialManager::Material_State::ToonLitAlpha)
        m->ChangeState(EnemyMaterialManager::Material_State::ToonLitAlpha);
}

void EnemyController_NoRagdoll::FadeOutOver() {
    auto& list = BattleManager::enemys;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (HeroController* hero = HeroController::Active; hero && hero->EnemyTarget == this) {
        if (hero->weaponController) hero->weaponController->SetEnemyTarget(nullptr);
        hero->EnemyTarget.Reset();
    }
    // Shots stuck in the body go back to their pool rather than down with it.
    DropAllProjectiles();
    world()->Destroy(gameObject());
}
