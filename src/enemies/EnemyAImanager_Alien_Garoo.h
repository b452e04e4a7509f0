#pragma once
#include <glm/vec2.hpp>
#include "enemies/EnemyAImanager_Alien_General.h"

// A jumping alien: the jump animation starts once per cell, when the next step crosses a cell to
// jump or swim over.
class EnemyAImanager_Alien_Garoo : public EnemyAImanager_Alien_General {
public:
    glm::ivec2 LastPos{-99, -99};  // the cell last looked at; none yet

    void AIUpdate() override;
};
