/*
 * Turns the obstacle's death into an explosion: it counts the achievement, loads the carried bomb
 * with attack and radius, starts its fuze, then takes the obstacle off the field. The object
 * itself is not destroyed here, since the bomb sits on it or below it.
 */
#include "enemies/ExplosionObstacleController.h"

#include "battle/ObstacleInfo.h"
#include "data/DataTables.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "data/MapData.h"
#include "engine/physics/Collider.h"
#include "engine/resource/TypeRegistry.h"
#include "profile/Achievment.h"
#include "projectiles/EnemyBomb.h"

REGISTER_COMPONENT(ExplosionObstacleController, FIELD(AimPoint), FIELD(HpBarPoint), FIELD(enemyDamageType),
                   FIELD(ObstacleHpPercent), FIELD(ObstacleLootID), FIELD(IsInvincible), FIELD(BorderRoot),
                   FIELD(BorderVector2), FIELD(radiusOfBlast));

void ExplosionObstacleController::Die() {
    Achievment::UpdateAchievment(Achievment::Type::DestroyObstacle, -1, -1, -1, 1);
    if (EnemyBomb* bomb = gameObject()->GetComponentInChildren<EnemyBomb>(true)) {
        const bool staged = BattleManager::NowState == BattleManager::State::Boss;
        const MapData* map = BattleManager::MapID_Now;
        const IdleMapData* idle = BattleManager::idleMapDataNow;
        // The Boss state takes the level from the stage map, other states from the idle map.
        // Without a map the level is 0, and without a row for the level the attack is 0.
        const int level = staged ? (map ? map->m_EnemyLevel : 0) : (idle ? idle->m_EnemyLevel : 0);
        const HeroLevelData* row = DataTables::GetHeroLevelData(level);
        bomb->SelfAttck = row ? row->m_EnemyAttack : 0;
        bomb->radiusOfBlast = radiusOfBlast;
        // Started last, so attack and radius are in place however soon the bomb goes off.
        bomb->FuzeActive();
    }
    if (auto* info = gameObject()->GetComponent<ObstacleInfo>()) info->RemoveObstacle();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        c->setEnabled(false);
    HideBorder();
}
