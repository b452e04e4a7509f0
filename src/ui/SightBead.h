#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "hero/EnemyRef.h"

// The hero weapon's aim marker: a pooled interface piece over the enemy the weapon aims at, or
// over a point ahead of the hero for weapons that fire straight ahead. The screen layer spawns it
// (UIManager::ShowSightBead); the weapon animates it on each shot.
class SightBead : public engine::Behaviour {
public:
    EnemyRef enemy;
    bool HideWhenEnemyDie = false;  // also hide when the enemy is gone or dead, or another marker took over
    bool HideFlag = false;          // the hide animation runs
    glm::vec3 FrontAddVector3{0.6f, 0, 7};
    glm::vec3 FrontAddVector3_HandGun{0.2f, 0, 7};

    bool isHiding() const { return HideFlag; }

    // Binds a marker fresh from the pool; one for a weapon that aims by itself and has no target
    // goes straight back.
    virtual void Init(EnemyController* enemyController);
    void SetPos();
    void Hide();
    // The end of the hide animation: back to the pool.
    void HideFinish();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool IsCurrent() const;  // the hero weapon's marker is this one
};
