/*
 * Turns touches, or direct pointer calls, into down, up, click, enter and exit calls on interface
 * objects. BeginFrame passes each touch by its phase to PointerDown, PointerMove or PointerUp;
 * these hit-test the position, note in over_ whether anything was hit, and update the record kept
 * for that pointer id. The press stored on the way down is what the release is compared with to
 * decide on a click. Handlers can destroy objects or send in more pointer events, so handler lists
 * are kept as handles and events are passed as copies.
 */
#include "engine/ui/EventSystem.h"

#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Behaviours on `object` that implement H and are active and enabled (other components always count).
template <class H>
std::vector<Handle<Component>> HandlersOn(Object* object) {
    std::vector<Handle<Component>> out;
    if (!object) return out;
    for (const auto& c : object->components()) {
        // Goes by run-time type: a component takes part simply by deriving from the handler
        // interface.
        if (!dynamic_cast<H*>(c.get())) continue;
        if (Behaviour* b = AsBehaviour(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

// Calls every handler of H on `object`; a handler may switch off or destroy the others.
template <class H, class Call>
bool Execute(Object* object, Call call) {
    // The list is fixed before the first call, so a handler added by another one is not called
    // this time.
    const auto handlers = HandlersOn<H>(object);
    for (const auto& h : handlers) {
        Component* c = h.Get();
        if (!c) continue;
        // Asked again because an earlier handler in this loop may have switched this one off.
        if (Behaviour* b = AsBehaviour(c); b && !b->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
    // True when there were handlers at the start, even if none was left to call by its turn.
    return !handlers.empty();
}

// The object itself or the nearest parent with a handler of H.
template <class H>
Object* HandlerAbove(Object* object) {
    for (Object* o = object; o; o = o->parent())
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}

// Lists from and its parents, nearest first, without stop itself. A null stop goes up to the root.
std::vector<Handle<Object>> ChainUpTo(Object* from, const Object* stop) {
    std::vector<Handle<Object>> chain;
    for (Object* o = from; o && o != stop; o = o->parent()) chain.emplace_back(o);
    return chain;
}

}  // namespace

EventSystem* EventSystem::current() {
    World* w = World::Current();
    return w ? w->FindService<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    const EventSystem* es = current();
    return es && es->IsPointerOverUI(fingerId);
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    if (fingerId < 0) {
        UiSystem* ui = world_.FindService<UiSystem>();
        return ui && ui->Raycast(Input::mousePosition()) != nullptr;
    }
    // A finger with no entry for this frame is over nothing.
    auto it = over_.find(fingerId);
    return it != over_.end() && it->second;
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
    // Creates the record on first use, not marked as coming from Input; BeginFrame sets that mark
    // itself.
    Pointer& p = pointers_[pointerId];
    p.data.pointerId = pointerId;
    return p;
}

void EventSystem::Forget(int pointerId) {
    pointers_.erase(pointerId);
}

// Sends exit to the old object and its parents, then enter to the new object and its parents,
// leaving out the ancestors they share. Sliding from one button to its sibling in a panel gives
// one exit and one enter, and the panel hears nothing.
void EventSystem::Hover(Pointer& p, Object* target) {
    Object* old = p.data.pointerEnter.Get();
    if (old == target) return;
    const Object* common = nullptr;
    if (old && target)
        for (Object* t = target; t; t = t->parent())
            if (old->IsChildOf(t)) {
                common = t;
                break;
            }
    const auto exits = old ? ChainUpTo(old, common) : std::vector<Handle<Object>>{};
    const auto enters = target ? ChainUpTo(target, common) : std::vector<Handle<Object>>{};
    // Stored before any handler runs, so a nested pointer call starts from the new target. The
    // copy below keeps the event steady if such a call changes the record.
    p.data.pointerEnter = target;
    const PointerEventData data = p.data;
    for (const auto& h : exits)
        Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    for (const auto& h : enters)
        Execute<IPointerEnterHandler>(h.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screen) {
    UiSystem* ui = world_.FindService<UiSystem>();
    Object* hit = ui ? ui->Raycast(screen) : nullptr;
    over_[pointerId] = hit != nullptr;
    Pointer& p = PointerFor(pointerId);
    p.data.position = screen;
    p.data.pressPosition = screen;
    p.down = true;
    Hover(p, hit);
    Handle<Object> hitHandle(hit);

    Pointer& q = PointerFor(pointerId);  // a handler may have sent another pointer in
    q.data.rawPointerPress = hitHandle;
    q.data.eligibleForClick = true;
    Object* target = hitHandle.Get();
    // A press on a label inside a button finds the button here, since the search climbs to the
    // nearest click handler.
    Object* clickHandler = HandlerAbove<IPointerClickHandler>(target);
    q.clickHandler = clickHandler;
    Object* downHandler = HandlerAbove<IPointerDownHandler>(target);
    // This object gets the up call later. Falling back to the click handler lets an object that
    // handles up and click, but not down, still hear the release.
    q.data.pointerPress = downHandler ? downHandler : clickHandler;
    if (downHandler) {
        const PointerEventData data = q.data;
        Execute<IPointerDownHandler>(downHandler, [&](IPointerDownHandler& x) { x.OnPointerDown(data); });
    }
}

// Leaves the press fields alone, so a finger may slide off a button and back before lifting and
// still click it.
void EventSystem::PointerMove(int pointerId, glm::vec2 screen) {
    UiSystem* ui = world_.FindService<UiSystem>();
    Object* hit = ui ? ui->Raycast(screen) : nullptr;
    over_[pointerId] = hit != nullptr;
    Pointer& p = PointerFor(pointerId);
    p.data.position = screen;
    Hover(p, hit);
}

// Calls the up handlers, then the click handlers, then clears the press and sends the exits. A
// cancelled touch gets up and exit but no click, and the returned handle is then empty.
Handle<Object> EventSystem::PointerUp(int pointerId, glm::vec2 screen, bool canceled) {
    UiSystem* ui = world_.FindService<UiSystem>();
    Object* hit = ui ? ui->Raycast(screen) : nullptr;
    over_[pointerId] = hit != nullptr;
    Handle<Object> hitHandle(hit);
    Pointer& p = PointerFor(pointerId);
    p.data.position = screen;
    // The press is copied out before any handler runs, because a nested pointer call could change
    // the record; it is looked up afresh afterwards.
    const Handle<Object> pressed = p.data.pointerPress;
    const Handle<Object> clickHandler = p.clickHandler;
    const bool wasDown = p.down;
    PointerEventData data = p.data;

    if (Object* o = pressed.Get())
        Execute<IPointerUpHandler>(o, [&](IPointerUpHandler& x) { x.OnPointerUp(data); });

    Handle<Object> clicked;
    // Searched after the up handlers have run, so one that disables or destroys the pressed button
    // also prevents its click.
    Object* releasedOver = HandlerAbove<IPointerClickHandler>(hitHandle.Get());
    if (!canceled && wasDown && data.eligibleForClick && clickHandler && clickHandler == releasedOver) {
        const float now = Time::unscaledTime();
        // Clicks in one record at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1: the last gap of 0.4
        // is over the limit and starts again.
        data.clickCount = now - data.clickTime < kMultiClickSeconds ? data.clickCount + 1 : 1;
        data.clickTime = now;
        clicked = clickHandler;
        Execute<IPointerClickHandler>(clickHandler.Get(),
                                      [&](IPointerClickHandler& x) { x.OnPointerClick(data); });
    }

    Pointer& q = PointerFor(pointerId);
    q.data.clickCount = data.clickCount;
    q.data.clickTime = data.clickTime;
    q.data.pointerPress.Reset();
    q.data.rawPointerPress.Reset();
    q.data.eligibleForClick = false;
    q.clickHandler.Reset();
    q.down = false;
    Hover(q, nullptr);  // a lifted finger is over nothing
    return clicked;
}

void EventSystem::BeginFrame(World&) {
    // Answers from the last frame are dropped, so only pointers handled from here on have an
    // entry.
    over_.clear();
    std::set<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        PointerFor(t.fingerId).fromInput = true;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, true);
                break;
        }
    }
    // A touch that vanished without ending (input reset) leaves quietly; pointers sent in directly stay.
    std::vector<int> gone;
    // Ids are gathered first, since erasing inside this loop would invalidate its iterator.
    for (const auto& [id, p] : pointers_)
        if (p.fromInput && !seen.count(id)) gone.push_back(id);
    for (int id : gone) Forget(id);
}

}  // namespace engine
