#pragma once
#include "projectiles/Explosive.h"

// The thrown brick: a plain puff where it lands, a damage bonus on the thrower's bonus brick, and a
// hit near an enemy's head that makes the hit critical.
class Brick : public Explosive {
public:
    float BrickDamageAdd = 0;  // percent, written by the thrower
    bool isHitHead = false;    // rewritten only by ragdoll hits

    float FixCrit() override;
    double DamageDeal() override;
    void ResetProjectile() override;
    void CreatExplosiveEffect() override;
    void HitHeadCheck(engine::Object* Obj) override;
};
