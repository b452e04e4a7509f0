/*
 * Counts shake requests and keeps a list of running kinds without duplicates, from which fading
 * out removes one.
 */
#include "ui/BattleCameraShake.h"

#include <algorithm>

void BattleCameraShake::Shake(int kind) {
    ++shakesStarted;
    if (std::find(running.begin(), running.end(), kind) == running.end()) running.push_back(kind);
}

void BattleCameraShake::ShakeFadeOut(int kind) {
    running.erase(std::remove(running.begin(), running.end(), kind), running.end());
}
