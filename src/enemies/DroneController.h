#pragma once
#include "enemies/EnemyController.h"

// A flying drone body. It cannot be hurt while the stage changes; at death it blows up, its
// visible body goes, it keeps its buffs, and its mover flies the invisible drone off the far end
// of the battlefield, where it is removed.
class DroneController : public EnemyController {
public:
    // The body object: the death explosion appears here, and the idle drone's animator is on it.
    engine::Handle<engine::Object> DroneObj;

    static constexpr const char* ExplosionPath = "EnemyPrefab/Effect/ExplosionRoundFire";

    // 0 with no text and no flash while the stage-change animation runs; otherwise the base rules.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    void Die() override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;

protected:
    void OnEnable() override;

private:
    void ChooseDroneLoot();
};
