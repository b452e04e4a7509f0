/*
 * Angle arithmetic in degrees that keeps no state of its own; the caller holds the velocity
 * between frames.
 */
#include "enemies/EnemyTurn.h"

#include <algorithm>
#include <cmath>

namespace enemyturn {

float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, so both ends need folding: 350 to 10 gives -340, then
    // 20; 10 to 350 gives 340, then -20.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float dt) {
    target = current + DeltaAngle(current, target);
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // A step that lands beyond the target is cut back to it, and the motion stops there.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence abs; rounding can push the dot above 1, where acos
    // gives NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2 * std::acos(d));
}

}  // namespace enemyturn
