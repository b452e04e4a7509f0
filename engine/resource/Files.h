#pragma once
#include <cstdint>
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
    // When the file was last written, in Unix seconds; none when there is no such file.
    static std::optional<int64_t> ModifiedUnixTime(std::string_view rel);

    // Replaces the whole file or leaves the old one untouched: a temporary file in the same
    // folder is written and synced, renamed over the target, then the folder is synced. Returns
    // false on failure, with errno telling why; the temporary is removed. A false after the rename (folder
    // sync failed) means the new bytes are in place but may not survive a power cut. The written file gets
    // the normal permissions of a new file (0666 less the umask), whatever the old one had.
    [[nodiscard]] static bool AtomicWrite(const std::filesystem::path& absolute, std::string_view bytes);

    // No data folder, no rename hook, no write fault.
    static void ResetStatics();

private:
    friend struct FilesTestAccess;
    // Called between the synced temporary file and the rename.
    static void SetBeforeRenameHook(std::function<void()> hook);
    // Fault injection: asked before every AtomicWrite with its target; an answer other than 0 is
    // taken as the errno of a failed write (ENOSPC for a full disk, EACCES for a read-only folder).
    // An empty hook removes it.
    static void SetWriteFaultHook(std::function<int(const std::filesystem::path& target)> hook);
};

}  // namespace engine
