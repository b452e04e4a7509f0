/*
 * Moves a yaw angle one step per AimingOffset call, easing it toward a target read from a curve
 * and then shrinking it at random. The target follows the start curve until fireStartCount reaches
 * its maximum, then a loop curve whose choice and side are redrawn at each wrap. Nothing here
 * advances fireStartCount, it is only read.
 */
#include "weapons/WeaponOffsetController.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void WeaponOffsetController::Init(float P) {
    // The saved template value comes back on every bind, so reductions never compound.
    if (_aimingOffsetYMax < 0)
        _aimingOffsetYMax = aimingOffsetYMax;
    else
        aimingOffsetYMax = _aimingOffsetYMax;
    // With P at 80 and a saved maximum of 5, the drift limit becomes 1 degree; at 100 it is 0.
    aimingOffsetYMax = (100 - P) * _aimingOffsetYMax / 100;
    AimingOffset();
}

void WeaponOffsetController::AimingOffset() {
    if (fireStartCount == 0) {
        aimingOffsetYCurrent = aimingOffsetYDefault;
        RandomCurve();
        RandomMinus();
    }
    float target = 0;
    if (fireStartCount < fireStartCountMax) {
        target = curveStart.Evaluate(float(fireStartCount) / float(fireStartCountMax)) * aimingOffsetYMax;
    } else {
        // No loop curve is chosen until a call sees fireStartCount at 0, so the target stays 0
        // until then.
        const float share =
            _curveLoop ? _curveLoop->Evaluate(float(fireLoopCount) / float(fireLoopCountMax)) : 0;
        target = share * aimingOffsetYMax * float(randomMinus);
        fireLoopCount += 1;
        if (fireLoopCount >= fireLoopCountMax) {
            fireLoopCount = 0;
            RandomCurve();
            RandomMinus();
        }
    }
    aimingOffsetYLast = aimingOffsetYCurrent;
    const float t = std::clamp(aimingOffsetChangeSpeed, 0.f, 1.f);
    const float b = aimingOffsetYCurrent + (target - aimingOffsetYCurrent) * t;
    const float r = engine::Random::Range(0.6f, 1.f);
    // The shrunk angle is stored and feeds the next step: from 0 toward 4 at speed 0.5, b is 2 and
    // the result 1.2 to 2.
    aimingOffsetYCurrent = b * r;
    aimingOffsetCurrent = engine::Transform::QuatFromEuler({0, -(b * r), 0});
}

void WeaponOffsetController::RandomCurve() {
    // lastRand starts at 0, so the first draw never picks curveLoop0.
    int k = lastRand;
    while (k == lastRand) k = engine::Random::Range(0, 3);
    lastRand = k;
    _curveLoop = k == 0 ? &curveLoop0 : k == 1 ? &curveLoop1 : &curveLoop2;
}

void WeaponOffsetController::RandomMinus() {
    randomMinus = engine::Random::Range(0, 2) == 0 ? 1 : -1;
}

REGISTER_COMPONENT(WeaponOffsetController, FIELD(aimingOffsetYMax), FIELD(curveStart), FIELD(curveLoop0),
                   FIELD(curveLoop1), FIELD(curveLoop2), FIELD(aimingOffsetYDefault),
                   FIELD(aimingOffsetChangeSpeed), FIELD(fireStartCountMax), FIELD(fireLoopCountMax));
