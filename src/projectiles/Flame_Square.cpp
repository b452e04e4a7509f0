#include "projectiles/Flame_Square.h"

#include "data/Global.h"

void Flame_Square::TryToExplosion(int BuffID, EnemyController* enemy) {
    if (enemy && BuffID / 100 == Global::FlameExplosionBuffGroupID) ++ExplosionRequests;
}
