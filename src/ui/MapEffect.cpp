#include "ui/MapEffect.h"

#include <algorithm>

#include "data/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(MapEffect);
// The end of the hide animation hands the effect back.
REGISTER_MESSAGES(MapEffect, MESSAGE(PutIntoPool));

void MapEffect::OnEnable() {
    animator = gameObject()->GetComponent<engine::Animator>();
    mapEffects.push_back(this);
}

void MapEffect::OnDestroy() {
    std::erase(mapEffects, this);
}

std::string MapEffect::TemplateName() const {
    if (ObjectPool* pool = ObjectPool::Active) {
        auto it = pool->ObjHashCodePath.find(gameObject()->GetInstanceID());
        if (it != pool->ObjHashCodePath.end()) return it->second;
    }
    return gameObject()->name();
}

void MapEffect::Hide() {
    if (!gameObject()->activeInHierarchy()) return;
    engine::Animator* a = animator.Get();
    const bool hideAnimation = a && a->HasParameter("Hide");
    if (hideAnimation && a->isActiveAndEnabled()) {
        a->SetTrigger("Hide");
        return;
    }
    // An animator without its hide trigger would keep the effect on the field for good.
    if (a && !hideAnimation) {
        const std::string name = TemplateName();
        if (reported.insert(name).second)
            engine::Log::Warning("MapEffect '" + name +
                                 "': its animator has no \"Hide\" trigger; it goes back at once");
    }
    PutIntoPool();
}

void MapEffect::PutIntoPool() {
    if (auto it = std::find(mapEffects.begin(), mapEffects.end(), this); it != mapEffects.end())
        mapEffects.erase(it);
    ObjectPool::PutIntoPool(gameObject());
}

void MapEffect::ClearMapEffects() {
    // A return takes the entry off the list, so walk from the newest on a copy.
    const std::vector<MapEffect*> listed = mapEffects;
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
        if (std::find(mapEffects.begin(), mapEffects.end(), *it) != mapEffects.end()) (*it)->PutIntoPool();
}
