/*
 * Registers the attack-range mover with two inherited fields, CanSwim and SwimYfix.
 */
#include "enemies/EnemyMoveManager_AttackRange.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyMoveManager_AttackRange, FIELD(CanSwim), FIELD(SwimYfix));
