/*
 * Passes sound requests on to the functions installed in SoundFrontSeam. Playing, stopping and
 * querying first report the request through Record, then call the matching hook if one is set, so
 * an observer sees the request even when nothing can play it. The distance formula at the end uses
 * neither.
 */
#include <algorithm>

#include "data/Global.h"
#include "data/SoundFrontSeam.h"

namespace {

void Record(Global::SoundRequest request) {
    if (Global::OnSoundRequest) Global::OnSoundRequest(request);
}

}  // namespace

engine::Handle<engine::AudioSource> Global::PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop,
                                                    float volume) {
    Record({"PlaySFX", Name, isBattleSfx, Loop, volume, 0, 0});
    // With no hook installed the caller gets a default-constructed handle.
    return SoundFrontSeam::PlaySFX ? SoundFrontSeam::PlaySFX(Name, isBattleSfx, Loop, volume)
                                   : engine::Handle<engine::AudioSource>();
}

void Global::StopSFX(engine::Handle<engine::AudioSource> AS) {
    Record({"StopSFX", "", false, false, 0, 0, 0});
    if (SoundFrontSeam::StopSFXBySource) SoundFrontSeam::StopSFXBySource(AS);
}

void Global::StopSFX(const std::string& Name) {
    Record({"StopSFX", Name, false, false, 0, 0, 0});
    if (SoundFrontSeam::StopSFXByName) SoundFrontSeam::StopSFXByName(Name);
}

bool Global::IsPlayingSFX(const std::string& Name) {
    Record({"IsPlayingSFX", Name, false, false, 0, 0, 0});
    return SoundFrontSeam::IsPlayingSFX && SoundFrontSeam::IsPlayingSFX(Name);
}

void Global::PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop) {
    Record({"PlayBGM", clipName, false, isLoop, 0, fadeOutTime, fadeInTime});
    if (SoundFrontSeam::PlayBGM) SoundFrontSeam::PlayBGM(clipName, fadeOutTime, fadeInTime, isLoop);
}

void Global::StopBGM(float fadeOutTime) {
    Record({"StopBGM", "", false, false, 0, fadeOutTime, 0});
    if (SoundFrontSeam::StopBGM) SoundFrontSeam::StopBGM(fadeOutTime);
}

// Falls linearly from 1 at distance 4 to 0.4 at distance 40; the clamp holds those end values
// outside that range. D = 22 gives 1 - 0.6 * 18 / 36 = 0.7.
float Global::SetVolumeByDistance(float D) {
    return 1 + (0.4f - 1) * (std::clamp(D, 4.f, 40.f) - 4) / 36;
}

void Global::ResetStatics() {
    ResetDefaultValues();
}
