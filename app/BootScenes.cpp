#include "BootScenes.h"

#include <string>

#include "battle/BattleManager.h"
#include "data/DataTables.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "profile/DataManager.h"
#include "profile/ProfileBoot.h"
#include "profile/ProfileSeam.h"

namespace boot {
namespace {

// Battle lane layout: 5 columns across x, 20 rows along z, road blocks in front of row 0.
constexpr int kColumns = 5;
constexpr int kRows = 20;
constexpr float kCellWidth = 2.4f;
constexpr float kCellDepth = 2.25f;

// Starts the main scene's load, shows its progress and leaves once the main scene is up.
class SceneLoader : public engine::Behaviour {
protected:
    void Start() override { StartCoroutine(Load()); }

private:
    engine::Routine Load() {
        auto op = world()->scenes().LoadSceneAsync(kMainScene);
        if (!op) co_return;
        int shown = -1;
        while (!op->isDone()) {
            const int percent = int(op->progress() * 100.f + 0.5f);
            if (percent != shown) {
                shown = percent;
                engine::Log::Info("加载中 " + std::to_string(percent) + "%");
            }
            co_await engine::NextFrame{};
        }
        engine::Log::Info("加载中 100%");
        world()->Destroy(gameObject());
    }
};

engine::Object* AddBox(engine::World& w, const std::string& name, engine::Object* parent, glm::vec3 pos,
                       glm::vec3 scale, glm::vec4 color, const char* mesh = "box") {
    engine::Object* o = w.CreateObject(name, parent);
    o->transform()->setLocalPosition(pos);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material.setColor(color);
    return o;
}

void BuildLoader(engine::World& w) {
    engine::Object* cam = w.CreateObject("LoaderCamera");
    cam->setTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->backgroundColor = {0, 0, 0, 1};
    w.DontDestroyOnLoad(cam);
    engine::Object* loader = w.CreateObject("LoadAsyncScene");
    w.DontDestroyOnLoad(loader);
    loader->AddComponent<SceneLoader>();
    // The loader's camera goes with the loader once the main scene has its own.
    cam->SetParent(loader);
}

void BuildMain(engine::World& w) {
    // Read the designer tables one per frame, then load or create the profile.
    // The profile reads the battle's idle map through its hook.
    ProfileSeam::IdleMapDataNow = [] { return BattleManager::idleMapDataNow; };
    engine::Object* data = w.CreateObject("DataManager");
    data->AddComponent<DataManager>();
    auto* tables = data->AddComponent<DataTables>();
    tables->StartCoroutine(tables->Init());
    data->AddComponent<ProfileBoot>();

    engine::Object* camera = w.CreateObject("BattleCamera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({0, 14, -12});
    camera->transform()->setEulerAngles({38, 0, 0});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 55;
    cam->depth = 1;
    cam->backgroundColor = {0.55f, 0.7f, 0.85f, 1};

    engine::Object* light = w.CreateObject("Directional Light");
    light->transform()->setEulerAngles({50, -30, 0});
    light->AddComponent<engine::Light>()->intensity = 1.1f;

    engine::Object* ground = w.CreateObject("BattleGround");
    AddBox(w, "Field", ground, {0, -0.12f, 18}, {4, 1, 8}, {0.3f, 0.34f, 0.26f, 1}, "plane");
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const bool dark = (row + col) % 2 == 0;
            const float x = (float(col) - (kColumns - 1) / 2.f) * kCellWidth;
            const float z = (float(row) + 0.5f) * kCellDepth;
            AddBox(w, "Cell_" + std::to_string(row) + "_" + std::to_string(col), ground, {x, -0.05f, z},
                   {kCellWidth * 0.96f, 0.1f, kCellDepth * 0.96f},
                   dark ? glm::vec4(0.36f, 0.42f, 0.3f, 1) : glm::vec4(0.42f, 0.48f, 0.34f, 1));
        }

    engine::Object* blocks = w.CreateObject("RoadBlockGroup");
    for (int col = 0; col < kColumns; ++col) {
        const float x = (float(col) - (kColumns - 1) / 2.f) * kCellWidth;
        AddBox(w, "RoadBlock_" + std::to_string(col), blocks, {x, 0.6f, -0.8f},
               {kCellWidth * 0.9f, 1.2f, 0.6f}, {0.55f, 0.45f, 0.35f, 1});
    }
    AddBox(w, "Hero", nullptr, {0, 0.9f, -2.6f}, {0.8f, 0.9f, 0.8f}, {0.2f, 0.4f, 0.85f, 1}, "capsule");
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::Register(kLoaderScene, BuildLoader);
    engine::SceneManager::Register(kMainScene, BuildMain);
}

}  // namespace boot
