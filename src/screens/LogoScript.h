#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

// The logo animation of the first scene. Its clips call these as events; the sounds and the
// music go to the sound manager directly.
class LogoScript : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Animator>> animators;

    void PlaySound1();
    void PlaySound2();
    void PlaySound3();
    void PlaySound4();
    void PlaySound5();
    void PlaySound6();
    void PlayBGM();
    void StopBGM();
    void StopAllAnimation();
};
