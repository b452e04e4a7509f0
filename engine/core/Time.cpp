/*
 * Holds the frame clock as static values shared by the whole engine. Reset ties them to a clock
 * and zeroes the counters; each BeginFrame then advances them by the time since the previous
 * reading.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

const Clock* Time::clock_ = nullptr;
double Time::startSeconds_ = 0;
double Time::lastSeconds_ = 0;
double Time::deltaTime_ = 0;
double Time::unscaledDeltaTime_ = 0;
double Time::time_ = 0;
double Time::unscaledTime_ = 0;
double Time::fixedTime_ = 0;
double Time::fixedDeltaTime_ = 0.02;
double Time::timeScale_ = 1;
double Time::maximumDeltaTime_ = 1.0 / 3.0;
int64_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

void Time::setFixedDeltaTime(float seconds) {
    fixedDeltaTime_ = std::max(0.0001f, seconds);
}

float Time::realtimeSinceStartup() {
    return float(realtimeSinceStartupAsDouble());
}

double Time::realtimeSinceStartupAsDouble() {
    return clock_ ? clock_->NowSeconds() - startSeconds_ : 0.0;
}

void Time::Reset(const Clock* clock) {
    clock_ = clock;
    startSeconds_ = lastSeconds_ = clock ? clock->NowSeconds() : 0;
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = 0;
    fixedDeltaTime_ = 0.02;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.0 / 3.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame() {
    const double now = clock_ ? clock_->NowSeconds() : lastSeconds_;
    // A clock that steps backwards counts as zero elapsed time, as does having no clock.
    const double real = std::max(0.0, now - lastSeconds_);
    lastSeconds_ = now;
    unscaledDeltaTime_ = real;
    unscaledTime_ += real;
    // The cap applies before scaling, and only to scaled time. With the default cap, a 2 s stall
    // at scale 0.5 adds 2 to unscaledTime_ but about 0.167 to time_.
    deltaTime_ = std::min(real, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
