#pragma once
#include "engine/core/Behaviour.h"

// Marks the air strike's target marker on the battlefield; the battle moves, shows and hides it.
class BombArea : public engine::Behaviour {};
