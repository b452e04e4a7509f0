#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

// Recycles scene objects made from resource templates (shots, effects, markers, pickups) by their
// resource path. A taker owns what it got until it hands it back with PutIntoPool; idle objects
// nobody asks for are destroyed after 90 to 120 s of scaled time.
class ObjectPool : public engine::Behaviour {
public:
    static ObjectPool* Active;  // set in Awake, cleared in OnDestroy
    static void ResetStatics() { Active = nullptr; }

    // Idle objects per path, oldest first; the remaining idle life of each, index for index.
    std::unordered_map<std::string, std::vector<engine::Handle<engine::Object>>> ObjPool;
    std::unordered_map<std::string, std::vector<float>> ObjLiftTime;
    // Instance id -> resource path of every live object the pool made.
    std::unordered_map<int64_t, std::string> ObjHashCodePath;
    // Instance id -> returns and takes so far of every pooled object that has been returned once.
    std::unordered_map<int64_t, uint32_t> ObjTurns;
    float ObjLiftTimeMax = 120;   // idle life given at each return
    float CheckLifeTime = 0;      // scaled seconds since the last sweep
    float CheckLifeTimeMax = 30;  // sweep period, and the life each sweep takes off

    // The most recently returned live object of Path, active and at the scene root; else a new
    // instance of the template (in the template's own active state); none when there is no
    // template. ForceActive changes nothing: a reused object is always active.
    static engine::Object* LoadFromResources(const std::string& Path, bool ForceActive);
    // Deactivates Obj and keeps it idle under the pool; an object the pool did not make (or has
    // forgotten) is destroyed instead. Does nothing without a pool.
    static void PutIntoPool(engine::Object* Obj);
    // Counts every return of Obj into the pool and every take out of it; 0 for an object the pool
    // never handed out again. A taker that kept the count knows whether the object is still its own.
    static uint32_t Turn(const engine::Object* Obj);
    // Forgets that the pool made Obj, so handing it back destroys it.
    static void RemoveFromPool(engine::Object* Obj);
    // Stops the effect's shown particle emitters and line renderers at once and returns it
    // HideTime scaled seconds later, unless it is destroyed meanwhile.
    void PutEffectIntoPool(engine::Object* Obj, float HideTime);

    engine::Object* TakeOutObj(const std::string& Path);
    void PutIntoObjPool(const std::string& Path, engine::Object* Obj);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine HideAndReturn(engine::Handle<engine::Object> Obj, float HideTime);
    void Sweep();

    // The objects of every idle list, so that a return finds a repeat without scanning its list.
    std::unordered_set<uint64_t> idleSlots_;
};
