#pragma once
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundClip.h"

namespace engine {
class SoundBank;
}

// A list of named sounds: the effects or the music tracks of a scene.
class SoundClipList {
public:
    std::vector<SoundClip> soundList;

    static constexpr const char* kPath = "audio/SoundClipList";

    // Every sound (or every track) of the bank in name order, with the defaults of a clip entry
    // and whatever the list file ("effects" and "music", name -> {rate, priority, repeate,
    // volume}) sets for it. Entries of the file without a sound in the bank keep a missing clip.
    static SoundClipList FromBank(const engine::SoundBank& bank, bool music, const nlohmann::json& list);
    // The game's two lists from the main bank and the list file under the resource roots.
    static SoundClipList LoadEffects();
    static SoundClipList LoadMusic();
};
