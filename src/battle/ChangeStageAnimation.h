#pragma once

// The stage-change fade as the battle reads it: true from the black moment until the black lifts,
// while pickups, fade-outs and leftover shots hurry or vanish. The fade itself comes with the
// staged battles.
class ChangeStageAnimation {
public:
    inline static bool MapSwitchFlag = false;
};
