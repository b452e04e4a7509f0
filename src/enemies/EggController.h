#pragma once
#include <vector>

#include "enemies/EnemyController.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// A brittle enemy body: it takes no damage while the stage changes, and at death it bursts into
// flying pieces and stops catching shots.
class EggController : public EnemyController {
public:
    std::vector<engine::Handle<engine::Object>> newPiecesArray;  // the last part's pieces (scratch)
    std::vector<engine::Handle<engine::Collider>> colliders;     // every collider when activated
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodys;   // bodies that are not shatterable

    // 0 with no text while the stage-change animation runs; otherwise the base rules.
    int GetDamage(double damage, DamageType damageType, int TextFlag) override;
    void Die() override;
    engine::Routine DelayFadeOut(float t) override;
    void FadeOutOver() override;
    // Collects the colliders and the rigid bodies that break off at death.
    virtual void ShatterInit();

protected:
    void OnEnable() override;
};
