// The profile store: paths, load, create, save with backup, erase, restore and the time stamps.
#include "profile/PlayerDataSave.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "data/Global.h"
#include "data/IOHelper.h"
#include "data/SettingLog.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/resource/BackgroundWriter.h"
#include "engine/resource/Files.h"
#include "engine/resource/Prefs.h"
#include "profile/Achievment.h"
#include "profile/DeviceClock.h"

namespace fs = std::filesystem;

namespace {

std::string& appVersionOverride() {
    static std::string version;
    return version;
}

// The store object of the boot load; Active points at it once its load completed.
std::unique_ptr<PlayerDataSave>& bootStore() {
    static std::unique_ptr<PlayerDataSave> store;
    return store;
}

std::string RelativeSavePath(const std::string& name) {
    return PlayerDataSave::SaveFolder + "/" + name;
}

// Temporaries of a write that was cut short (".GameDataNew.sav.tmp<pid>-<n>"); never a save.
void RemoveLeftoverTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& file : {PlayerDataSave::CurrentFileName, PlayerDataSave::BackupFileName})
            if (name.rfind("." + file + ".tmp", 0) == 0) {
                std::error_code removeError;
                fs::remove(it->path(), removeError);
            }
    }
}

// Whether anything lies at path. An error other than "not there" (a folder that cannot be searched,
// a link loop, an I/O error) is never read as a missing file: that would start a new profile over it.
enum class Presence { Missing, Present, Unknown };

Presence Look(const std::string& path, std::string* why = nullptr) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        if (why) *why = ec.message();
        return Presence::Unknown;
    }
    return fs::exists(status) ? Presence::Present : Presence::Missing;
}

// True when a save file lies at path; throws when that cannot be told.
bool SaveFileThere(const std::string& path) {
    std::string why;
    const Presence p = Look(path, &why);
    if (p == Presence::Unknown) throw std::runtime_error("cannot tell whether " + path + " exists: " + why);
    return p == Presence::Present;
}

// A save folder that cannot be searched or listed: no load or recovery can work in it.
struct UnusableFolder : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void CheckFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!ec && !fs::is_directory(status)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) fs::directory_iterator listing(folder, ec);
    if (ec) throw UnusableFolder("the save folder " + folder.string() + " cannot be used: " + ec.message());
}

// The writer thread's side of the saves. The frame reads the problem only after waiting for the
// writer (DataProblem), so nothing the game does depends on when a write ends.
std::mutex saveMutex;
// A backup is owed: set by the frame when its interval has passed, taken by the first write of
// the current file that succeeds from then on.
std::atomic<bool> backupDue{false};

// On the writer thread: the snapshot to the current file, and to the backup when one is owed.
void WriteSnapshot(const PlayerDataSave::SaveData& save, const std::string& current,
                   const std::string& backup, std::string& problem) {
    try {
        IOHelper::SetData(current, save, true);
    } catch (const std::exception& e) {
        // The next save tries again; the profile in memory is untouched. Said once per run of failures.
        std::lock_guard lock(saveMutex);
        if (problem.empty()) engine::Log::Error(std::string("Profile: cannot save: ") + e.what());
        problem = std::string("the profile could not be saved: ") + e.what();
        return;
    }
    {
        std::lock_guard lock(saveMutex);
        if (!problem.empty()) {
            engine::Log::Info("Profile: saved again");
            problem.clear();
        }
    }
    if (!backupDue.exchange(false)) return;
    try {
        IOHelper::SetData(backup, save, true);
    } catch (const std::exception& e) {
        backupDue = true;  // the next good save tries again
        engine::Log::Error(std::string("Profile: cannot write the backup: ") + e.what());
    }
}

bool Readable(const std::string& path, bool isNew) {
    try {
        IOHelper::GetData<PlayerDataSave::SaveData>(path, isNew);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

PlayerDataSave::~PlayerDataSave() {
    if (Active == this) Active = nullptr;
}

void PlayerDataSave::SetPaths() {
    const fs::path& data = engine::Files::DataFolder();
    if (data.empty()) {
        filename = filename_old = filename_Copy = "";
        return;
    }
    const fs::path folder = data / SaveFolder;
    // Something else in the folder's place (a file, a link loop) is said once, by the load.
    if (Look(folder.string()) == Presence::Missing) engine::Files::CreateDirectory(SaveFolder);
    filename = (folder / CurrentFileName).string();
    filename_old = (folder / LegacyFileName).string();
    filename_Copy = (folder / BackupFileName).string();
}

bool PlayerDataSave::IsSaveDataExist() {
    SetPaths();
    return IOHelper::IsFileExists(filename) || IOHelper::IsFileExists(filename_old);
}

void PlayerDataSave::GetSaveData() {
    engine::BackgroundWriter::Flush();  // no earlier write may land in the folder being read
    SetPaths();
    if (filename.empty()) throw std::runtime_error("no data folder is set for the save files");
    CheckFolder(fs::path(filename).parent_path());
    RemoveLeftoverTemporaries(fs::path(filename).parent_path());
    SaveCopyTime = BackupClockStart();
    if (SaveFileThere(filename)) {
        Save = std::make_unique<SaveData>(IOHelper::GetData<SaveData>(filename, true));
        SaveDataInit(false);
        SettingLog::Log("File exist");
    } else if (SaveFileThere(filename_old)) {
        Save = std::make_unique<SaveData>(IOHelper::GetData<SaveData>(filename_old, false));
        SaveDataInit(false);
        SettingLog::Log("File Update");
        if (!DataLock) {
            try {
                IOHelper::SetData(filename_Copy, *Save, true);
                SaveCopyTime = engine::Time::timeAsDouble();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Profile: cannot write the backup: ") + e.what());
            }
        }
    } else {
        Save = std::make_unique<SaveData>();
        SaveDataInit(true);
    }
    Active = this;
}

void PlayerDataSave::SaveDataInit(bool CreatFile) {
    if (CreatFile) {
        DefaltData();
        Achievment::Init(false);
    } else {
        UpdateData();
        MendRanges();
    }
    Save->Normalise();
    SavePlayerData();
}

double PlayerDataSave::BackupClockStart() {
    const double now = engine::Time::timeAsDouble();
    const auto written = engine::Files::ModifiedUnixTime(RelativeSavePath(BackupFileName));
    if (!written) return now;
    // A backup stamped in the future (the clock was set back) counts as just written.
    const int64_t age = std::max<int64_t>(0, DeviceClock::Current().UtcNowSeconds() - *written);
    return now - double(age);
}

bool PlayerDataSave::SavePlayerData() {
    if (DataLock || !Save || filename.empty()) return false;
    const double now = engine::Time::timeAsDouble();
    if (now - SaveCopyTime > BackupInterval) {
        SaveCopyTime = now;
        backupDue = true;
    }
    // The frame only copies the profile; enciphering, writing and syncing happen on the writer.
    auto snapshot = std::make_shared<const SaveData>(*Save);
    engine::BackgroundWriter::Submit([snapshot, current = filename, backup = filename_Copy] {
        WriteSnapshot(*snapshot, current, backup, saveProblem);
    });
    return true;
}

bool PlayerDataSave::SaveAndWait() {
    const bool handed = SavePlayerData();
    engine::BackgroundWriter::Flush();
    std::lock_guard lock(saveMutex);
    return handed && saveProblem.empty();
}

void PlayerDataSave::SaveBeforeLeaving() {
    // Only a profile that loaded: after a failed load the files stay as the recovery left them.
    if (Active)
        SaveAndWait();
    else
        engine::BackgroundWriter::Flush();
}

bool PlayerDataSave::ClearPlayerData(bool ClearPrefs) {
    if (ClearPrefs) {
        engine::Prefs::SetInt("AgreeInfo", 0);
        engine::Prefs::SetString("UserID", "");
        engine::Prefs::SetInt("OfflineTime", 0);
        engine::Prefs::SetInt("AdErrorTimes", 0);
    }
    DataLock = true;
    engine::BackgroundWriter::Drop();  // a write still waiting would bring a file back
    SetPaths();
    bool ok = true;
    for (const std::string& path : {filename, filename_Copy, filename_old}) {
        if (path.empty() || !IOHelper::IsFileExists(path)) continue;
        try {
            IOHelper::DleteFile(path);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Profile: cannot erase ") + path + ": " + e.what());
            ok = false;
        }
    }
    return ok;
}

namespace {

// What became of a restore of the backup.
enum class Restore { Restored, Refused, Impossible };
Restore lastRestore = Restore::Impossible;

}  // namespace

bool PlayerDataSave::UseCopyGameData() {
    lastRestore = Restore::Impossible;
    engine::BackgroundWriter::Flush();
    SetPaths();
    if (filename.empty() || Look(filename) == Presence::Missing) return false;
    std::unique_ptr<SaveData> copy;
    try {
        copy = std::make_unique<SaveData>(IOHelper::GetData<SaveData>(filename_Copy, true));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Profile: the backup cannot be restored: ") + e.what());
        return false;
    }
    // Loaded as a current file is, so the restored file is one this game wrote in its own form; a
    // newer game's backup is refused there (the lock is set) and both files stay as they are.
    std::unique_ptr<SaveData> before = std::move(Save);
    Save = std::move(copy);
    SaveCopyTime = BackupClockStart();
    PlayerDataSave loader;
    loader.UpdateData();
    loader.MendRanges();
    Save->Normalise();
    if (DataLock) {
        lastRestore = Restore::Refused;
        return false;
    }
    auto giveUp = [&] {
        Save = std::move(before);
        return false;
    };
    // The current file may hold newer progress than the backup: it goes aside, never away.
    const std::string aside = SetAside(filename);
    if (aside.empty()) {
        engine::Log::Error("Profile: cannot keep " + filename + " aside; the backup was not restored");
        return giveUp();
    }
    if (!SaveAndWait()) {
        // Put the old file back, or the next start would find no current file and begin anew.
        if (!engine::Files::Rename(RelativeSavePath(aside), RelativeSavePath(CurrentFileName)))
            engine::Log::Error("Profile: the unreadable profile stays as " + aside);
        engine::Log::Error("Profile: the backup cannot be restored: " + SaveProblem());
        return giveUp();
    }
    lastRestore = Restore::Restored;
    ReportProblem(
        "the profile could not be loaded; the backup was restored and the unreadable file kept as " +
        RelativeSavePath(aside) + "; start the game again");
    return true;
}

std::string PlayerDataSave::SetAside(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    for (int n = 1;; ++n) {
        const std::string aside = name + ".unreadable" + (n > 1 ? std::to_string(n) : "");
        if (engine::Files::Exists(RelativeSavePath(aside))) continue;
        if (!engine::Files::Rename(RelativeSavePath(name), RelativeSavePath(aside))) return "";
        return aside;
    }
}

bool PlayerDataSave::RecoverFromFailedLoad() {
    if (UseCopyGameData() || lastRestore == Restore::Refused) {
        Global::QuitGame();
        return false;
    }
    // Nothing readable to restore: keep every unreadable file for a later look, start anew.
    engine::BackgroundWriter::Flush();
    SetPaths();
    if (filename.empty()) return false;
    std::vector<std::string> kept;
    auto setAsideUnreadable = [&kept](bool onlyUnreadable) {
        const std::pair<std::string, bool> files[] = {
            {filename, true}, {filename_Copy, true}, {filename_old, false}};
        for (const auto& [path, isNew] : files) {
            if (Look(path) == Presence::Missing || (onlyUnreadable && Readable(path, isNew))) continue;
            const std::string aside = SetAside(path);
            if (aside.empty()) {
                engine::Log::Error("Profile: cannot keep " + path + " aside");
                continue;
            }
            engine::Log::Warning("Profile: kept the unreadable " + fs::path(path).filename().string() +
                                 " aside as " + aside);
            kept.push_back(RelativeSavePath(aside));
        }
    };
    setAsideUnreadable(true);
    auto& store = bootStore();
    store = std::make_unique<PlayerDataSave>();
    try {
        store->GetSaveData();
    } catch (const std::exception& e) {
        // A readable file that still fails to load (its conversion failed) goes aside too.
        engine::Log::Error(std::string("Profile: load failed again: ") + e.what());
        setAsideUnreadable(false);
        store = std::make_unique<PlayerDataSave>();
        store->GetSaveData();
    }
    std::string where;
    for (const std::string& name : kept) where += (where.empty() ? "" : ", ") + name;
    ReportProblem("no readable profile was left; a new profile was started" +
                  (where.empty() ? std::string() : " and the old files were kept as " + where));
    return true;
}

bool PlayerDataSave::StopBoot(const std::string& problem) {
    // Playing a profile that is never stored would lose the whole run: quit instead.
    ReportProblem(problem);
    Active = nullptr;
    bootLoad = BootLoad::Stopped;
    Global::QuitGame();
    return false;
}

PlayerDataSave::BootLoad PlayerDataSave::LoadForBoot() {
    if (Active) return bootLoad = BootLoad::Loaded;
    auto& store = bootStore();
    store = std::make_unique<PlayerDataSave>();
    try {
        store->GetSaveData();
    } catch (const UnusableFolder& e) {
        StopBoot(e.what());
        return bootLoad;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Profile: load failed: ") + e.what());
        return bootLoad = BootLoad::Failed;
    }
    if (const std::string problem = SaveProblem(); !problem.empty()) {
        StopBoot(problem);
        return bootLoad;
    }
    return bootLoad = BootLoad::Loaded;
}

bool PlayerDataSave::RecoverForBoot() {
    if (bootLoad != BootLoad::Failed) {
        Global::QuitGame();
        return false;
    }
    bootLoad = BootLoad::Stopped;  // one recovery per run
    try {
        if (!RecoverFromFailedLoad()) return false;
    } catch (const UnusableFolder& e) {
        return StopBoot(e.what());
    } catch (const std::exception& e) {
        return StopBoot(std::string("no profile could be loaded or started: ") + e.what());
    }
    if (const std::string problem = SaveProblem(); !problem.empty()) return StopBoot(problem);
    bootLoad = BootLoad::Loaded;
    return true;
}

bool PlayerDataSave::LoadOrCreateForBoot() {
    switch (LoadForBoot()) {
        case BootLoad::Loaded:
            return true;
        case BootLoad::Stopped:
            return false;
        case BootLoad::Failed:
            break;
    }
    return RecoverForBoot();
}

std::string PlayerDataSave::SaveProblem() {
    engine::BackgroundWriter::Flush();
    std::lock_guard lock(saveMutex);
    return saveProblem;
}

std::string PlayerDataSave::DataProblem() {
    return lastingProblem.empty() ? SaveProblem() : lastingProblem;
}

void PlayerDataSave::ReportProblem(const std::string& problem) {
    if (!lastingProblem.empty()) return;
    lastingProblem = problem;
    engine::Log::Error("Profile: " + problem);
}

int64_t PlayerDataSave::GetLastRewardTime() const {
    return Save->LastRewardTime;
}

void PlayerDataSave::SetLastRewardTime(int64_t TimeStamp, bool NeedSave) {
    if (TimeStamp < Save->LastRewardTime) return;
    Save->LastRewardTime = TimeStamp;
    if (NeedSave) SavePlayerData();
}

int64_t PlayerDataSave::GetSystemStartTime() const {
    return Save->SystemStartTime;
}

void PlayerDataSave::SetSystemBootTime(int64_t TimeStamp, bool NeedSave) {
    Save->SystemStartTime = TimeStamp;
    if (NeedSave) SavePlayerData();
}

int64_t PlayerDataSave::GetSystemLocalDeltaTime() const {
    return Save->SystemLocalDeltaTime;
}

void PlayerDataSave::SetSystemLocalDeltaTime(int64_t LastGetLocalTime, int64_t LastGetWebTime,
                                             bool NeedSave) {
    Save->SystemLocalDeltaTime = LastGetLocalTime - LastGetWebTime;
    if (NeedSave) SavePlayerData();
}

float PlayerDataSave::VersionNumber(std::string_view appVersion) {
    std::string_view number = appVersion;
    if (size_t last = appVersion.rfind('.'); last != std::string_view::npos) {
        const size_t before = appVersion.rfind('.', last == 0 ? 0 : last - 1);
        number =
            before == std::string_view::npos || before >= last ? appVersion : appVersion.substr(before + 1);
    }
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return 0;
    return value;
}

float PlayerDataSave::RunningVersionNumber() {
    const std::string& forced = appVersionOverride();
    return VersionNumber(forced.empty() ? engine::Application::version() : forced);
}

void PlayerDataSave::SetAppVersion(std::string version) {
    appVersionOverride() = std::move(version);
}

void PlayerDataSave::ResetStatics() {
    engine::BackgroundWriter::Flush();  // a write of this run never lands in the next one
    backupDue = false;
    appVersionOverride().clear();
    bootStore().reset();
    Active = nullptr;
    Save.reset();
    DataLock = false;
    SaveCopyTime = 0;
    lastingProblem.clear();
    {
        std::lock_guard lock(saveMutex);
        saveProblem.clear();
    }
    bootLoad = BootLoad::Loaded;
    lastRestore = Restore::Impossible;
    filename.clear();
    filename_old.clear();
    filename_Copy.clear();
}

PlayerDataSave::DeckInfo* PlayerDataSave::CurrentDeck() {
    if (!Save || Save->DeckIndex < 0 || size_t(Save->DeckIndex) >= Save->deckInfos.size()) return nullptr;
    return &Save->deckInfos[size_t(Save->DeckIndex)];
}
