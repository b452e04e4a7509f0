#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's data folder. Every relative path is confined to it (see IsSafeRelativePath):
// a refused path, or any call before a data folder is set, logs a warning and fails.
class Files {
public:
    // $XDG_DATA_HOME/<gameFolder> (when set and absolute), else $HOME/.local/share/<gameFolder>;
    // empty when neither variable helps or gameFolder is not a safe relative path.
    static std::filesystem::path DefaultDataFolder(std::string_view gameFolder);
    // Made absolute and created when missing; an empty path unsets it.
    static void SetDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& DataFolder();

    static bool Exists(std::string_view rel);
    static bool IsDirectory(std::string_view rel);
    // Creates missing parents too; true when the folder exists afterwards.
    static bool CreateDirectory(std::string_view rel);
    [[nodiscard]] static std::optional<std::string> ReadAllText(std::string_view rel);
    // Atomic (see AtomicWrite); the containing folder must exist.
    [[nodiscard]] static bool WriteAllText(std::string_view rel, std::string_view text);
    // Removes one file (never a folder); false when there was none.
    static bool Delete(std::string_view rel);
    // Entry names (files and folders), sorted; empty when the folder is missing.
    static std::vector<std::string> ListDirectory(std::string_view rel);
    // Without recursive, only an empty folder is removed. The data folder itself is never removed.
    static bool DeleteDirectory(std::string_view rel, bool recursive);
    // Replaces an existing file at `to`, as POSIX rename does.
    static bool Rename(std::string_view from, std::string_view to);

    // Replaces the whole file or leaves the old one untouched: a temporary file in the same
    // folder is written and synced, renamed over the target, then the folder is synced. Returns
    // false on failure; the temporary is removed. A false after the rename (folder sync failed)
    // means the new bytes are in place but may not survive a power cut.
    [[nodiscard]] static bool AtomicWrite(const std::filesystem::path& absolute, std::string_view bytes);

    // No data folder, no rename hook.
    static void ResetStatics();

private:
    friend struct FilesTestAccess;
    // Called between the synced temporary file and the rename.
    static void SetBeforeRenameHook(std::function<void()> hook);
};

}  // namespace engine
