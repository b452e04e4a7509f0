#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// The charge circle near the touch point. It keeps what it was told to show and draws nothing.
class PowerCircle : public engine::Behaviour {
public:
    inline static PowerCircle* Active = nullptr;
    static void ResetStatics() { Active = nullptr; }

    std::array<float, 3> FillArray{};
    float tMax = 0;
    float shownTime = 0;  // charge time left, as last shown
    bool isShow = false;  // what the animator's "IsShow" reads
    int successes = 0;
    glm::vec3 pos{0.f};

    void InitPowerCircle(const std::array<float, 3>& fill, float t) {
        FillArray = fill;
        tMax = t;
    }
    void Show(float /*delay*/) { isShow = true; }
    void Hide() { isShow = false; }
    void Success() { ++successes; }
    void UpdatePowerCircle(float t) { shownTime = t; }
    void SetPos(const glm::vec3& p) { pos = p; }

protected:
    void Awake() override { Active = this; }
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
    }
};
