#pragma once

class EnemyAImanager;
class EnemyController;

// The force field the three shielded battle-drone kinds share: each hit takes one hit point, and
// the hit points are the row's count of hits.
struct BattleDroneForceField {
    // The row's m_Value1 truncated, at least one: below one the drone would be dead from its spawn
    // without ever dying, and would hold the stage.
    static void Raise(EnemyAImanager& ai, EnemyController& owner);
    static double CheckDamage() { return 1; }
};
