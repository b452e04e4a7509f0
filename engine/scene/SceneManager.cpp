/*
 * Switches scenes by destroying the old roots and running the registered builder of the new scene.
 * Requests only record what to load; Process carries them out, first the direct load and then one
 * step of the asynchronous one. A scene must be registered before a load of it is asked for.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr float kLoadStep = 0.3f;  // progress per frame while the scene "loads"
constexpr float kReady = 0.9f;     // where a load waits for activation
}  // namespace

std::map<std::string, SceneManager::Builder>& SceneManager::registry() {
    // Built on first use, so Register may be called during static initialisation, whatever the
    // order.
    static std::map<std::string, Builder> r;
    return r;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    registry()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return registry().count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    // A later request before the next Process replaces this one.
    pending_ = name;
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    if (async_ && !async_->done_) {
        Log::Warning("A scene load is already running; the new request waits for it");
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene_ = name;
    async_ = op;
    return op;
}

void SceneManager::Process() {
    if (!pending_.empty()) {
        std::string name;
        // Empties pending_ before the builder runs, so a LoadScene made inside the builder is kept
        // for the next Process.
        name.swap(pending_);
        Switch(name);
    }
    if (async_ && !async_->done_) {
        if (async_->progress_ < kReady) {
            // Progress goes 0.3, 0.6, 0.9 in three calls; the fourth can activate the scene.
            async_->progress_ = std::min(kReady, async_->progress_ + kLoadStep);
        } else if (async_->allowSceneActivation) {
            Switch(async_->scene_);
            async_->progress_ = 1.f;
            async_->done_ = true;
        }
    }
}

void SceneManager::Switch(const std::string& name) {
    // Collected as handles first, so the loop does not walk roots() while destroying, and a root
    // already gone is skipped.
    std::vector<Handle<Object>> old;
    for (const auto& r : world_.roots())
        if (!r->keepOnSceneChange_) old.emplace_back(r.get());
    for (auto& h : old)
        if (Object* o = h.Get()) world_.DestroyNow(o);
    // Set before building, so the builder already sees the new name.
    active_ = name;
    registry()[name](world_);
}

}  // namespace engine
