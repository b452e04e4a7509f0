#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Object;

// What a pointer handler is told. Positions are drawable pixels with the origin at the bottom left.
struct PointerEventData {
    int pointerId = 0;  // the finger id
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    Handle<Object> pointerEnter;     // the object the pointer is over
    Handle<Object> pointerPress;     // the object that took the press (down handler, else click handler)
    Handle<Object> rawPointerPress;  // the object hit when the pointer went down
    bool eligibleForClick = false;
    int clickCount = 0;   // clicks in a row, each within kMultiClickSeconds of the last
    float clickTime = 0;  // unscaled time of the last click
};

// Behaviours implement these to hear the pointer. Down, up and click go to the nearest object,
// from the one hit upwards, that has a handler; enter and exit go to every object between the old
// and the new target and their common parent.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace engine
