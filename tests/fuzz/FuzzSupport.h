#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "SettingLogTestAccess.h"
#include "data/SettingLog.h"
#include "engine/core/Log.h"
#include "screens/ModelHooks.h"

namespace fuzz {

// As in the game, the model's calls up into the battle and screens are in place before any input.
inline const bool kModelCallsInstalled = (InstallModelCalls(), true);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the temporary folder, emptied once when first asked for.
inline const std::filesystem::path& ScratchFolder(const char* name) {
    static const std::filesystem::path folder = [name] {
        auto f = std::filesystem::temp_directory_path() /
                 ("ld_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// The game's diagnostic lines would drown the fuzzer's own output.
inline void Quiet() {
    SettingLogTestAccess::SetListener([](bool, std::string_view) {});
    engine::Log::SetEchoToStderr(false);
}

}  // namespace fuzz
