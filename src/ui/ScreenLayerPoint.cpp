#include "ui/ScreenLayerPoint.h"

#include "battle/BattleManager.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

glm::vec2 ScreenLayerPoint(const glm::vec3& world) {
    engine::Camera* cam = nullptr;
    if (BattleManager* bm = BattleManager::Active; bm && bm->BattleCamera)
        cam = bm->BattleCamera->GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return {0, 0};
    // The screen layer covers the whole screen without a camera of its own: a point on it is the
    // pixel offset from the screen's centre in reference units.
    const glm::vec2 pixels{float(engine::Screen::width()), float(engine::Screen::height())};
    const float scale = engine::Canvas::ScaleFactorFor(
        pixels, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
    return (glm::vec2(cam->WorldToScreenPoint(world)) - pixels * 0.5f) / scale;
}
