/*
 * Gives an enemy its float ring once, at the aim point when it has one, after the base movement
 * set-up has run.
 */
#include "enemies/ZombieSwimMoveManager.h"

#include "enemies/EnemyController.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ZombieSwimMoveManager, FIELD(CanSwim), FIELD(SwimYfix), FIELD(FloatRingPath));

void ZombieSwimMoveManager::Init(EnemyController* e) {
    EnemyMoveManager::Init(e);
    if (!FloatRingObj)
        FloatRingObj = engine::Instantiate(FloatRingPath, e->AimPoint ? e->AimPoint.Get() : e->gameObject());
    CanSwim = true;
}
