/*
 * Registers the bomber's mover and the four fields it exposes.
 */
#include "enemies/HumanBombMoveManager.h"

#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(HumanBombMoveManager, FIELD(CanSwim), FIELD(SwimYfix), FIELD(PoseChangeSpeedRatio),
                   FIELD(SpeedWalkToRun));
