#pragma once
#include "enemies/EnemyController.h"

// The tank enemy: its loot appears one unit above its aim point.
class MBTController : public EnemyController {};
