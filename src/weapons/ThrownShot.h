#pragma once
#include <string>

#include "data/ObjectPool.h"
#include "engine/core/Object.h"

// Takes a thrown or launched shot from the pool by its row path, with the shot kind T on it. A
// missing path or template gives none (the pool logs the template); a template without the kind
// goes back to the pool and is said once by its path, so the weapon skips that shot and goes on.
class ThrownShot {
public:
    template <class T>
    static T* Take(const std::string& path, engine::Object*& obj) {
        obj = nullptr;
        if (path.empty() || path == "null") return nullptr;
        obj = ObjectPool::LoadFromResources(path, true);
        if (!obj) return nullptr;
        if (T* shot = obj->GetComponent<T>()) return shot;
        ObjectPool::PutIntoPool(obj);
        obj = nullptr;
        SayMissingKind(path);
        return nullptr;
    }

private:
    static void SayMissingKind(const std::string& path);
};
