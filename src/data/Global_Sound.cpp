#include <algorithm>

#include "data/Global.h"

namespace {

std::vector<Global::SoundRequest>& Requests() {
    static std::vector<Global::SoundRequest> requests;
    return requests;
}

// A running game asks for a sound on every shot; the record keeps the latest ones, dropping the
// oldest half once it is full.
constexpr size_t MaxRequests = 4096;

void Remember(const Global::SoundRequest& request) {
    auto& list = Requests();
    if (list.size() >= MaxRequests) list.erase(list.begin(), list.begin() + MaxRequests / 2);
    list.push_back(request);
}

}  // namespace

engine::Handle<engine::AudioSource> Global::PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop,
                                                    float volume) {
    Remember({"PlaySFX", Name, isBattleSfx, Loop, volume, 0, 0});
    return {};
}

void Global::StopSFX(engine::Handle<engine::AudioSource>) {
    Remember({"StopSFX", "", false, false, 0, 0, 0});
}

void Global::StopSFX(const std::string& Name) {
    Remember({"StopSFX", Name, false, false, 0, 0, 0});
}

bool Global::IsPlayingSFX(const std::string& Name) {
    Remember({"IsPlayingSFX", Name, false, false, 0, 0, 0});
    return false;
}

void Global::PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop) {
    Remember({"PlayBGM", clipName, false, isLoop, 0, fadeOutTime, fadeInTime});
}

void Global::StopBGM(float fadeOutTime) {
    Remember({"StopBGM", "", false, false, 0, fadeOutTime, 0});
}

float Global::SetVolumeByDistance(float D) {
    return 1 + (0.4f - 1) * (std::clamp(D, 4.f, 40.f) - 4) / 36;
}

const std::vector<Global::SoundRequest>& Global::SoundRequestsForTests() {
    return Requests();
}

void Global::ClearSoundRequestsForTests() {
    Requests().clear();
}
