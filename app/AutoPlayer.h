#pragma once
#include "engine/core/Behaviour.h"

// An automatic player for unattended runs: it keeps a finger on the nearest enemy, so the hero fires
// through the real touch path, and presses the boss button once the idle kills are in. Playing to
// lose, it lets go of the screen for the whole boss fight and starts only one. Between fights it
// spends the gold on the deck's heroes. It taps a tips popup away as soon as it takes touches, and
// takes the first card of a power-up dialog once it shows.
class AutoPlayer : public engine::Behaviour {
public:
    enum class Mode { Off = 0, Win = 1, Lose = 2 };
    inline static Mode mode = Mode::Off;  // set from the command line before the main scene opens

protected:
    void Update() override;

private:
    void Release();
    bool holding = false;
    float retapTimer = 0;
    float bossButtonTimer = 0;
    float spendTimer = 0;
    bool bossFightSeen = false;
};
