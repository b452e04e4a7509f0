#pragma once
#include "projectiles/Explosive.h"

// The freezing turret's shell: the enemies it leaves alive get its frost buffs.
class Explosive_FrosenTurret : public Explosive {
public:
    int FrostBuffID = 100601;
    int FrostBuffID2 = 0;  // written by the turret: 100701 on its bonus shell

    int HitEndDosomething(int result, DamageTarget* enemyController) override;
};
