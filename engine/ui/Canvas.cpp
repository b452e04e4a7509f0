/*
 * Works out how many pixels one reference unit covers and keeps the canvas listed with the
 * interface system while it is enabled. The static functions take the screen and reference sizes
 * as arguments; scaleFactor and size feed in the current Screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/resource/TypeRegistry.h"

namespace engine {

float Canvas::MatchFor(glm::vec2 screen, glm::vec2 reference) {
    if (screen.y <= 0 || reference.y <= 0) return 0;
    // With a 1080x1920 reference (0.5625), a 1080x2400 screen (0.45) matches the width and gets
    // scale 1, while 1536x2048 (0.75) matches the height and gets about 1.07.
    return screen.x / screen.y < reference.x / reference.y ? 0.f : 1.f;
}

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    const float scale = MatchFor(screen, reference) == 0 ? screen.x / reference.x : screen.y / reference.y;
    // The result is always above zero, even for a screen of no size, so SizeFor can divide by it.
    return scale > 0 ? scale : 1;
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(glm::vec2(Screen::width(), Screen::height()), referenceResolution);
}

glm::vec2 Canvas::SizeFor(glm::vec2 screen) const {
    return screen / ScaleFactorFor(screen, referenceResolution);
}

glm::vec2 Canvas::size() const {
    return SizeFor(glm::vec2(Screen::width(), Screen::height()));
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, as the canvas would otherwise find itself.
    for (const Object* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ForceUpdateCanvases() {
    if (World* w = World::Current())
        if (UiSystem* ui = w->FindService<UiSystem>()) ui->Layout();
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    world()->Service<UiSystem>().AddCanvas(this);
    // Called only so that the event system exists; without one, touches would not reach this
    // canvas.
    world()->Service<EventSystem>();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world()->FindService<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine

REGISTER_COMPONENT_NAMED(engine::Canvas, "Canvas", FIELD(sortingOrder), FIELD(referenceResolution));
