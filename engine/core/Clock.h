#pragma once
#include <chrono>

namespace engine {

// Where the world's frame time comes from: the real clock in the game, a manual one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
public:
    double NowSeconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
