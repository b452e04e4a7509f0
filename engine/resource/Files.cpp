/*
 * Reads, writes and manages files by relative path inside one data folder, replacing a file's
 * content in a single step so that readers see either the old or the new version. SetDataFolder
 * comes first; until then the calls that take a relative path are refused. Those calls go through
 * Resolve, which warns and yields nothing for a refused path, and WriteAllText hands the resolved
 * path on to AtomicWrite. The folder and both hooks share one State that has no lock, so set them
 * while no other thread is using it.
 */
#include "engine/resource/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resource/Paths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An empty dataFolder means none is set, and an empty hook is not called.
struct State {
    fs::path dataFolder;
    std::function<void()> beforeRename;
    std::function<int(const fs::path&)> writeFault;
};

State& state() {
    static State s;
    return s;
}

// Refused paths may hold control characters; keep them out of the log line.
std::string Printable(std::string_view text) {
    // Bytes from 0x80 up are kept, so UTF-8 names stay readable. The cast matters where char is
    // signed: such bytes would be negative and count as below 0x20.
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The data-folder path for rel, or none (with a warning) when rel is refused.
std::optional<fs::path> Resolve(std::string_view rel, const char* operation) {
    const fs::path& root = state().dataFolder;
    if (root.empty()) {
        Log::Warning(std::string("Files::") + operation + ": no data folder is set");
        return std::nullopt;
    }
    auto resolved = ResolveUnder(root, rel);
    if (!resolved) {
        Log::Warning(std::string("Files::") + operation + ": refused path '" + Printable(rel) + "'");
        return std::nullopt;
    }
    // With the slash left on, parent_path() would give "Save" itself, and the callers would sync
    // that instead of the folder holding it.
    if (!resolved->has_filename()) *resolved = resolved->parent_path();  // "Save/" is the folder "Save"
    return resolved;
}

bool IsDataFolderItself(std::string_view rel) {
    // Compares the normalised form, so "./" and "a/.." count as the data folder as well as ".".
    return fs::path(rel).lexically_normal() == ".";
}

// Makes a rename or removal in `folder` durable.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    // close may overwrite errno, which AtomicWrite reads when this fails.
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

// Only works out the path and creates nothing. The empty path returned on failure, if passed to
// SetDataFolder, leaves no folder set.
fs::path Files::DefaultDataFolder(std::string_view gameFolder) {
    if (!IsSafeRelativePath(gameFolder)) {
        Log::Error("Files: game folder '" + Printable(gameFolder) + "' is not a plain relative path");
        return {};
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification asks, and HOME
    // is tried instead.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / gameFolder;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / gameFolder;
    Log::Error("Files: neither XDG_DATA_HOME nor HOME names a folder for the player's data");
    return {};
}

void Files::SetDataFolder(const fs::path& folder) {
    State& s = state();
    if (folder.empty()) {
        s.dataFolder.clear();
        return;
    }
    std::error_code ec;
    // Made absolute so that a later change of working directory does not move the data folder.
    fs::path absolute = fs::absolute(folder, ec);
    s.dataFolder = (ec ? folder : absolute).lexically_normal();
    fs::create_directories(s.dataFolder, ec);
    // The folder stays set even when it cannot be created; later calls then fail one by one.
    if (ec) Log::Warning("Files: cannot create data folder " + s.dataFolder.string() + ": " + ec.message());
}

const fs::path& Files::DataFolder() {
    return state().dataFolder;
}

bool Files::Exists(std::string_view rel) {
    auto path = Resolve(rel, "Exists");
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool Files::IsDirectory(std::string_view rel) {
    auto path = Resolve(rel, "IsDirectory");
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

bool Files::CreateDirectory(std::string_view rel) {
    auto path = Resolve(rel, "CreateDirectory");
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // The folder's presence decides, not the result of create_directories, which is false when the
    // folder already existed.
    if (fs::is_directory(*path, ec)) return true;
    Log::Warning("Files::CreateDirectory: cannot create '" + Printable(rel) + "'");
    return false;
}

std::optional<std::string> Files::ReadAllText(std::string_view rel) {
    auto path = Resolve(rel, "ReadAllText");
    if (!path) return std::nullopt;
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux, so anything but a regular file is turned
    // away first. A missing file gives nullopt without a warning.
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, and so comes back as an empty string
    // rather than nullopt.
    text << in.rdbuf();
    if (in.bad()) {
        Log::Warning("Files::ReadAllText: cannot read '" + Printable(rel) + "'");
        return std::nullopt;
    }
    return std::move(text).str();
}

// The parent folder must already exist, since nothing here creates it.
bool Files::WriteAllText(std::string_view rel, std::string_view text) {
    auto path = Resolve(rel, "WriteAllText");
    return path && AtomicWrite(*path, text);
}

bool Files::Delete(std::string_view rel) {
    auto path = Resolve(rel, "Delete");
    if (!path) return false;
    std::error_code ec;
    // symlink_status does not follow a link, so a link to a folder is removed as a link and a
    // dangling one can still be deleted. A missing file returns false without a warning.
    auto status = fs::symlink_status(*path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Log::Warning("Files::Delete: '" + Printable(rel) + "' is a folder");
        return false;
    }
    if (!fs::remove(*path, ec)) {
        Log::Warning("Files::Delete: cannot delete '" + Printable(rel) + "': " + ec.message());
        return false;
    }
    SyncFolder(path->parent_path());
    return true;
}

std::vector<std::string> Files::ListDirectory(std::string_view rel) {
    std::vector<std::string> names;
    auto path = Resolve(rel, "ListDirectory");
    if (!path) return names;
    std::error_code ec;
    // Lists files and folders alike, one level deep. A missing folder gives an empty list, and an
    // error midway ends the list with the names read so far.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());  // directory order is the file system's, not ours
    return names;
}

bool Files::DeleteDirectory(std::string_view rel, bool recursive) {
    auto path = Resolve(rel, "DeleteDirectory");
    if (!path) return false;
    if (IsDataFolderItself(rel)) {
        Log::Warning("Files::DeleteDirectory: refusing to delete the data folder itself");
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(*path, ec))) {
        if (fs::exists(fs::symlink_status(*path, ec)))
            Log::Warning("Files::DeleteDirectory: '" + Printable(rel) + "' is not a folder");
        return false;
    }
    // Without recursive, a folder that still has entries makes remove fail. A recursive removal
    // that fails midway does not bring back what it already deleted.
    if (recursive)
        fs::remove_all(*path, ec);
    else
        fs::remove(*path, ec);
    if (ec) {
        Log::Warning("Files::DeleteDirectory: cannot delete '" + Printable(rel) + "': " + ec.message());
        return false;
    }
    SyncFolder(path->parent_path());
    return true;
}

bool Files::Rename(std::string_view from, std::string_view to) {
    auto source = Resolve(from, "Rename");
    auto target = Resolve(to, "Rename");
    if (!source || !target) return false;
    if (IsDataFolderItself(from) || IsDataFolderItself(to)) {
        Log::Warning("Files::Rename: refusing to move the data folder itself");
        return false;
    }
    std::error_code ec;
    // An existing file at the target is replaced without a warning.
    fs::rename(*source, *target, ec);
    if (ec) {
        Log::Warning("Files::Rename: cannot rename '" + Printable(from) + "' to '" + Printable(to) +
                     "': " + ec.message());
        return false;
    }
    // The new entry is synced before the removal of the old one. Moving "a/x" to "b/x" syncs b and
    // then a; moving "a/x" to "a/y" syncs a once.
    SyncFolder(target->parent_path());
    if (source->parent_path() != target->parent_path()) SyncFolder(source->parent_path());
    return true;
}

// Writes a temporary file, syncs it, renames it over the target and syncs the folder. The path is
// used as given, without Resolve, so no data folder has to be set. On false, errno holds the
// cause, except when the path names no file.
bool Files::AtomicWrite(const fs::path& absolute, std::string_view bytes) {
    const std::string name = absolute.filename().string();
    if (name.empty() || name == "." || name == "..") {
        Log::Warning("Files::AtomicWrite: " + absolute.string() + " does not name a file");
        return false;
    }
    fs::path folder = absolute.parent_path();
    if (folder.empty()) folder = ".";

    // Unique per process and call; O_EXCL steps over leftovers of a crashed writer.
    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        // The temporary file sits beside the target because rename cannot cross file systems. For
        // "slot.json", process 4242 and counter 7 the name is ".slot.json.tmp4242-7".
        temp = folder / ("." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors would come back each time.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        Log::Warning("Files::AtomicWrite: cannot create a temporary file in " + folder.string() + ": " +
                     ErrnoText(err));
        errno = err;
        return false;
    }

    auto fail = [&](const char* step) {
        // Saved first, because close, unlink and the logging can change errno before the caller
        // sees it.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Log::Warning("Files::AtomicWrite: " + std::string(step) + " failed for " + absolute.string() + ": " +
                     ErrnoText(err));
        errno = err;
        return false;
    };

    // The old file's permissions are not carried over: a file someone made unreadable would
    // stay unreadable through every rewrite.
    if (state().writeFault) {
        if (const int err = state().writeFault(absolute)) {
            errno = err;
            return fail("write");
        }
    }
    if (!WriteAll(fd, bytes)) return fail("write");
    // The data must be on disk before the rename; otherwise a power loss could leave the new name
    // on an empty or partial file.
    if (::fsync(fd) != 0) return fail("fsync");
    const int closing = fd;
    // Cleared before closing so that fail does not close the same descriptor twice.
    fd = -1;
    if (::close(closing) != 0) return fail("close");

    // Here the new content is complete in the temporary file, and the target still holds the old
    // one.
    if (state().beforeRename) state().beforeRename();

    if (::rename(temp.c_str(), absolute.c_str()) != 0) return fail("rename");
    // The new content is already in place here, so false means only that the rename may not
    // survive a power loss.
    if (!SyncFolder(folder)) {
        const int err = errno;
        Log::Warning("Files::AtomicWrite: cannot sync folder " + folder.string() + ": " + ErrnoText(err));
        errno = err;
        return false;
    }
    return true;
}

std::optional<int64_t> Files::ModifiedUnixTime(std::string_view rel) {
    auto path = Resolve(rel, "ModifiedUnixTime");
    struct stat info {};
    // stat follows links and accepts folders too. The time is in whole seconds.
    if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
    return int64_t(info.st_mtime);
}

void Files::SetWriteFaultHook(std::function<int(const fs::path&)> hook) {
    state().writeFault = std::move(hook);
}

void Files::SetBeforeRenameHook(std::function<void()> hook) {
    state().beforeRename = std::move(hook);
}

// Clears the data folder setting and both hooks; files on disk are left alone.
void Files::ResetStatics() {
    state() = State{};
}

}  // namespace engine
