#pragma once
#include <glm/gtc/quaternion.hpp>

// The turning arithmetic the enemies that aim (the tank's turret, the healer's beam) share, so
// they turn alike.
namespace enemyturn {

// The shortest signed turn from `current` to `target`, in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

// A critically damped approach of the angle `target` from `current` the short way, within
// `smoothTime` seconds and at most `maxSpeed` degrees a second, never past the target;
// `velocity` carries the motion from frame to frame.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float dt);

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace enemyturn
