#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId;
    glm::vec2 position;       // pixels, origin bottom-left
    glm::vec2 deltaPosition;  // since the previous frame
    TouchPhase phase;
};

// What the game reads: the state of the current frame, fixed between two InputFeed::BeginFrame calls.
// Mouse buttons: 0 left, 1 right, 2 middle. The left button also shows as touch 0 while no finger is down.
class Input {
public:
    static int touchCount();
    // Index in [0, touchCount()); any other stops a debug build. A release build answers a
    // cancelled touch of finger -1 at the origin.
    static Touch GetTouch(int index);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();  // pixels, origin bottom-left

    static bool GetBackKeyDown();  // Escape or the Android back key, this frame
};

// The feeding side: the window's event pump and scripted tests call these. Events wait in a queue
// until BeginFrame, so whatever arrives between two frames is seen together at the next one.
class InputFeed {
public:
    // Once per frame, before Update: ends last frame's Ended/Canceled touches, settles the others
    // to Stationary, clears the Down/Up flags, then applies the queued events. A finger or button
    // that begins or ends in this frame keeps its later events for the next frame, so a tap shorter
    // than a frame still shows Began, then Ended.
    static void BeginFrame();

    static void PointerDown(int fingerId, glm::vec2 pos);
    static void PointerMove(int fingerId, glm::vec2 pos);
    static void PointerUp(int fingerId, glm::vec2 pos);

    static void MouseButton(int button, bool down, glm::vec2 pos);
    static void MouseMove(glm::vec2 pos);

    static void BackKey();

    static void Reset();  // forgets every touch, button and queued event
    static void ResetStatics() { Reset(); }
};

}  // namespace engine
