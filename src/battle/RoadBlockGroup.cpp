#include "battle/RoadBlockGroup.h"

#include <algorithm>

void RoadBlockGroup::ChangeRoadBlockHp(double k) {
    if (RoadBlockHp <= 0) return;
    RoadBlockHp = std::clamp(RoadBlockHp + k, 0.0, RoadBlockHpMax);
}
