/*
 * Counts a timer down and then replaces the egg with an enemy group in its cell. The step does not
 * call the base one, so no attack or move check runs.
 */
#include "enemies/EnemyAImanager_Alien_Snake_Egg.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "data/EnemyData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_Snake_Egg, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_Alien_Snake_Egg::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_Alien_General::Init(EController, TableAttackTime);
    const EnemyData* row = EController->EnemyTableData;
    // Without a table row the time is 0: the egg dies at its first step and spawns nothing.
    HatchTime = row ? row->m_Value2 : 0;
}

void EnemyAImanager_Alien_Snake_Egg::AIUpdate() {
    EnemyController* owner = enemyController.Get();
    BattleManager* battle = BattleManager::Active;
    if (!owner || owner->IsDead() || (battle && battle->NextStageAnimationFlag)) return;
    if (HatchTime > 0) {
        HatchTime -= engine::Time::deltaTime();
        // The frame that uses up the time falls through and hatches at once.
        if (HatchTime > 0) return;
    }
    if (animator) animator->setEnabled(false);
    const EnemyData* row = owner->EnemyTableData;
    const EnemyMoveManager* mover = owner->enemyMoveManager.Get();
    glm::vec2 cell;
    if (mover && mover->NowPos) {
        cell = glm::vec2(mover->NowPos->x, mover->NowPos->y);
    } else {  // an egg without a mover: the cell under it
        const glm::vec3 p = owner->transform()->position();
        // Cells are 2 units apart, with column 0 at x = -4 and row 0 at z = 5. A position of x =
        // 2.3, z = 8.8 gives 3.15 and 1.9, so cell (3, 2).
        cell = glm::vec2(std::round((p.x + 4) / 2), std::round((p.z - 5) / 2));
    }
    if (battle && row) battle->CreatEnemyByGate(int(row->m_Value1), cell, 100, 100);
    owner->MakeEnemyDie();
}
