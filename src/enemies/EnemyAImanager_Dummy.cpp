/*
 * Plays a two-step pop-up on the enemy's scale and then leaves it alone. Init remembers the full
 * size and shrinks the enemy to nothing, and AIUpdate grows it to ScaleTarget in step 1 and back
 * to ScaleBase in step 2.
 */
#include "enemies/EnemyAImanager_Dummy.h"

#include <algorithm>

#include "data/Global.h"
#include "enemies/EnemyController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Dummy, FIELD(MoveType), FIELD(StepTime1), FIELD(StepTime2));

void EnemyAImanager_Dummy::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager::Init(EController, TableAttackTime);
    // The size has to be read before the scale is zeroed below, or both targets would be zero.
    ScaleBase = EController->transform()->localScale();
    ScaleTarget = ScaleBase * 1.1f;
    EController->transform()->setLocalScale(glm::vec3(0.0f));
    Global::PlaySFX("DummyBorn", false, false, 1);
}

void EnemyAImanager_Dummy::AIUpdate() {
    EnemyController* owner = enemyController.Get();
    if (!owner || Step > 2) return;
    const float dt = engine::Time::deltaTime();
    const float stepTime = Step == 1 ? StepTime1 : StepTime2;
    // Capping the time makes k end at exactly 1: with StepTime1 at 0.3, 0.15 seconds give k = 0.5
    // and 55 % of full size. A step time of 0 finishes at once.
    NowStepTime = std::min(NowStepTime + dt, stepTime);
    const float k = stepTime > 0 ? NowStepTime / stepTime : 1.0f;
    const glm::vec3 from = Step == 1 ? glm::vec3(0.0f) : ScaleTarget;
    const glm::vec3 to = Step == 1 ? ScaleTarget : ScaleBase;
    owner->transform()->setLocalScale(from + (to - from) * k);
    if (NowStepTime >= stepTime) {
        ++Step;
        NowStepTime = 0;
    }
}

void EnemyAImanager_Dummy::Die() {
    EnemyAImanager::Die();
}
