/*
 * Shows the charge time left as a row of shrinking bars. Awake records the template's colours,
 * InitPowerCircle sets the thresholds and total time, and UpdatePowerCircle is then fed the time
 * left and moves the bars and step. Show and ChangeStart put the bars back to their thresholds,
 * while the animator plays the visible transitions.
 */
#include "ui/PowerCircle.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScreenLayerPoint.h"

REGISTER_COMPONENT(PowerCircle, FIELD(Bars), FIELD(BarsPercent), FIELD(TimeMax));

void PowerCircle::Awake() {
    Active = this;
    animator = gameObject()->GetComponent<engine::Animator>();
    BarsColor.clear();
    for (const auto& h : Bars) {
        const engine::Image* bar = h.Get();
        // A missing bar still gets an entry, so that colours and bars share one index.
        BarsColor.push_back(bar ? bar->color : glm::vec4(1.f));
    }
    BarsPercent.resize(Bars.size(), 0.f);  // a threshold for every bar, even one the template left out
    _Time = TimeMax;
}

void PowerCircle::OnDestroy() {
    // The test keeps an old circle's destruction from clearing a newer one that has already taken
    // Active.
    if (Active == this) Active = nullptr;
}

void PowerCircle::InitPowerCircle(std::span<const float> FillArray, float tMax) {
    TimeMax = _Time = tMax;
    // Surplus bars or fill values are ignored. BarsPercent and BarsColor are indexed by bar, so
    // Awake has to have run.
    for (size_t i = 0; i < Bars.size() && i < FillArray.size(); ++i) {
        BarsPercent[i] = FillArray[i];
        if (engine::Image* bar = Bars[i].Get()) {
            bar->fillAmount = FillArray[i];
            bar->color = BarsColor[i];
        }
    }
}

void PowerCircle::SetPos(const glm::vec3& touchPoint) {
    if (touchPoint == glm::vec3(0.f)) return;
    const glm::vec2 p = ScreenLayerPoint(touchPoint);
    // Beside the finger, toward the middle of the screen, so the finger does not cover it.
    const float dx = p.x < -150 ? 80.f : -80.f;
    // A point at (-200, 400) puts the circle at (-120, 320); one at (100, 100) puts it at (20,
    // 180).
    const float dy = p.y > 360 ? -80.f : 80.f;
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->setAnchoredPosition({p.x + dx, p.y + dy});
}

void PowerCircle::RefillBars() {
    for (size_t i = 0; i < Bars.size(); ++i)
        if (engine::Image* bar = Bars[i].Get()) {
            bar->fillAmount = BarsPercent[i];
            bar->color = BarsColor[i];
        }
}

void PowerCircle::Show(float /*delay*/) {
    RefillBars();
    isShow_ = true;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("IsShow", true);
        a->SetTrigger("Show");
    }
}

void PowerCircle::ChangeStart() {
    // Restarts the charge without touching the animator or the shown flag.
    _Time = TimeMax;
    step = 0;
    RefillBars();
}

void PowerCircle::Hide() {
    isShow_ = false;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("IsShow", false);
        a->SetTrigger("Hide");
    }
}

void PowerCircle::Success() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Success");
}

void PowerCircle::Fail() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Fail");
}

bool PowerCircle::IsShow() const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetBool("IsShow") : isShow_;
}

void PowerCircle::UpdatePowerCircle(float t) {
    t = std::max(t, 0.f);
    _Time = t;
    // A charge without a time is done: nothing left.
    const float f = TimeMax > 0 ? t / TimeMax : 0.f;
    for (size_t i = 0; i < Bars.size(); ++i) {
        // With thresholds 1, 0.6 and 0.3 and half the time left, bars 0 and 1 shrink to 0.5, step
        // ends at 1, and bar 2 stays at 0.3. When no threshold lies above f, step keeps its last
        // value.
        if (!(f < BarsPercent[i])) continue;
        step = int(i);
        if (engine::Image* bar = Bars[i].Get()) bar->fillAmount = f;
    }
}
