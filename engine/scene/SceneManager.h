#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class World;

// Progress of an asynchronous scene load. It stops at 0.9 until activation is allowed.
class SceneLoadOperation : public AsyncOperation {
public:
    bool allowSceneActivation = true;
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes are built by code: a builder creates the scene's objects in the world.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    explicit SceneManager(World& world) : world_(world) {}

    // Switches at the start of the next frame: every root object not kept across scene changes
    // is destroyed, then the new scene is built.
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return active_; }

    void Process();  // the world calls this once per frame

private:
    void Switch(const std::string& name);
    static std::map<std::string, Builder>& registry();

    World& world_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<SceneLoadOperation> async_;
};

}  // namespace engine
