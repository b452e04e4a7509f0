/*
 * Turns queued finger, mouse and back key events into a picture of the input that holds still for
 * a whole frame. The InputFeed functions append to a queue; BeginFrame then retires ended touches,
 * settles the rest, clears the one-frame flags and plays the queue through ApplyPointer and
 * ApplyMouse. An event that would hide a beginning or an end goes back into the queue for the next
 * frame. The Input getters read the result. Everything shares one State without a lock, so
 * feeding, BeginFrame and reading must not overlap across threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
// A real finger may carry this id too, so lookups tell the two apart by fromMouse, not by id.
constexpr int kMouseFingerId = 0;

struct TouchState {
    Touch touch;
    // Where the touch stood when the frame began. Deltas are measured from here, so several moves
    // in one frame add up: from x 10, moves to 12 and then 15 leave a delta of 5, not 3.
    glm::vec2 lastFramePosition;
    bool fromMouse;
};

enum class EventKind { PointerDown, PointerMove, PointerUp, MouseButton, MouseMove, Back };

struct Event {
    EventKind kind;
    int id;  // finger id or mouse button
    bool down;
    glm::vec2 position;
};

struct State {
    std::vector<TouchState> touches;  // in the order the fingers went down
    bool held[kMouseButtons] = {};
    bool pressed[kMouseButtons] = {};
    bool released[kMouseButtons] = {};
    glm::vec2 mousePosition{0.f};
    bool back = false;
    std::vector<Event> queue;
};

State state;

bool IsLive(const TouchState& t) {
    return t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled;
}

// Also finds a finger that ended this frame, so callers check IsLive. The pointer goes into the
// vector and is not valid after AddTouch.
TouchState* FindFinger(int fingerId) {
    for (auto& t : state.touches)
        if (!t.fromMouse && t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

TouchState* FindLiveMouseTouch() {
    for (auto& t : state.touches)
        if (t.fromMouse && IsLive(t)) return &t;
    return nullptr;
}

bool AnyLiveFinger() {
    return std::any_of(state.touches.begin(), state.touches.end(),
                       [](const TouchState& t) { return !t.fromMouse && IsLive(t); });
}

void AddTouch(int fingerId, glm::vec2 pos, bool fromMouse) {
    state.touches.push_back({Touch{fingerId, pos, glm::vec2(0.f), TouchPhase::Began}, pos, fromMouse});
}

// Each apply returns false when the event has to wait for the next frame: its finger or button
// already began or ended in this one.
bool MoveTouch(TouchState& t, glm::vec2 pos) {
    if (t.touch.phase == TouchPhase::Began) return false;
    t.touch.position = pos;
    t.touch.deltaPosition = pos - t.lastFramePosition;
    t.touch.phase = TouchPhase::Moved;
    return true;
}

bool EndTouch(TouchState& t, glm::vec2 pos) {
    // Ending now would overwrite Began before the game could read it.
    if (t.touch.phase == TouchPhase::Began) return false;
    t.touch.position = pos;
    t.touch.deltaPosition = pos - t.lastFramePosition;
    t.touch.phase = TouchPhase::Ended;
    return true;
}

bool ApplyPointer(const Event& e) {
    TouchState* t = FindFinger(e.id);
    switch (e.kind) {
        case EventKind::PointerDown:
            if (t && !IsLive(*t)) return false;       // lifted and put down again within one frame
            if (t) return MoveTouch(*t, e.position);  // a repeated down of a finger we hold
            // The cancelled touch stays visible for this frame. The next BeginFrame erases it, and
            // the waiting down is then applied and adds the finger.
            if (TouchState* mouse = FindLiveMouseTouch()) {
                // A real finger takes over touch 0; the mouse's touch ends first so ids never repeat.
                mouse->touch.phase = TouchPhase::Canceled;
                mouse->touch.deltaPosition = glm::vec2(0.f);
                return false;
            }
            AddTouch(e.id, e.position, false);
            return true;
        case EventKind::PointerMove:
            // Returning true uses the event up: a move of an unknown or already lifted finger is
            // dropped, not kept waiting.
            return !t || !IsLive(*t) || MoveTouch(*t, e.position);
        case EventKind::PointerUp:
            return !t || !IsLive(*t) || EndTouch(*t, e.position);
        default:
            return true;
    }
}

bool ApplyMouse(const Event& e) {
    if (e.kind == EventKind::MouseMove) {
        TouchState* t = FindLiveMouseTouch();
        // When the touch has to wait, mousePosition waits with it, so the two stay in step.
        if (t && !MoveTouch(*t, e.position)) return false;
        state.mousePosition = e.position;
        return true;
    }
    const int b = e.id;
    // An unknown button is used up without any effect, not even on mousePosition.
    if (b < 0 || b >= kMouseButtons) return true;
    if (e.down) {
        // A press after a release in the same frame waits, so pressed and released of one button
        // are not both set in a frame.
        if (state.released[b]) return false;
        // A repeated down of a held button sets no new pressed flag and adds no second touch; it
        // just updates the position.
        if (!state.held[b]) {
            state.held[b] = true;
            state.pressed[b] = true;
            if (b == 0 && !AnyLiveFinger()) AddTouch(kMouseFingerId, e.position, true);
        }
    } else {
        if (state.pressed[b]) return false;
        if (state.held[b]) {
            state.held[b] = false;
            state.released[b] = true;
            // May be null for button 0: the press came while a finger was down, or a finger has
            // cancelled the mouse's touch since.
            TouchState* t = b == 0 ? FindLiveMouseTouch() : nullptr;
            if (t) EndTouch(*t, e.position);  // cannot wait: it did not begin this frame
        }
    }
    state.mousePosition = e.position;
    return true;
}

void Queue(Event e) {
    state.queue.push_back(e);
}

}  // namespace

int Input::touchCount() {
    return int(state.touches.size());
}

Touch Input::GetTouch(int index) {
    const bool held = index >= 0 && index < touchCount();
    ENGINE_ASSERT(held, "Input::GetTouch asked for a touch this frame does not have");
    if (!held) return Touch{-1, {0, 0}, {0, 0}, TouchPhase::Canceled};
    return state.touches[size_t(index)].touch;
}

bool Input::GetMouseButton(int button) {
    // The range test comes first, so a button outside 0 to 2 answers false without touching the
    // array.
    return button >= 0 && button < kMouseButtons && state.held[button];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && state.pressed[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && state.released[button];
}

glm::vec2 Input::mousePosition() {
    return state.mousePosition;
}

bool Input::GetBackKeyDown() {
    return state.back;
}

void InputFeed::BeginFrame() {
    // Runs before the loop below, which would otherwise turn ended touches back into Stationary
    // ones.
    std::erase_if(state.touches, [](const TouchState& t) { return !IsLive(t); });
    for (auto& t : state.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = glm::vec2(0.f);
        t.lastFramePosition = t.touch.position;
    }
    std::fill(std::begin(state.pressed), std::end(state.pressed), false);
    std::fill(std::begin(state.released), std::end(state.released), false);
    state.back = false;

    // Once one event of a finger (or of the mouse) waits, every later one of it waits too, in order.
    std::vector<Event> pending;
    // Leaves the queue empty, so events that must wait are put back in their old order, ahead of
    // whatever arrives later. A click and a second press queued together take three frames: press,
    // release, press.
    pending.swap(state.queue);
    std::vector<int> waitingFingers;
    bool mouseWaiting = false;
    for (const Event& e : pending) {
        switch (e.kind) {
            case EventKind::PointerDown:
            case EventKind::PointerMove:
            case EventKind::PointerUp: {
                // Waiting is tracked per finger id, so one finger's delayed events do not hold up
                // another's.
                const bool waiting =
                    std::find(waitingFingers.begin(), waitingFingers.end(), e.id) != waitingFingers.end();
                if (waiting || !ApplyPointer(e)) {
                    if (!waiting) waitingFingers.push_back(e.id);
                    state.queue.push_back(e);
                }
                break;
            }
            case EventKind::MouseButton:
            case EventKind::MouseMove:
                if (mouseWaiting || !ApplyMouse(e)) {
                    // Buttons and moves share this flag: a right click within one frame also
                    // delays the moves queued after it.
                    mouseWaiting = true;
                    state.queue.push_back(e);
                }
                break;
            case EventKind::Back:
                // Several back events in one frame merge into one.
                state.back = true;
                break;
        }
    }
}

void InputFeed::PointerDown(int fingerId, glm::vec2 pos) {
    Queue({EventKind::PointerDown, fingerId, true, pos});
}

void InputFeed::PointerMove(int fingerId, glm::vec2 pos) {
    Queue({EventKind::PointerMove, fingerId, false, pos});
}

void InputFeed::PointerUp(int fingerId, glm::vec2 pos) {
    Queue({EventKind::PointerUp, fingerId, false, pos});
}

void InputFeed::MouseButton(int button, bool down, glm::vec2 pos) {
    Queue({EventKind::MouseButton, button, down, pos});
}

void InputFeed::MouseMove(glm::vec2 pos) {
    Queue({EventKind::MouseMove, -1, false, pos});
}

void InputFeed::BackKey() {
    Queue({EventKind::Back, -1, false, glm::vec2(0.f)});
}

void InputFeed::Reset() {
    // Drops touches at once; the game sees no Ended or Canceled phase for them.
    state = State{};
}

}  // namespace engine
