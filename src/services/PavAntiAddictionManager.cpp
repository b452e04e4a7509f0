/*
 * Holds the start-up until an answer code allows play, then tells the loader scene to begin.
 * Enabling the component starts StartKit, which waits a frame and passes the local answer to
 * OnResult; that either starts the delayed load, starts StartKit again or does nothing more.
 */
#include "services/PavAntiAddictionManager.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "screens/LoadAsyncScene.h"

int PavAntiAddictionManager::LocalAnswer() {
    const auto file = engine::Resources::Locate(SettingsPath, {".json"});
    // A missing file means play, without a warning.
    if (!file) return kMayPlay;
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which fails is_object and ends
    // in the warning below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object() || !j.contains("resultCode") || !j["resultCode"].is_number_integer()) {
        engine::Log::Warning(std::string("The setting ") + SettingsPath +
                             " has no whole resultCode; playing");
        return kMayPlay;
    }
    return j["resultCode"].get<int>();
}

void PavAntiAddictionManager::OnEnable() {
    StartCoroutine(StartKit());
}

engine::Routine PavAntiAddictionManager::StartKit() {
    // The wait also spaces out repeats: a setting that stays at 9002 is read again about once a
    // frame instead of in an endless loop within one.
    co_await engine::NextFrame{};  // the kit answers later, on the main thread
    OnResult(LocalAnswer());
}

void PavAntiAddictionManager::OnResult(int code) {
    if (code == kMayPlay)
        StartCoroutine(DelayLoad());
    else if (code == kAskAgain)
        StartCoroutine(StartKit());
}

engine::Routine PavAntiAddictionManager::DelayLoad() {
    co_await engine::WaitForSeconds{0.1f};
    if (LoadAsyncScene::Active) LoadAsyncScene::Active->LoadBegin();
}
