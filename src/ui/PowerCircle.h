#pragma once
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resource/Reflect.h"
#include "engine/ui/Image.h"

// The charge circle beside the touch: one bar per charge step. A bar stands at its threshold until
// the charge time left falls below it, then shrinks with it.
class PowerCircle : public engine::Behaviour {
    ENGINE_REFLECTABLE(PowerCircle);

public:
    inline static PowerCircle* Active = nullptr;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    engine::Handle<engine::Animator> animator;        // flag "IsShow"; "Show", "Hide", "Success", "Fail"
    std::vector<engine::Handle<engine::Image>> Bars;  // in step order
    std::vector<float> BarsPercent;                   // each bar's threshold, as a fraction left
    std::vector<glm::vec4> BarsColor;                 // as the template coloured the bars
    float TimeMax = 2;
    float _Time = 2;
    int step = 0;  // the last bar whose threshold lies above the fraction left

    void InitPowerCircle(std::span<const float> FillArray, float tMax);
    // `touchPoint`: where a touch that began this frame meets the ground; the zero vector (no new
    // touch, or nothing hit) leaves the circle where it is.
    void SetPos(const glm::vec3& touchPoint);
    void Show(float delay);
    void Hide();
    void Success();
    void Fail();
    void ChangeStart();
    void UpdatePowerCircle(float t);
    bool IsShow() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefillBars();
    bool isShow_ = false;  // the flag as last set, for a circle without an animator
};
