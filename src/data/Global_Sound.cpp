#include <algorithm>

#include "data/Global.h"

namespace {

std::vector<Global::SoundRequest>& Requests() {
    static std::vector<Global::SoundRequest> requests;
    return requests;
}

}  // namespace

engine::Handle<engine::AudioSource> Global::PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop,
                                                    float volume) {
    Requests().push_back({"PlaySFX", Name, isBattleSfx, Loop, volume, 0, 0});
    return {};
}

void Global::StopSFX(engine::Handle<engine::AudioSource>) {
    Requests().push_back({"StopSFX", "", false, false, 0, 0, 0});
}

void Global::StopSFX(const std::string& Name) {
    Requests().push_back({"StopSFX", Name, false, false, 0, 0, 0});
}

bool Global::IsPlayingSFX(const std::string& Name) {
    Requests().push_back({"IsPlayingSFX", Name, false, false, 0, 0, 0});
    return false;
}

void Global::PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop) {
    Requests().push_back({"PlayBGM", clipName, false, isLoop, 0, fadeOutTime, fadeInTime});
}

void Global::StopBGM(float fadeOutTime) {
    Requests().push_back({"StopBGM", "", false, false, 0, fadeOutTime, 0});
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
