/*
 * Keeps a filled image in step with the road blocks' hit points. Enabling snaps the fill to the
 * current ratio; after that each frame moves it a limited step toward the ratio, and only a frame
 * that moves it goes on to recompute the colour and the warning. Both follow the displayed fill,
 * not the ratio itself, so they change along with the slide.
 */
#include "ui/MainHPBar.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "battle/RoadBlockGroup.h"
#include "data/SettingLog.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MainHPBar, FIELD(Bar), FIELD(LowHPAnimator), FIELD(Color1), FIELD(Color2), FIELD(Color3),
                   FIELD(HPNow), FIELD(ChangeSpeed));

float MainHPBar::Ratio() {
    const double max = RoadBlockGroup::RoadBlockHpMax;
    // Written as a negation so that a NaN maximum also counts as whole.
    if (!(max > 0)) return 1;
    const double r = RoadBlockGroup::RoadBlockHp / max;
    // Hit points below zero give 0 and any surplus gives 1; 150 of 200 gives 0.75.
    return std::isnan(r) ? 1.0f : float(std::clamp(r, 0.0, 1.0));
}

void MainHPBar::OnEnable() {
    engine::Image* bar = Bar.Get();
    if (!bar) {
        if (!reported_) SettingLog::LogError("MainHPBar on '" + gameObject()->name() + "' has no Bar");
        reported_ = true;
        gameObject()->SetActive(false);
        return;
    }
    // Each showing starts at the current value without a slide, in the full colour.
    HPNow = Ratio();
    bar->fillAmount = HPNow;
    bar->color = Color1;
}

void MainHPBar::Update() {
    engine::Image* bar = Bar.Get();
    if (!bar) return;
    const float r = Ratio();
    HPNow = r;
    const float fill = bar->fillAmount;
    const float step = ChangeSpeed * engine::Time::deltaTime();
    // The max and min stop the slide exactly on the target. With a speed of 5 and a frame of 0.02
    // s the step is 0.1, so a drop from 1 to 0.75 shows 0.9, 0.8, 0.75.
    if (r < fill)
        bar->fillAmount = std::max(r, fill - step);
    else if (r > fill)
        bar->fillAmount = std::min(r, fill + step);
    else
        return;
    ChangeColor();
}

void MainHPBar::ChangeColor() {
    engine::Image* bar = Bar.Get();
    if (!bar) return;
    const float f = bar->fillAmount;
    glm::vec4 c;
    // Neighbouring bands meet in the same colour, so there is no jump: at 0.4 both blends give
    // Color2. A fill of 0.5 is halfway between Color2 and Color1, 0.3 halfway between Color3 and
    // Color2.
    if (f > 0.6f)
        c = Color1;
    else if (f >= 0.4f)
        c = glm::mix(Color2, Color1, (f - 0.4f) / 0.2f);
    else if (f >= 0.2f)
        c = glm::mix(Color3, Color2, (f - 0.2f) / 0.2f);
    else
        c = Color3;
    if (bar->color != c) bar->color = c;

    engine::Animator* low = LowHPAnimator.Get();
    if (!low) return;
    // The animator's own bool remembers which side of the limit was shown last, so "Start" fires
    // once per crossing and not on each frame of the slide.
    const bool isLow = low->GetBool("LowHp");
    if (f <= LowHpRatio && !isLow) {
        low->SetBool("LowHp", true);
        low->SetTrigger("Start");
    } else if (f > LowHpRatio && isLow) {
        low->SetBool("LowHp", false);
        low->SetTrigger("Start");
    }
}
