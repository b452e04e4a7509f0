#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneManager;

// Engine services that run at set points of the frame (physics, animators, rendering...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(World&) {}   // after FixedUpdate, once per fixed step
    virtual void BeginFrame(World&) {}  // after this frame's input, before Update
    virtual void Animate(World&) {}     // after routines, before LateUpdate
    virtual void Render(World&) {}      // after deferred destruction
};

// The scene: owns the root objects, drives one frame at a time. See Tick() for the frame order.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr);  // null: the real clock
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // Changing the scene while the world walks it. Any callback (Awake, OnEnable, Start, the
    // updates, routines, OnDisable, OnDestroy, a service's hooks) may:
    //  - create objects and add components: they get Awake and OnEnable at once (after
    //    ActivateTree while a template builds), and Start just before their first update; a walk
    //    already under way does not reach them, so nothing made during Update is updated that frame;
    //  - Destroy objects and components: they are marked and stay usable until the next destruction
    //    step (9 below), where OnDisable and OnDestroy run, children first; handles read as none
    //    from then on. DestroyImmediate is for tests and tear-down only;
    //  - deactivate an object or disable a behaviour: OnDisable runs at once, the behaviours'
    //    routines end, and the rest of the frame's walks skip them;
    //  - reparent: the activation walks skip a child that has left the parent they walk.
    // Every walk takes its list as handles before the first callback and re-reads each entry when
    // its turn comes (WalkSnapshot in World.cpp), so a destroyed entry is skipped, never touched.

    // Creates an active object at the root (or under `parent`, keeping a zero local placement).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Destruction waits for the end of the frame (or `delay` scaled seconds more).
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);  // tests and tear-down only
    void DontDestroyOnLoad(Object* object);

    // One frame:
    //  1. time advances (deltaTime = min(real delta, maximumDeltaTime) * timeScale)
    //  2. scene loads that are due
    //  3. fixed steps while the accumulator holds one: FixedUpdate, systems' FixedStep, routines
    //     waiting for the fixed step (none at timeScale 0)
    //  4. input for this frame, the application's pause and resume (OnApplicationPause, in the
    //     order they came), then systems' BeginFrame (UI events)
    //  5. Start where due, then Update
    //  6. routines: next frame, scaled and real-time waits, conditions, nested routines, async ops
    //  7. animators (systems' Animate)
    //  8. LateUpdate
    //  9. timed and deferred destruction (OnDisable, OnDestroy, children first)
    // 10. render (systems' Render)
    // 11. routines waiting for the end of the frame
    void Tick();
    // Test driver: runs frames of 1/fps seconds on the manual clock until `seconds` have passed.
    void Advance(double seconds, double fps = 60);
    void Step(double frameSeconds);  // one frame of the given length on the manual clock
    ManualClock* manualClock() const { return manualClock_; }

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }
    // Grows whenever something the interface's layout reads may have changed: placement, activation,
    // parents, sibling order, components or their switches of an object the layout has met (or of a
    // child of one), and the canvas list. The interface lays out again only when it moved.
    uint64_t uiVersion() const { return uiVersion_; }
    void NoteUiChange() { ++uiVersion_; }
    Object* Find(std::string_view path) const;  // "Root/Child/..." from a root object
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // One instance per world of an engine service (physics, animators...), made on first use and
    // freed after every object is gone. T derives from WorldSystem and is built from World&.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        services_.emplace(std::type_index(typeid(T)), std::move(made));
        serviceOrder_.push_back(&ref);
        AddSystem(&ref);
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    // For services that mirror placements (physics): while an object, or one below it, is
    // watched, a change of its local placement or of its parent lists it here once, until the list
    // is taken. So a service reads only what moved, never walking what did not.
    void WatchMoves(Object* object, int delta);
    void TakeMoved(std::vector<Handle<Object>>& out);
    RoutineScheduler& routines() { return *routines_; }
    SceneManager& scenes() { return *scenes_; }

    // While a template builds its tree, lifecycle calls wait; ActivateTree then runs Awake and
    // OnEnable over the new tree, parents first.
    void SuspendLifecycle() { ++lifecycleSuspended_; }
    void ResumeLifecycle() { --lifecycleSuspended_; }
    void ActivateTree(Object* root);

private:
    friend class Object;
    friend class Behaviour;
    friend class SceneManager;
    friend class Transform;

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void OnActivated(Object* object);    // subtree became active in hierarchy
    void OnDeactivated(Object* object);  // subtree became inactive in hierarchy
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void RunPendingStarts();
    void RunDestruction();
    void DestroyNow(Object* object);
    void FinishDestroy(Object* object);  // callbacks for the subtree, children first
    void FinishDestroy(Behaviour* b);
    std::unique_ptr<Object> TakeOwnership(Object* object);
    void CompactBehaviours();

    static World* current_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where one was freed
    // The same, for the Update, LateUpdate and FixedUpdate walks: only the behaviours whose class
    // has its own (see UpdateWalks.h).
    std::vector<Behaviour*> walks_[3];
    size_t behaviourHoles_ = 0;
    bool startsPending_ = false;  // a behaviour was enabled before its Start ran
    std::vector<Handle<Object>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    struct TimedDestroy {
        Handle<Object> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<WorldSystem*> systems_;
    std::vector<Handle<Object>> moved_;  // watched objects moved since the last TakeMoved
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> services_;
    std::vector<WorldSystem*> serviceOrder_;  // freed in reverse order of creation
    double fixedAccumulator_ = 0;
    size_t objectCount_ = 0;
    uint64_t uiVersion_ = 0;
    int lifecycleSuspended_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine
