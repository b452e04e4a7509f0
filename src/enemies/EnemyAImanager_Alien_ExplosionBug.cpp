/*
 * Turns the bug's death into a burst: effects and sound at its place, then a buff for the living
 * enemies within radius and the removal of their poison. All this runs before the base death step,
 * and a stage-change fade skips it. The base step and the delayed guide tip follow in either case.
 */
#include "enemies/EnemyAImanager_Alien_ExplosionBug.h"

#include <glm/geometric.hpp>

#include "battle/BattleManager.h"
#include "data/Global.h"
#include "data/ObjectPool.h"
#include "enemies/EnemyController.h"
#include "engine/resource/TypeRegistry.h"
#include "screens/GuideTipsManager.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_ExplosionBug, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime), FIELD(radius), FIELD(BuffID),
                   FIELD(SoundName), FIELD(EffectName1), FIELD(EffectName2));

void EnemyAImanager_Alien_ExplosionBug::Die() {
    EnemyController* owner = enemyController.Get();
    const bool fading = BattleManager::Active && BattleManager::Active->NextStageAnimationFlag;
    if (owner && !fading) {
        const glm::vec3 aim = owner->AimPointWorldPosition();
        for (const std::string* path : {&EffectName1, &EffectName2}) {
            if (path->empty()) continue;
            if (engine::Object* effect = ObjectPool::LoadFromResources(*path, true)) {
                effect->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
                effect->transform()->setLocalScale(glm::vec3(1.0f));
                // Only x and z come from the aim point; the effect itself lies at height 0.
                effect->transform()->setPosition(glm::vec3(aim.x, 0, aim.z));
            }
        }
        if (!SoundName.empty()) Global::PlaySFX(SoundName, true, false, 1);
        const glm::vec3 at = owner->transform()->position();
        // A buff may kill or add enemies: walk a copy and skip what is gone.
        const std::vector<engine::Handle<EnemyController>> targets(BattleManager::enemys.begin(),
                                                                   BattleManager::enemys.end());
        for (const auto& h : targets) {
            EnemyController* e = h.Get();
            // The handle and death tests are repeated for each target, because a buff given
            // earlier in this loop may have removed or killed it.
            if (!e || e == owner || e->IsDead()) continue;
            // An enemy exactly at radius is still reached; height counts in the distance too.
            if (glm::distance(e->transform()->position(), at) > radius) continue;
            e->AddBuff(BuffID);
            e->RemoveBuff(Global::PoisonBuffID / 100);
        }
    }
    EnemyAImanager::Die();
    StartCoroutine(DelayHealBugTips());
}

engine::Routine EnemyAImanager_Alien_ExplosionBug::DelayHealBugTips() {
    co_await engine::WaitForSeconds{0.5f};
    GuideTipsManager::TryToShowHealBugTips();
}
