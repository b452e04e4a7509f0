#pragma once

// The kinds a shot carries from its weapon to the target. The weapons and the enemies name them
// through aliases; the values are the tables' numbers.

// Who fired a shot; the damage formula picks its bonus rows by it.
enum class OwnerType { Hero = 0, AutoWeapon = 1, Enemy = 2, None = 3 };

// What a hit does to its target; passed to every hit and to the target's damage check.
enum class DamageType { Strike = 0, Explosion = 1, Enegy = 2, Poison = 3, Heal = 4 };

// A target's armour class, as the armour factor and the impact sounds read it.
enum class EnemyDamageType { NoAmmor = 0, HeavyAmmor = 1, Obstacle = 2 };
