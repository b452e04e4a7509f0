/*
 * Registers the non-aiming turret body with the same fields as its base.
 */
#include "battle/TurretIdleBase.h"

#include "engine/anim/Animator.h"

REGISTER_COMPONENT(TurretIdleBase, FIELD(TurretAnimator), FIELD(WeaponObj), FIELD(TargetDirObj),
                   FIELD(AttckFlagObj), FIELD(CheckTimerMax), FIELD(HeroRoteSpeed));
