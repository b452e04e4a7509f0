/*
 * Handles damage, death and removal of a flying drone. Die replaces the base death instead of
 * calling it: it tells the behaviour and the mover, takes the drone out of the battle, gives loot
 * and shows the explosion. The object itself lives on until the mover has flown it away and calls
 * FadeOutOver, which destroys it. Loot and damage both depend on the battle's stage-change flag.
 */
#include "enemies/DroneController.h"

#include <algorithm>

#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyAImanager.h"
#include "enemies/EnemyMaterialManager.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/Achievment.h"

REGISTER_COMPONENT(DroneController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType), FIELD(PosFix),
                   FIELD(PiercingRateReduce), FIELD(HitRoadBlockSound), FIELD(DieSound), FIELD(DroneObj));

void DroneController::OnEnable() {
    BindMaterialManager();
    GetallEnemyControllers();
}

int DroneController::GetDamage(double damage, DamageType damageType, int TextFlag) {
    if (BattleManager::Active && BattleManager::Active->NextStageAnimationFlag) return 0;
    return EnemyController::GetDamage(damage, damageType, TextFlag);
}

void DroneController::Die() {
    if (enemyAImanager) enemyAImanager->Die();
    if (enemyMoveManager) enemyMoveManager->Die();
    if (BattleManager::Active)
        BattleManager::Active->EnemyDie(this);
    else
        BattleManager::enemys.erase(
            std::remove(BattleManager::enemys.begin(), BattleManager::enemys.end(), this),
            BattleManager::enemys.end());
    // Comes after the drone is reported dead or erased, because the choice tests whether the enemy
    // list is empty.
    ChooseDroneLoot();
    Achievment::UpdateAchievment(Achievment::Type::DestroyDrone, -1, -1, -1, 1);
    if (engine::Object* fx = ObjectPool::LoadFromResources(ExplosionPath, true))
        fx->transform()->setPosition(DroneObj ? DroneObj->transform()->position() : transform()->position());
    if (AimPoint) {
        engine::Transform* body = AimPoint->transform()->parent();
        // The mover lives under the drone's own object and still has to fly it away.
        if (body && body->gameObject() != gameObject()) body->gameObject()->SetActive(false);
    }
    Global::PlaySFX(DieSound, true, false, Global::SetVolumeByDistance(transform()->position().z) * 0.8f);
}

// The base loot choice, except that the last stage of a defence map gives no boss loot while the
// stage-change animation runs.
void DroneController::ChooseDroneLoot() {
    const bool staged = BattleManager::NowState == BattleManager::State::Boss;
    const bool lastStage = !BattleManager::Active || BattleManager::Active->IsLastStageOfBossFight();
    const bool fading = BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
    // Each condition must hold for the plain enemy loot. Without an active battle lastStage is
    // true but fading is false, so the choice falls through to ChooseLoot.
    if (staged && lastStage && fading && BattleManager::CreatEnemyFinishFlag &&
        BattleManager::enemys.empty() &&
        BattleManager::NowBossStateType == BattleManager::BossStateType::Defence) {
        ShowLootObj_Enemy();
        return;
    }
    ChooseLoot();
}

engine::Routine DroneController::DelayFadeOut(float t) {
    co_await engine::WaitForSeconds{t};
    if (EnemyMaterialManager* m = enemyMaterialManager.Get()) {
        // Refreshed first so that the fade works on the renderers present now, not on those bound
        // at activation.
        m->RefreshMaterialManager();
        m->DieFadeOut(2, 1);
    }
}

void DroneController::FadeOutOver() {
    auto& list = BattleManager::enemys;
    // A drone that leaves alive has not been through Die and is still listed here; for a dead one
    // that is already gone the erase does nothing.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ReleaseHeroTarget();
    DropAllProjectiles();
    world()->Destroy(gameObject());
}
