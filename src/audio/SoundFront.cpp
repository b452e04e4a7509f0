/*
 * Passes each sound request through a common gate and then on to the active sound manager or, for
 * a single channel, to the fading-stop queue. With the gate closed, a play returns an empty
 * handle, a query returns false and the other requests do nothing.
 */
#include "audio/SoundFront.h"

#include "audio/InitSoundManager.h"
#include "audio/SoundManager.h"
#include "data/SoundFrontSeam.h"
#include "engine/core/Object.h"
#include "profile/PlayerDataSave.h"
#include "screens/NewPlayerAnimationMain.h"
#include "ui/UIManager.h"

void SoundFront::Install() {
    SoundFrontSeam::PlaySFX = [](const std::string& n, bool b, bool l, float v) {
        return PlaySFX(n, b, l, v);
    };
    SoundFrontSeam::StopSFXBySource = [](Source s) { StopSFX(s); };
    // StopSFX has two overloads; the parameter type of each lambda picks the one for its slot.
    SoundFrontSeam::StopSFXByName = [](const std::string& n) { StopSFX(n); };
    SoundFrontSeam::IsPlayingSFX = [](const std::string& n) { return IsPlayingSFX(n); };
    SoundFrontSeam::PlayBGM = [](const std::string& n, float o, float i, bool l) { PlayBGM(n, o, i, l); };
    SoundFrontSeam::StopBGM = [](float t) { StopBGM(t); };
}

bool SoundFront::GateOpen() {
    // The test for a live manager is part of the gate, so the functions here may use
    // SoundManager::Active once it has passed.
    return (PlayerDataSave::Save || NewPlayerAnimationMain::Active) && SoundManager::Active;
}

SoundFront::Source SoundFront::PlaySFX(const std::string& Name, bool isBattleSfx, bool Loop, float volume) {
    if (!GateOpen()) return {};
    if (Name == "Null" || Name == "null" || Name.empty()) return {};
    if (!SoundManager::EnableSFX()) return {};
    const UIManager* ui = UIManager::Active;
    // Both objects must be active in the hierarchy. A battle sound asked for at 0.8 is then passed
    // on at 0.08, which the manager still multiplies by the clip's own volume.
    if (isBattleSfx && ui && ui->MainUIObj && ui->MainUIObj->activeInHierarchy() && ui->UIGroupObj &&
        ui->UIGroupObj->activeInHierarchy())
        volume *= 0.1f;
    return SoundManager::Active->PlaySoundEffect(Name, Loop, volume);
}

void SoundFront::StopSFX(Source AS) {
    if (GateOpen() && AS) InitSoundManager::StopSfx(AS);
}

void SoundFront::StopSFX(const std::string& Name) {
    if (GateOpen()) SoundManager::Active->StopSoundEffect(Name);
}

bool SoundFront::IsPlayingSFX(const std::string& Name) {
    return GateOpen() && SoundManager::Active->IsPlayingSoundEffect(Name);
}

void SoundFront::PlayBGM(const std::string& clipName, float fadeOutTime, float fadeInTime, bool isLoop) {
    if (GateOpen()) SoundManager::Active->PlayBGM(clipName, fadeOutTime, fadeInTime, isLoop);
}

void SoundFront::StopBGM(float fadeOutTime) {
    if (GateOpen()) SoundManager::Active->StopBGM(fadeOutTime);
}
