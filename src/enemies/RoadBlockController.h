#pragma once
#include "enemies/EnemyController.h"

// One breakable piece of the barricade. Every hit is charged to the shared pool of the road-block
// group; when the pool is empty the piece shatters and reports the end of the pool.
class RoadBlockController : public EnemyController {
public:
    bool IsDead() const override;
    // -1 once the pool is empty, else 1 (also for the hit that breaks it).
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override {}

    // FirstFlag: this piece's hit emptied the pool, so the group hears of it.
    void RoadBlockDie(bool FirstFlag);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override {}
};
