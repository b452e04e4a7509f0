/*
 * Turns object paths and reference-unit points into screen pixels and feeds them to the world's
 * EventSystem as pointer events. Click finds a node's centre through the UI layout, sends down and
 * up there, and compares the object that took the click with the one asked for. The other pointer
 * methods only convert the point and pass it on.
 */
#include "UiTest.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The node's laid-out entry: its rect centre on the screen, in pixels.
std::optional<glm::vec2> ScreenCenterOf(World& world, std::string_view path, std::string& why) {
    Object* o = world.Find(path);
    if (!o) return why = "there is no object at that path", std::nullopt;
    if (!o->activeInHierarchy()) return why = "it is not shown", std::nullopt;
    UiSystem* ui = world.FindService<UiSystem>();
    if (!ui) return why = "the world has no canvas", std::nullopt;
    for (const UiSystem::Node& n : ui->Layout()) {
        if (n.object != o) continue;
        // The centre goes from the node's own space through its matrix, then is scaled to pixels.
        const glm::vec4 p = n.localToWorld * glm::vec4(n.rect.center(), 0.f, 1.f);
        return glm::vec2(p) * n.pixelsPerUnit;
    }
    return why = "it lies under no active canvas", std::nullopt;
}

EventSystem& Events(World& world) {
    return world.Service<EventSystem>();
}

}  // namespace

glm::vec2 UiTest::ToScreen(glm::vec2 reference) {
    const glm::vec2 screen(Screen::width(), Screen::height());
    return reference *
           Canvas::ScaleFactorFor(screen, glm::vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight));
}

std::optional<glm::vec2> UiTest::CenterOf(World& world, std::string_view path) {
    std::string why;
    const auto pixels = ScreenCenterOf(world, path, why);
    if (!pixels) return std::nullopt;
    // ToScreen of (1, 1) is the scale itself, so dividing undoes it: at a scale of 2, pixel (200,
    // 100) becomes (100, 50).
    return *pixels / ToScreen(glm::vec2(1.f));
}

bool UiTest::Click(World& world, std::string_view path, int pointerId) {
    std::string why;
    const auto at = ScreenCenterOf(world, path, why);
    if (!at) {
        Log::Warning("UiTest::Click(\"" + std::string(path) + "\"): " + why);
        return false;
    }
    // The handle is taken before any event is sent, because a handler may destroy the object and
    // leave a plain pointer dangling.
    const Handle<Object> target(world.Find(path));
    EventSystem& events = Events(world);
    events.PointerDown(pointerId, *at);
    // Down and up use the same point, so the pointer does not move between them.
    const Handle<Object> clicked = events.PointerUp(pointerId, *at);
    if (clicked.slotId().valid() && clicked == target) return true;  // ids: the handler may have destroyed it
    std::string went = "no click handler took the click";
    if (clicked.slotId().valid()) {
        const Object* o = clicked.Get();
        went = "the click went to " + (o ? "'" + o->name() + "'" : std::string("an object destroyed by it"));
    }
    Log::Warning("UiTest::Click(\"" + std::string(path) + "\"): " + went);
    return false;
}

Object* UiTest::ClickAt(World& world, float x, float y, int pointerId) {
    EventSystem& events = Events(world);
    const glm::vec2 at = ToScreen({x, y});
    events.PointerDown(pointerId, at);
    // Null means that no handler took the click, or that the clicked object was destroyed while
    // handling it.
    return events.PointerUp(pointerId, at).Get();
}

void UiTest::PointerDown(World& world, float x, float y, int pointerId) {
    Events(world).PointerDown(pointerId, ToScreen({x, y}));
}

void UiTest::PointerMove(World& world, float x, float y, int pointerId) {
    Events(world).PointerMove(pointerId, ToScreen({x, y}));
}

Object* UiTest::PointerUp(World& world, float x, float y, int pointerId) {
    return Events(world).PointerUp(pointerId, ToScreen({x, y})).Get();
}

}  // namespace engine
