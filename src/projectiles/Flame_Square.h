#pragma once

class EnemyController;

// The flame area of the flame weapons as a dying enemy's buffs reach it. No flame explodes: each
// burst request is recorded.
class Flame_Square {
public:
    inline static int ExplosionRequests = 0;
    static void ResetStatics() { ExplosionRequests = 0; }

    // A buff of the flame-explosion group bursts into a flame explosion at the enemy.
    static void TryToExplosion(int BuffID, EnemyController* enemy);
};
