/*
 * Registers the bomber's mover with the inherited fields CanSwim and SwimYfix.
 */
#include "enemies/EnemyMoveManager_Bomb.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(EnemyMoveManager_Bomb, FIELD(CanSwim), FIELD(SwimYfix));
