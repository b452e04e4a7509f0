/*
 * Shows one share of the reload as an image fill and fires a shake when that share completes.
 */
#include "ui/ReloadBullet.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ReloadBullet, FIELD(imageGreen));

void ReloadBullet::Start() {
    animator = gameObject()->GetComponent<engine::Animator>();
}

void ReloadBullet::SetPercent(float k) {
    // Compared before Percent changes, so the shake fires on reaching 1 and not again until
    // Percent has dropped below 1.
    if (k >= 1 && Percent < 1)
        if (engine::Animator* a = animator.Get()) a->SetTrigger("Shake");
    if (Percent == k) return;
    Percent = std::clamp(k, 0.f, 1.f);
    if (engine::Image* image = imageGreen.Get()) image->fillAmount = Percent;
}

void ReloadBullet::ResetRealoadBullet() {
    Percent = 0;
    if (engine::Image* image = imageGreen.Get()) image->fillAmount = 0;
}
