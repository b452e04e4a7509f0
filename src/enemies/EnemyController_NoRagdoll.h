#pragma once
#include "enemies/EnemyController.h"

// An enemy without a ragdoll body: no hurt while the stage changes, and at death a short fade at
// double speed instead of a fall.
class EnemyController_NoRagdoll : public EnemyController {
public:
    // 0 with no text and no flash while the stage-change animation runs; otherwise the base rules.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    // With the default times a lit body stays 0.5 s and fades in 0.5 s.
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;

protected:
    void OnEnable() override;
};
