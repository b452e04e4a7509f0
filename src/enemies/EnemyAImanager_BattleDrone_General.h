#pragma once
#include "enemies/EnemyAImanager_Alien_General.h"

class EnemyBomb;

// A battle drone: it fights like an alien, and always plays its death animation.
class EnemyAImanager_BattleDrone_General : public EnemyAImanager_Alien_General {
public:
    void Die() override;

protected:
    // The enemy bomb under the drone, if it carries one.
    EnemyBomb* CarriedBomb() const;
    // The carried bomb goes off at once, as the enemy's.
    void DetonateCarriedBomb();
};
