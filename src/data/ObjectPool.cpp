/*
 * Hands out scene objects by resource path and takes them back for reuse. LoadFromResources pops
 * an idle object or instantiates the template and records its path; PutIntoPool looks that path up
 * to file the object again. ObjPool and ObjLiftTime must stay parallel, and idleSlots_ must mirror
 * the idle lists, so code that changes one has to change the others. Update runs a periodic sweep
 * that ages idle objects and destroys the expired ones.
 */
#include "data/ObjectPool.h"

#include <utility>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ObjectPool, FIELD(ObjLiftTimeMax), FIELD(CheckLifeTimeMax));

ObjectPool* ObjectPool::Active = nullptr;

namespace {

// Destroyed, or about to be at the end of this frame (itself or an ancestor).
bool IsGoing(const engine::Object* obj) {
    // Parents count because destroying an ancestor takes its children along.
    for (const engine::Object* o = obj; o; o = o->parent())
        if (o->pendingDestroy()) return true;
    return false;
}

// Generation in the high half, index in the low half: generation 2, index 5 gives 0x200000005. A
// reused slot with a new generation therefore gets a different key.
uint64_t SlotKey(engine::SlotId id) {
    return uint64_t(id.generation) << 32 | id.index;
}

// Whether the object behind an instance id still exists (ids are never reused).
bool IsLive(int64_t instanceID) {
    const auto bits = uint64_t(instanceID);
    return engine::SlotTable::Resolve(engine::SlotId{uint32_t(bits), uint32_t(bits >> 32)}) != nullptr;
}

}  // namespace

void ObjectPool::Awake() {
    Active = this;
}

void ObjectPool::OnDestroy() {
    // If another pool has become Active since, it must stay so when this one goes.
    if (Active == this) Active = nullptr;
}

engine::Object* ObjectPool::LoadFromResources(const std::string& Path, bool /*ForceActive*/) {
    ObjectPool* pool = Active;
    if (pool) {
        if (engine::Object* obj = pool->TakeOutObj(Path)) {
            // Counted before activation, so code that activation runs already sees the new turn.
            // An object starts at 0, its first return makes 1 and the next take 2.
            ++pool->ObjTurns[obj->GetInstanceID()];
            if (!obj->activeSelf()) obj->SetActive(true);
            obj->SetParent(nullptr, true);
            return obj;
        }
    }
    auto tmpl = engine::Resources::LoadTemplate(Path);
    engine::World* world = pool ? pool->world() : engine::World::Current();
    if (!tmpl || !world) return nullptr;
    engine::Object* obj = engine::Instantiate(*world, *tmpl);
    // A take before any pool exists is not recorded.
    if (obj && pool) pool->ObjHashCodePath[obj->GetInstanceID()] = Path;
    return obj;
}

// Pops the newest entry from both lists and its key from idleSlots_. One entry is tried per call:
// if its object is gone or going, the result is null and LoadFromResources builds a new instance.
engine::Object* ObjectPool::TakeOutObj(const std::string& Path) {
    auto objs = ObjPool.find(Path);
    if (objs == ObjPool.end() || objs->second.empty()) return nullptr;
    engine::Handle<engine::Object> last = objs->second.back();
    objs->second.pop_back();
    idleSlots_.erase(SlotKey(last.slotId()));
    auto lives = ObjLiftTime.find(Path);
    if (lives != ObjLiftTime.end() && !lives->second.empty()) lives->second.pop_back();
    engine::Object* obj = last.Get();
    return obj && !IsGoing(obj) ? obj : nullptr;
}

void ObjectPool::PutIntoPool(engine::Object* Obj) {
    ObjectPool* pool = Active;
    if (!pool || !Obj) return;
    auto record = pool->ObjHashCodePath.find(Obj->GetInstanceID());
    if (record == pool->ObjHashCodePath.end() || record->second.empty()) {
        // Without a recorded path there is no list to file it under.
        Obj->world()->Destroy(Obj);
        return;
    }
    // Copied: deactivating runs OnDisable, which may take or return other objects.
    const std::string path = record->second;
    // Deactivated before it is filed, so a take made from OnDisable cannot be handed this same
    // object.
    if (Obj->activeSelf()) Obj->SetActive(false);
    // PutIntoObjPool leaves the set unchanged for an object that is already idle, so comparing
    // sizes tells a real return from a repeat.
    const size_t idleBefore = pool->idleSlots_.size();
    pool->PutIntoObjPool(path, Obj);
    if (pool->idleSlots_.size() != idleBefore) ++pool->ObjTurns[Obj->GetInstanceID()];  // not a repeat
    Obj->SetParent(pool->gameObject(), true);
    Obj->transform()->setLocalPosition({0, 0, 0});
}

void ObjectPool::PutIntoObjPool(const std::string& Path, engine::Object* Obj) {
    auto& objs = ObjPool[Path];
    auto& lives = ObjLiftTime[Path];
    // Returned twice: it keeps the life of its first return.
    if (!idleSlots_.insert(SlotKey(Obj->slotId())).second) return;
    objs.emplace_back(Obj);
    lives.push_back(ObjLiftTimeMax);
}

uint32_t ObjectPool::Turn(const engine::Object* Obj) {
    if (!Active || !Obj) return 0;
    auto it = Active->ObjTurns.find(Obj->GetInstanceID());
    return it == Active->ObjTurns.end() ? 0 : it->second;
}

void ObjectPool::RemoveFromPool(engine::Object* Obj) {
    if (Active && Obj) Active->ObjHashCodePath.erase(Obj->GetInstanceID());
}

void ObjectPool::PutEffectIntoPool(engine::Object* Obj, float HideTime) {
    if (Obj) {
        // Only what is shown stops; nothing here switches them on again, a later taker does.
        for (auto* emitter : Obj->GetComponentsInChildren<engine::ParticleEmitter>())
            emitter->emitting = false;
        for (auto* line : Obj->GetComponentsInChildren<engine::LineRenderer>()) line->setEnabled(false);
    }
    // The coroutine holds a handle, not the raw pointer, because the object may be destroyed
    // during the wait.
    StartCoroutine(HideAndReturn(engine::Handle<engine::Object>(Obj), HideTime));
}

engine::Routine ObjectPool::HideAndReturn(engine::Handle<engine::Object> Obj, float HideTime) {
    co_await engine::WaitForSeconds{HideTime};
    engine::Object* obj = Obj.Get();
    if (!obj || IsGoing(obj)) co_return;
    obj->SetActive(false);
    PutIntoPool(obj);
}

void ObjectPool::Update() {
    CheckLifeTime += engine::Time::deltaTime();
    if (CheckLifeTime < CheckLifeTimeMax) return;
    CheckLifeTime = 0;
    Sweep();
}

// With the default values a life of 120 goes 90, 60, 30, 0 and ends at the fourth sweep. An object
// returned just before a sweep thus idles about 90 s, one returned just after it about 120 s.
void ObjectPool::Sweep() {
    std::vector<engine::Object*> expired;
    for (auto& [path, lives] : ObjLiftTime) {
        auto& objs = ObjPool[path];
        // Survivors are copied to new lists in step, which keeps their order and the index match
        // between object and life.
        std::vector<engine::Handle<engine::Object>> keptObjs;
        std::vector<float> keptLives;
        for (size_t i = 0; i < lives.size() && i < objs.size(); ++i) {
            const float life = lives[i] - CheckLifeTimeMax;
            if (life > 0) {
                keptObjs.push_back(objs[i]);
                keptLives.push_back(life);
                continue;
            }
            idleSlots_.erase(SlotKey(objs[i].slotId()));
            // A handle whose object is already gone is simply dropped once its life runs out.
            if (engine::Object* obj = objs[i].Get()) expired.push_back(obj);
        }
        objs = std::move(keptObjs);
        lives = std::move(keptLives);
    }
    // Destruction waits until the loop over the lists is done, so nothing it sets off can alter a
    // map being iterated. The records go first, while the instance id can still be read.
    for (engine::Object* obj : expired) {
        ObjHashCodePath.erase(obj->GetInstanceID());
        ObjTurns.erase(obj->GetInstanceID());
        obj->world()->Destroy(obj);
    }
    // Objects destroyed by their takers leave their records behind; an endless run must not
    // collect them.
    std::erase_if(ObjHashCodePath, [](const auto& record) { return !IsLive(record.first); });
    std::erase_if(ObjTurns, [](const auto& record) { return !IsLive(record.first); });
}
