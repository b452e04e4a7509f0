#pragma once
#include <functional>
#include <utility>

#include "engine/resource/Files.h"

namespace engine {

// Lets a test act between an atomic write's synced temporary file and its rename (a crash right
// there, say). The process reset takes the hook away again.
struct FilesTestAccess {
    static void SetBeforeRenameHook(std::function<void()> hook) {
        Files::SetBeforeRenameHook(std::move(hook));
    }
};

}  // namespace engine
