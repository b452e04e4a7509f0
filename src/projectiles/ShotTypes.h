#pragma once
#include "weapons/WeaponController.h"

// Who fired a shot; the damage formula picks its bonus rows by it.
using OwnerType = WeaponController::OwnerType;

// What a hit does to its target; passed to every hit and to the target's damage check.
using DamageType = WeaponController::DamageType;

// A target's armour class as the armour factor reads it (the values of the enemies' own).
enum class EnemyDamageType { NoAmmor = 0, HeavyAmmor = 1, Obstacle = 2 };
