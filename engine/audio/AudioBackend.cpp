/*
 * Holds a plain pointer to the backend in use, falling back to a silent one built on first need,
 * and offers the channel choice that backends can share.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

namespace {

AudioBackend* gCurrent = nullptr;

SilentAudioBackend& BuiltInSilent() {
    static SilentAudioBackend silent;
    return silent;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return gCurrent ? *gCurrent : BuiltInSilent();
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    gCurrent = backend;
}

int AudioBackend::PickChannel(const std::vector<ChannelState>& channels, int priority) {
    int weakest = -1;
    for (int i = 0; i < int(channels.size()); ++i) {
        if (!channels[size_t(i)].busy) return i;
        if (weakest < 0 || channels[size_t(i)].priority > channels[size_t(weakest)].priority) weakest = i;
    }
    // With busy channels at 128 and 200, a new sound of 128 takes index 1, while one of 255 gets
    // -1. Equal priority lets the newer sound win.
    if (weakest >= 0 && channels[size_t(weakest)].priority >= priority) return weakest;
    return -1;
}

}  // namespace engine
