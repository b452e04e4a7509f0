/*
 * Plays the logo's sounds and music, and can freeze its animators. The handlers look up the active
 * sound manager at the moment they are called, so without one the logo simply runs silent. The
 * registrations at the end list the handlers as messages and the animator list as a field, so a
 * renamed member has to be changed there too.
 */
#include "screens/LogoScript.h"

#include <string_view>

#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/resource/TypeRegistry.h"

namespace {
void Play(std::string_view name) {
    if (SoundManager* sound = SoundManager::Active) (void)sound->PlaySoundEffect(name, false, 1);
}
}  // namespace

void LogoScript::PlaySound1() {
    Play("Zombie1");
}
void LogoScript::PlaySound2() {
    Play("Zombie2");
}
void LogoScript::PlaySound3() {
    Play("GunReload");
}
void LogoScript::PlaySound4() {
    Play("TakePhoto");
}
void LogoScript::PlaySound5() {
    Play("LogoFly");
}
void LogoScript::PlaySound6() {
    Play("LogoFinish");
}

void LogoScript::PlayBGM() {
    if (SoundManager* sound = SoundManager::Active) sound->PlayBGM("Wind Loop 1", 0.5f, 0.5f, true);
}

void LogoScript::StopBGM() {
    if (SoundManager* sound = SoundManager::Active) sound->StopBGM(0.5f);
}

void LogoScript::StopAllAnimation() {
    // Disabling leaves the components in place; a handle that yields no animator is skipped.
    for (const auto& a : animators)
        if (engine::Animator* animator = a.Get()) animator->setEnabled(false);
}

REGISTER_COMPONENT(LogoScript, FIELD(animators));
REGISTER_MESSAGES(LogoScript, MESSAGE(PlaySound1), MESSAGE(PlaySound2), MESSAGE(PlaySound3),
                  MESSAGE(PlaySound4), MESSAGE(PlaySound5), MESSAGE(PlaySound6), MESSAGE(PlayBGM),
                  MESSAGE(StopBGM), MESSAGE(StopAllAnimation));
