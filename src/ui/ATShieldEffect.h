#pragma once
#include "engine/core/Behaviour.h"

// The force field's shield around an enemy: when the enemy dies its particles stop coming, and
// those already out live their time.
class ATShieldEffect : public engine::Behaviour {
public:
    void Hide();
};
