/*
 * Counts the cells the snake enters and spawns an enemy group in the current cell each time the
 * count runs out. The enemy's table row gives the group, the interval and the first row that
 * counts.
 */
#include "enemies/EnemyAImanager_Alien_SnakeBig.h"

#include "battle/BattleManager.h"
#include "data/EnemyData.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyMoveManager.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyAImanager_Alien_SnakeBig, FIELD(MoveType), FIELD(AttackTypeList),
                   FIELD(AttackDamagePercentList), FIELD(delayedTime));

void EnemyAImanager_Alien_SnakeBig::Init(EnemyController* EController, float TableAttackTime) {
    EnemyAImanager_Alien_General::Init(EController, TableAttackTime);
    const EnemyData* row = EController->EnemyTableData;
    PosCount = row ? int(row->m_Value2) : 0;
}

void EnemyAImanager_Alien_SnakeBig::ArriveNewPos() {
    EnemyController* owner = enemyController.Get();
    BattleManager* battle = BattleManager::Active;
    if (!owner || owner->IsDead() || !battle || battle->NextStageAnimationFlag) return;
    const EnemyData* row = owner->EnemyTableData;
    const EnemyMoveManager* mover = owner->enemyMoveManager.Get();
    if (!row || !mover || !mover->NowPos) return;
    // Cells below the given row leave the counter untouched.
    if (float(mover->NowPos->y) < row->m_Value3) return;
    // With m_Value2 at 3 the counter goes 2, 1, 0, so the third counted cell spawns, then the
    // sixth. A value of 1 or less spawns on every counted cell.
    if (--PosCount > 0) return;
    PosCount = int(row->m_Value2);
    if (animator) animator->SetTrigger("CastSpell");
    battle->CreatEnemyByGate(int(row->m_Value1), glm::vec2(mover->NowPos->x, mover->NowPos->y), 100, 100);
}
