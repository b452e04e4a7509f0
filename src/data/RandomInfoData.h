#pragma once
#include <vector>

#include "data/RandomInfoElement.h"

// A recipe that assembles a wave script from stages of other scripts.
struct RandomInfoData {
    static constexpr int ElementCount = 10;

    int m_ID = 0;
    int m_RandomNum = 0;
    std::vector<RandomInfoElement> randomInfoElements;
};
