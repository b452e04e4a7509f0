/*
 * Adds the rifle's settling state to the base marker: Init puts colour and cross at rest, and
 * SetSniperSightBead maps aim progress to colour and spread. vector2List runs index for index with
 * images_Plus. Positions are computed from it and not from where the parts stand now, so the
 * spread does not build up from call to call.
 */
#include "ui/SightBead_Sniper.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(SightBead_Sniper, FIELD(HideWhenEnemyDie), FIELD(FrontAddVector3),
                   FIELD(FrontAddVector3_HandGun), FIELD(images_Plus), FIELD(images_All), FIELD(GreenCol),
                   FIELD(RedCol), FIELD(YellowCol));

namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i ? i->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void SightBead_Sniper::Init(EnemyController* enemyController) {
    SightBead::Init(enemyController);
    // Matches the resting look set below, so a first call with 1 changes nothing and plays no
    // "Ready".
    lastSniper_k = 1;
    TempColor = GreenCol;
    if (!vector2List.empty()) {
        for (size_t i = 0; i < images_Plus.size() && i < vector2List.size(); ++i)
            if (engine::RectTransform* rt = RectOf(images_Plus[i])) rt->setAnchoredPosition(vector2List[i]);
    } else {
        // Once per marker object: later showings start from these rest places.
        for (const auto& image : images_Plus) {
            engine::RectTransform* rt = RectOf(image);
            // A missing part still takes a slot, which keeps the indexes aligned.
            vector2List.push_back(rt ? rt->anchoredPosition() : glm::vec2(0.f));
        }
    }
    Colour(GreenCol);
}

void SightBead_Sniper::SetSniperSightBead(float k) {
    k = std::isnan(k) ? 0.f : std::clamp(k, 0.f, 1.f);
    if (k == lastSniper_k) return;
    TempColor = k <= 0.5f ? glm::mix(RedCol, YellowCol, 2 * k) : glm::mix(YellowCol, GreenCol, 2 * (k - 0.5f));
    Colour(TempColor);
    // k = 0.5 gives pure yellow and 2.5 - 1.5 * 0.5 = 1.75 times the rest distance.
    const float spread = SpreadAtZero + (1 - SpreadAtZero) * k;
    for (size_t i = 0; i < images_Plus.size() && i < vector2List.size(); ++i)
        if (engine::RectTransform* rt = RectOf(images_Plus[i]))
            rt->setAnchoredPosition(vector2List[i] * spread);
    // Plays on crossing ReadyAt upwards; k has to fall below it before it can play again.
    if (k >= ReadyAt && lastSniper_k < ReadyAt)
        if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Ready");
    lastSniper_k = k;
}

void SightBead_Sniper::Colour(const glm::vec4& c) {
    for (const auto& h : images_All)
        if (engine::Image* image = h.Get()) image->color = glm::vec4(c.r, c.g, c.b, image->color.a);
}
