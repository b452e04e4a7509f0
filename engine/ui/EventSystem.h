#pragma once
#include <map>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Routes the pointer to the interface, once per frame after input and before Update: every touch
// (the left mouse button shows as touch 0) is hit-tested against the canvases, topmost first, and
// down, up, click, enter and exit go to the behaviours that handle them. A click needs the release
// over the same click handler as the press. Made by the first canvas (or world.Service<EventSystem>()).
class EventSystem final : public WorldSystem {
public:
    static constexpr float kMultiClickSeconds = 0.3f;

    explicit EventSystem(World& world) : world_(world) {}

    void BeginFrame(World& world) override;

    // Whether the touch with this finger id was over a raycast target when this frame's input was
    // read (or when a pointer call below moved it); -1 asks about the mouse, now.
    bool IsPointerOverUI(int fingerId) const;
    // The same for the current world; false when it has no event system.
    static bool IsPointerOverGameObject(int fingerId = -1);
    static EventSystem* current();

    // The pointer steps the touch reading goes through; tests call them directly. Positions are
    // drawable pixels, origin bottom left. PointerUp returns the object whose click handler ran.
    void PointerDown(int pointerId, glm::vec2 screenPixels);
    void PointerMove(int pointerId, glm::vec2 screenPixels);
    Handle<Object> PointerUp(int pointerId, glm::vec2 screenPixels, bool canceled = false);

private:
    struct Pointer {
        PointerEventData data;
        Handle<Object> clickHandler;  // the click handler found when the pointer went down
        bool down = false;
        bool fromInput = false;  // tracks a touch of Input (else a direct call made it)
    };
    Pointer& PointerFor(int pointerId);
    void Hover(Pointer& p, Object* target);
    void Forget(int pointerId);

    World& world_;
    std::map<int, Pointer> pointers_;
    std::map<int, bool> over_;  // finger id -> over the interface this frame
};

}  // namespace engine
