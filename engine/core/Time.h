#pragma once
#include <cstdint>

namespace engine {

class Clock;
class World;

// Frame time of the running world. Scaled values stop at timeScale 0; unscaled ones keep going.
// Inside FixedUpdate, deltaTime and time answer with the fixed step, as game code expects.
class Time {
public:
    static float deltaTime() { return float(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    static float unscaledDeltaTime() { return float(unscaledDeltaTime_); }
    static float time() { return float(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float unscaledTime() { return float(unscaledTime_); }
    static float fixedTime() { return float(fixedTime_); }
    static float fixedDeltaTime() { return float(fixedDeltaTime_); }
    static void setFixedDeltaTime(float seconds);
    static float timeScale() { return float(timeScale_); }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float maximumDeltaTime() { return float(maximumDeltaTime_); }
    static void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    static int64_t frameCount() { return frameCount_; }
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static bool inFixedTimeStep() { return inFixedStep_; }

private:
    friend class World;
    static void Reset(const Clock* clock);
    static void BeginFrame();  // advances every value by the clock's delta

    static const Clock* clock_;
    static double startSeconds_;
    static double lastSeconds_;
    static double deltaTime_;
    static double unscaledDeltaTime_;
    static double time_;
    static double unscaledTime_;
    static double fixedTime_;
    static double fixedDeltaTime_;
    static double timeScale_;
    static double maximumDeltaTime_;
    static int64_t frameCount_;
    static bool inFixedStep_;
};

}  // namespace engine
