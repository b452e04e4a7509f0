#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/WebTime.h"

// The loader of the first scene: loads the main scene behind a percentage text, darkens to black,
// waits there until the main scene may be seen (LoadFinish), fades out and removes itself.
class LoadAsyncScene : public engine::Behaviour {
public:
    inline static LoadAsyncScene* Active = nullptr;
    // Set once the main scene may be seen, so the loader fades out.
    inline static bool& LoadFinish = WebTime::LoadFinish;
    static void ResetStatics() {
        Active = nullptr;
        LoadFinish = false;
    }

    engine::Handle<engine::Text> progress;
    float progressValue = 0;
    std::string nextSceneName;
    std::shared_ptr<engine::SceneLoadOperation> async;
    engine::Handle<engine::Image> Black;
    float BlackTime = 1;
    int BlackStep = 0;  // 0 loading, 1 darkening and waiting, 2 fading out
    engine::Handle<engine::Object> UIObj;
    engine::Handle<engine::Object> CameraObj;
    float LastProgress = 0;

    // Called by the anti-addiction gate once the player may play.
    void LoadBegin();
    engine::Routine LoadScene();
    // The ad layer's start with the local user id; the desktop has no native ad layer.
    static void InitAdsSdk();
    static void SetAgreePrivacyStrategy(bool b);

    static std::string ProgressText(int percent);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
