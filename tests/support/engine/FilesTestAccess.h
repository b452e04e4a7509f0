#pragma once
#include <functional>
#include <utility>

#include "engine/resource/Files.h"

namespace engine {

// Lets a test act between an atomic write's synced temporary file and its rename (a crash right
// there, say), or fail the write outright (a full disk). The process reset takes the hook away again.
struct FilesTestAccess {
    static void SetBeforeRenameHook(std::function<void()> hook) {
        Files::SetBeforeRenameHook(std::move(hook));
    }
    // Every atomic write first asks `hook`; an answer other than 0 fails it with that errno.
    static void SetWriteFaultHook(std::function<int(const std::filesystem::path& target)> hook) {
        Files::SetWriteFaultHook(std::move(hook));
    }
};

}  // namespace engine
