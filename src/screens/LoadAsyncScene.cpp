/*
 * Loads the next scene in a coroutine while Update runs the black cover, the two meeting in
 * BlackStep. LoadScene raises it to 1 when loading is far enough, and Update darkens, waits for
 * LoadFinish and then moves it to 2. Timing uses unscaled time, so the fade also runs while the
 * game is paused.
 */
#include "screens/LoadAsyncScene.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/DataManager.h"

std::string LoadAsyncScene::ProgressText(int percent) {
    return "加载中 " + std::to_string(percent) + "%";
}

void LoadAsyncScene::Start() {
    Active = this;
    LastProgress = 0;
    // The loader and its camera must outlive the scene change, since the fade is still to come.
    world()->DontDestroyOnLoad(gameObject());
    if (CameraObj) world()->DontDestroyOnLoad(CameraObj.Get());
}

// The loader removes itself after the fade; nothing may reach it after that.
void LoadAsyncScene::OnDestroy() {
    if (Active == this) Active = nullptr;
}

void LoadAsyncScene::LoadBegin() {
    StartCoroutine(LoadScene());
}

engine::Routine LoadAsyncScene::LoadScene() {
    co_await engine::WaitForEndOfFrame{};
    async = world()->scenes().LoadSceneAsync(nextSceneName);
    if (!async) co_return;
    while (true) {
        if (async->isDone()) {
            progressValue = 1;
            if (progress) progress->text = ProgressText(100);
            LastProgress = async->progress();
            BlackStep = 1;
            co_return;
        }
        const float p = async->progress();
        // A lower reading than the last is skipped, so the percentage never runs backwards.
        if (p >= LastProgress) {
            int shown = 100;
            if (p < 0.9f) {
                progressValue = p;
                // Cuts to whole percent: p = 0.456 gives 456, then 45. From 0.9 on, 100 is shown.
                shown = int(p * 1000) / 10;
            } else {
                progressValue = 1;
            }
            if (progress) progress->text = ProgressText(shown);
            LastProgress = p;
        }
        if (progressValue >= 0.9f) BlackStep = 1;
        co_await engine::NextFrame{};
    }
}

void LoadAsyncScene::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    auto setAlpha = [this] {
        // The cover stays clear while BlackTime falls from 1 to 0.5, then darkens: 0.25 gives
        // alpha 0.5, and 0 gives full black.
        if (Black) Black->color = {0, 0, 0, std::max(0.f, (0.5f - BlackTime) * 2)};
    };
    if (BlackStep == 1 && BlackTime > 0) {
        BlackTime -= dt;
        if (BlackTime <= 0) {
            if (UIObj) UIObj->SetActive(false);
            if (CameraObj) world()->Destroy(CameraObj.Get());
            BlackTime = 0;
        }
        setAlpha();
    } else if (BlackStep == 1) {
        if (LoadFinish) BlackStep = 2;  // the analytics checkpoint here does nothing
    } else if (BlackStep == 2) {
        // Counting up again runs the same formula backwards; the clamp makes the equality test
        // below exact.
        BlackTime = std::min(BlackTime + dt, 0.5f);
        setAlpha();
        if (BlackTime == 0.5f) world()->Destroy(gameObject());
    }
}

void LoadAsyncScene::InitAdsSdk() {
    (void)DataManager::GetUserID();  // the id the ad layer would be started with
}

void LoadAsyncScene::SetAgreePrivacyStrategy(bool) {}
