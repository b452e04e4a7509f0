/*
 * Runs the lifetime of scene objects and their behaviours, and drives each frame through Tick.
 * Behaviours sit in index-walked lists: registering appends, freeing leaves a null slot, and
 * CompactBehaviours closes the gaps once a frame's walks are over. The flags awoken_,
 * onEnableCalled_, started_ and destroyed_ are set before the matching callback runs, so a
 * callback that re-enters the world cannot trigger itself twice. Deferred destruction gathers
 * handles in queues that RunDestruction drains between LateUpdate and rendering, first running the
 * callbacks and then freeing the memory.
 */
#include "engine/core/World.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Set by the constructor and again by each Tick, so among several worlds it is the one made or
// ticked last. A destructor clears it only if it still points to that world.
World* World::current_ = nullptr;

namespace {
// These values index both walks_ and kWalkBits, so the two orders must stay the same.
enum WalkList : size_t { kUpdateList, kLateUpdateList, kFixedUpdateList };
constexpr uint8_t kWalkBits[3] = {kUpdateWalk, kLateUpdateWalk, kFixedUpdateWalk};
constexpr int kMaxDestroyRounds = 64;  // OnDestroy may destroy more; this bounds a runaway chain

// The scene-change rule of World.h for one walk over a list of objects: the list is taken as
// handles before any callback runs, and each entry is re-read when its turn comes, so an object a
// callback destroyed is skipped and one it created waits for the next walk. `visit` adds its own
// checks (still a child here, still active).
template <class Visit>
void WalkSnapshot(const std::vector<std::unique_ptr<Object>>& list, Visit visit) {
    std::vector<Handle<Object>> snapshot;
    snapshot.reserve(list.size());
    for (const auto& o : list) snapshot.emplace_back(o.get());
    for (const auto& h : snapshot)
        if (Object* o = h.Get()) visit(o);
}

}  // namespace

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = std::make_unique<RealClock>();
    // Null for any other kind of clock, which is how Step knows that it cannot set the time
    // itself.
    manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
    if (current_) Log::Warning("A second World was created; the newest one drives Time");
    current_ = this;
    Time::Reset(clock_.get());
    routines_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // From here on Destroy ignores its calls, so callbacks run by the tear-down cannot queue work
    // that no later frame would handle.
    tearingDown_ = true;
    // The callbacks run over the whole tree while every root still exists; only then does clearing
    // roots_ free the objects.
    WalkSnapshot(roots_, [this](Object* o) { FinishDestroy(o); });
    roots_.clear();
    routines_.reset();
    systems_.clear();
    // Services made in the order A, B, C are freed C, B, A, so a service that asked for another
    // while being built goes before the one it uses. typeid of the dereferenced service gives its
    // dynamic type, the same key Service<T> stored it under.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        const auto& service = **it;
        services_.erase(std::type_index(typeid(service)));
    }
    services_.clear();
    scenes_.reset();
    if (current_ == this) current_ = nullptr;
    Time::Reset(nullptr);
}

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::unique_ptr<Object>(new Object(this, std::move(name)));
    Object* raw = obj.get();
    // A parent from another world is ignored and the object becomes a root here. The raw pointer
    // stays good when the list grows, because only the unique_ptr moves.
    if (parent && parent->world_ == this) {
        raw->parent_ = parent;
        if (parent->transform_->uiWatched_) NoteUiChange();
        parent->children_.push_back(std::move(obj));
        raw->RefreshActiveInHierarchy(parent->activeInHierarchy_);
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->world_ != this || tearingDown_) return;
    // A timed request does not mark the object, so an undelayed Destroy may still take it earlier;
    // the timed entry is then dropped because its handle reads as none.
    if (delay > 0) {
        timedDestroy_.push_back({Handle<Object>(object), Time::timeAsDouble() + delay});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || tearingDown_) return;
    if (component == component->transform()) {
        Log::Warning("A transform cannot be destroyed; destroy its object instead");
        return;
    }
    pendingComponentDestroy_.emplace_back(component);
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->world_ != this) return;
    DestroyNow(object);
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    Object* root = object;
    while (root->parent_) root = root->parent_;
    // The mark goes on the topmost ancestor, so asking for a child keeps its whole tree.
    root->keepOnSceneChange_ = true;
}

Object* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        // Root names may repeat, so a failed search goes on to the next match. For "Canvas/Menu",
        // a first root "Canvas" without a "Menu" below it does not end the search if a second
        // "Canvas" follows.
        if (r->name_ != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void World::AddSystem(WorldSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
    std::erase(systems_, system);
}

void World::RegisterComponent(Component* component) {
    Behaviour* b = AsBehaviour(component);
    if (!b) return;
    // The stored positions let UnregisterComponent clear the slots without a search. Whatever
    // moves entries in these lists must renumber them, as CompactBehaviours does.
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    for (size_t w = 0; w < 3; ++w)
        if (b->updateWalks_ & kWalkBits[w]) {
            b->walkIndex_[w] = walks_[w].size();
            walks_[w].push_back(b);
        }
    // The behaviour is registered but not yet woken; OnActivated runs Awake later, when its object
    // becomes active or ActivateTree reaches it.
    if (lifecycleSuspended_ > 0 || !b->gameObject()->activeInHierarchy()) return;
    b->awoken_ = true;
    b->Awake();
    // Awake may have disabled or destroyed the behaviour, switched its object off, or already led
    // to OnEnable, so everything is tested again.
    if (b->enabled_ && !b->destroyed_ && !b->onEnableCalled_ && b->gameObject()->activeInHierarchy()) {
        if (!b->started_) startsPending_ = true;
        b->onEnableCalled_ = true;
        b->OnEnable();
    }
}

void World::UnregisterComponent(Component* component) {
    Behaviour* b = AsBehaviour(component);
    if (!b) return;
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
        // The slot is nulled rather than erased because Tick may be walking the list by index, and
        // erasing would shift later entries under it.
        behaviours_[b->registryIndex_] = nullptr;
        ++behaviourHoles_;
        for (size_t w = 0; w < 3; ++w)
            if ((b->updateWalks_ & kWalkBits[w]) && b->walkIndex_[w] < walks_[w].size() &&
                walks_[w][b->walkIndex_[w]] == b)
                walks_[w][b->walkIndex_[w]] = nullptr;
    }
    if (routines_) routines_->StopAll(b);
}

void World::EnableBehaviour(Behaviour* b) {
    if (lifecycleSuspended_ > 0 || !b->gameObject()->activeInHierarchy() || b->onEnableCalled_) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    if (b->enabled_ && !b->destroyed_ && !b->onEnableCalled_) {
        if (!b->started_) startsPending_ = true;
        // Set before the callback so that an OnEnable which disables its own behaviour gets its
        // OnDisable at once.
        b->onEnableCalled_ = true;
        b->OnEnable();
    }
}

void World::DisableBehaviour(Behaviour* b) {
    if (!b->onEnableCalled_) return;
    b->onEnableCalled_ = false;
    b->OnDisable();
}

// Lifecycle calls must have been resumed down to a count of zero first; while any suspension
// remains, OnActivated returns without doing anything.
void World::ActivateTree(Object* root) {
    if (root && root->activeInHierarchy_) OnActivated(root);
}

void World::OnActivated(Object* object) {
    if (lifecycleSuspended_ > 0) return;
    Handle<Object> self(object);
    // The count is fixed up front because components added by a callback are woken by
    // RegisterComponent. The size is still tested on each turn, since a callback may also remove
    // some.
    const size_t n = object->components_.size();
    for (size_t i = 0; i < n && self && i < object->components_.size(); ++i) {
        Behaviour* b = AsBehaviour(object->components_[i].get());
        if (!b || b->destroyed_) continue;
        if (!object->activeInHierarchy_) return;  // a callback switched it off again
        // Awake depends only on the object being active: a disabled behaviour gets it too, while
        // OnEnable below waits for enabled_.
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (self && object->activeInHierarchy_ && b->enabled_ && !b->onEnableCalled_ && !b->destroyed_) {
            if (!b->started_) startsPending_ = true;
            b->onEnableCalled_ = true;
            b->OnEnable();
        }
    }
    if (!self) return;
    WalkSnapshot(object->children_, [this, object](Object* c) {
        if (c->parent_ == object && c->activeInHierarchy_) OnActivated(c);
    });
}

void World::OnDeactivated(Object* object) {
    Handle<Object> self(object);
    const size_t n = object->components_.size();
    for (size_t i = 0; i < n && self && i < object->components_.size(); ++i) {
        Behaviour* b = AsBehaviour(object->components_[i].get());
        if (!b) continue;
        if (b->onEnableCalled_) {
            b->onEnableCalled_ = false;
            b->OnDisable();
        }
        routines_->StopAll(b);
    }
    if (!self) return;
    WalkSnapshot(object->children_, [this, object](Object* c) {
        if (c->parent_ == object) OnDeactivated(c);
    });
}

void World::RunPendingStarts() {
    // Cleared before the walk: a Start that enables another behaviour sets it again.
    if (!startsPending_) return;
    startsPending_ = false;
    // Starts run in creation order. If the Start at index 5 enables a behaviour at index 8, this
    // pass still reaches it; one at index 2 waits for the next pass, for which startsPending_ has
    // been set again.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->onEnableCalled_ && !b->started_ && !b->destroyed_) {
            b->started_ = true;
            b->Start();
        }
    }
}

// Unlinks the object from its parent or the roots and hands it to the caller, who must relink it
// or let it be freed. Returns null, changing nothing, if the list does not hold it.
std::unique_ptr<Object> World::TakeOwnership(Object* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& c) { return c.get() == object; });
    if (it == list.end()) return nullptr;
    if (object->InUi()) NoteUiChange();
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    // The watches below it leave the old parents with it.
    if (const int watched = object->transform_->watched_)
        for (Object* p = object->parent_; p; p = p->parent_) p->transform_->watched_ -= watched;
    // Cleared only after the loop above, which climbs from it. With 2 watches in the moved
    // subtree, each former ancestor has now lost 2.
    object->parent_ = nullptr;
    object->ForgetParentLookups();
    return owned;
}

void World::WatchMoves(Object* object, int delta) {
    // Ancestors are counted too, so Transform::Place can tell from one number whether a move
    // affects something watched below. Each positive delta needs an equal negative one later.
    for (Object* o = object; o; o = o->parent_) o->transform_->watched_ += delta;
}

void World::TakeMoved(std::vector<Handle<Object>>& out) {
    out.clear();
    out.swap(moved_);  // both lists keep their room from step to step
    // With the flag cleared, the next change lists the object again. Entries destroyed in the
    // meantime stay in `out` as empty handles, so callers must test each one.
    for (const Handle<Object>& h : out)
        if (Object* o = h.Get()) o->transform_->listed_ = false;
}

// Runs the closing callbacks once and frees nothing. A behaviour that was never awoken gets no
// OnDestroy.
void World::FinishDestroy(Behaviour* b) {
    if (b->destroyed_) return;
    b->destroyed_ = true;
    if (b->onEnableCalled_) {
        b->onEnableCalled_ = false;
        b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    routines_->StopAll(b);
}

void World::FinishDestroy(Object* object) {
    Handle<Object> self(object);
    WalkSnapshot(object->children_, [this](Object* c) { FinishDestroy(c); });
    if (!self) return;
    const size_t n = object->components_.size();
    for (size_t i = 0; i < n && self && i < object->components_.size(); ++i)
        if (Behaviour* b = AsBehaviour(object->components_[i].get())) FinishDestroy(b);
}

void World::DestroyNow(Object* object) {
    Handle<Object> self(object);
    // Marked first so that a Destroy call from one of its own callbacks does not queue it again.
    object->pendingDestroy_ = true;
    FinishDestroy(object);
    // Read again because a callback may already have freed the object through DestroyImmediate.
    if (Object* o = self.Get()) {
        std::unique_ptr<Object> owned = TakeOwnership(o);
        owned.reset();
    }
}

void World::RunDestruction() {
    const double now = Time::timeAsDouble();
    // An object given a delay of 2 at time 10 is due at 12 and goes in the first frame whose
    // scaled time has reached that. Destroy without a delay only appends to pendingDestroy_, so
    // this loop's own list does not change, and the rounds below handle the object in the same
    // call.
    for (auto& t : timedDestroy_)
        if (t.at <= now)
            if (Object* o = t.object.Get()) Destroy(o);
    std::erase_if(timedDestroy_, [now](const TimedDestroy& t) { return t.at <= now || !t.object; });

    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) break;
        std::vector<Handle<Component>> components;
        // Swapping empties the queue before any callback runs, so whatever OnDestroy queues is
        // left for the next round instead of growing the list being walked.
        components.swap(pendingComponentDestroy_);
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            if (Behaviour* b = AsBehaviour(c)) FinishDestroy(b);
            if (Component* still = h.Get()) {
                Object* owner = still->gameObject();
                // Done while the component is still alive, since its slots are found through its
                // own stored indices; detaching then frees it.
                UnregisterComponent(still);
                owner->DetachComponent(still).reset();
            }
        }
        std::vector<Handle<Object>> objects;
        objects.swap(pendingDestroy_);
        for (auto& h : objects)
            if (Object* o = h.Get()) DestroyNow(o);
    }
    if (!pendingDestroy_.empty()) Log::Error("Destruction chain did not settle; the rest waits a frame");
}

void World::CompactBehaviours() {
    // Compacts only with at least 64 gaps that make up a quarter of the list: 64 gaps in 256 slots
    // qualify, 64 in 257 do not. This must not run during an index walk, so Tick calls it last.
    if (behaviourHoles_ < 64 || behaviourHoles_ * 4 < behaviours_.size()) return;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    for (size_t w = 0; w < 3; ++w) {
        std::erase(walks_[w], nullptr);
        for (size_t i = 0; i < walks_[w].size(); ++i) walks_[w][i]->walkIndex_[w] = i;
    }
    behaviourHoles_ = 0;
}

void World::Tick() {
    current_ = this;
    Time::BeginFrame();
    scenes_->Process();

    // Fixed steps on scaled time; the capped frame delta bounds the catch-up.
    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    // With a cap of 0.25 and a step of 0.125 this gives 2 + 1 = 3; the extra step leaves room for
    // time carried over from earlier frames.
    const int maxSteps = std::max(1, int(std::ceil(Time::maximumDeltaTime_ / step)) + 1);
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under a full step still count. The
    // accumulator may then fall slightly below zero, and the next frame makes up for it.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        const std::vector<Behaviour*>& fixed = walks_[kFixedUpdateList];
        // Taken before the pending starts, so a behaviour created by a Start waits for a later
        // walk. Indexing is needed because such additions may reallocate the list.
        const size_t n = fixed.size();
        RunPendingStarts();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = fixed[i]; b && b->started_ && b->onEnableCalled_) b->FixedUpdate();
        // Walks a copy, because a hook that first uses a service adds a system to systems_.
        for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->FixedStep(*this);
        routines_->ResumeFixed();
        Time::inFixedStep_ = false;
    }
    // Time still owed after the last allowed step is dropped, so a slow stretch does not burden
    // the frames after it.
    if (steps == maxSteps && fixedAccumulator_ >= step) fixedAccumulator_ = 0;

    InputFeed::BeginFrame();
    for (bool pause : Application::TakePauseEvents()) {
        const size_t count = behaviours_.size();
        // Only onEnableCalled_ is tested, so a behaviour may hear of a pause before its Start has
        // run.
        for (size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours_[i]; b && b->onEnableCalled_) b->OnApplicationPause(pause);
    }
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->BeginFrame(*this);

    const std::vector<Behaviour*>& updates = walks_[kUpdateList];
    const size_t n = updates.size();
    RunPendingStarts();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = updates[i]; b && b->started_ && b->onEnableCalled_) b->Update();

    routines_->ResumeFrame();
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->Animate(*this);

    const std::vector<Behaviour*>& lates = walks_[kLateUpdateList];
    // Counted after Update, so behaviours made there are included, but started_ is still false for
    // them and the loop passes them over.
    const size_t m = lates.size();
    for (size_t i = 0; i < m; ++i)
        if (Behaviour* b = lates[i]; b && b->started_ && b->onEnableCalled_) b->LateUpdate();

    RunDestruction();
    for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->Render(*this);
    routines_->ResumeEndOfFrame();
    CompactBehaviours();
}

void World::Step(double frameSeconds) {
    ENGINE_ASSERT(manualClock_, "World::Step needs a manual clock");
    if (!manualClock_) {
        Log::Error("World::Step needs a manual clock");
        return;
    }
    manualClock_->Advance(frameSeconds);
    Tick();
}

void World::Advance(double seconds, double fps) {
    const double frame = 1.0 / std::max(1.0, fps);
    double remaining = seconds;
    // Advancing 0.25 seconds at 10 fps runs frames of 0.1, 0.1 and 0.05. The tolerance prevents an
    // extra frame made of rounding error, and zero or negative seconds run none.
    while (remaining > 1e-9) {
        const double dt = std::min(frame, remaining);
        Step(dt);
        remaining -= dt;
    }
}

}  // namespace engine
