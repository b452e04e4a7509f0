// Keeping the player's saves through the boot the game ships (the main scene's driver): injected
// file and folder faults, a backup that goes stale, and saved values out of their ranges.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <functional>
#include <latch>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundWriterTestAccess.h"
#include "FilesTestAccess.h"
#include "GameApp.h"
#include "PlayerDataSaveTestAccess.h"
#include "ProfileTestSupport.h"
#include "TempFolder.h"
#include "data/HeroData.h"
#include "data/HeroLevelData.h"
#include "data/IdleMapData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

namespace fs = std::filesystem;
using Save = PlayerDataSave::SaveData;
using State = PlayerDataSave::TechInfo::TechCardState;

const std::string Current = PlayerDataSave::CurrentFileName;
const std::string Backup = PlayerDataSave::BackupFileName;

// A stored profile of the running version ("1.0.54") that needs no conversion.
Save Stored(double gold) {
    Save s;
    s.Gold = gold;
    s.IdleMapID = 3 - 99999;
    s.APPversion = 0.54f;
    s.deckInfos = std::vector<PlayerDataSave::DeckInfo>(5);
    s.techInfos = {PlayerDataSave::TechInfo(State::Available), PlayerDataSave::TechInfo(State::Lock),
                   PlayerDataSave::TechInfo(State::Lock)};
    s.TurretInfos[10301] = PlayerDataSave::TurretInfo(10301, 0, 1);
    return s;
}

std::string Enciphered(const std::string& json) {
    return IOHelper::EncryptSaveText(json, true);
}

// A backup a newer game wrote: its version is above this one and it holds a field this game
// does not know.
std::string NewerGamesProfile() {
    Save s = Stored(5);
    s.APPversion = 0.60f;
    auto json = nlohmann::ordered_json::parse(IOHelper::SerializeObject(s));
    json["FieldOfANewerGame"] = {{"kept", true}};
    return Enciphered(json.dump());
}

// What a case lays out in the data folder before the game starts, and how writes fail.
class Layout {
public:
    explicit Layout(fs::path data) : data_(std::move(data)) {}
    fs::path SaveFolder() const { return data_ / "Save"; }
    void Put(const std::string& name, const std::string& bytes) const {
        fs::create_directories(SaveFolder());
        std::ofstream(SaveFolder() / name, std::ios::binary) << bytes;
    }
    // Writes into the save folder fail with err. Root writes through any permission, so then the
    // fault-injection hook stands in; otherwise a read-only folder is the real thing.
    void FailWrites(int err) const {
        fs::create_directories(SaveFolder());
        if (err == EACCES && ::geteuid() != 0) {
            fs::permissions(SaveFolder(), fs::perms(0555));
            return;
        }
        engine::FilesTestAccess::SetWriteFaultHook([err](const fs::path&) { return err; });
    }

private:
    fs::path data_;
};

const std::string Garbage1 = "not a profile at all";
const std::string Garbage2 = "nor is this one";
const std::string Good7 = Enciphered(IOHelper::SerializeObject(Stored(7)));
const std::string Good42 = Enciphered(IOHelper::SerializeObject(Stored(42)));

struct FaultCase {
    const char* name;
    std::function<void(const Layout&)> arrange;
    bool plays;                                    // a profile is loaded and the game goes on
    std::vector<std::string> stderrHas;            // in the one line at exit; none: no line, status 0
    std::map<std::string, std::string> filesLeft;  // the save folder afterwards: name -> bytes ("" any)
    std::function<void(const fs::path& save)> check = nullptr;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveKeeping : public profiletest::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        SetTurretIds({10301});
        PlayerDataSaveTestAccess::SetAppVersion("1.0.54");
        warningsListener = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(warningsListener);
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(dataDir() / "Save", ec)))
            fs::permissions(dataDir() / "Save", fs::perms::owner_all, fs::perm_options::add, ec);
        DataTables::TablesReadFinish = false;
        ProfileTest::TearDown();
    }
    // The shipped boot: the main scene's driver, frame by frame, until a profile is loaded or the
    // game was asked to quit.
    void BootTheGame() {
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        auto* driver = world->CreateObject("DataManager")->AddComponent<DataManager>();
        DataTables::TablesReadFinish = true;
        for (int frame = 0; frame < 6; ++frame) {
            world->Step(1.0 / 45);
            if (driver->FirstAnimationStep == 1) driver->FirstAnimationStep = 2;  // as the intro does
            if (PlayerDataSave::Active || engine::Application::IsQuitRequested()) break;
        }
    }
    // The exit status of the run and what it says on stderr at the end.
    std::pair<int, std::string> Exit() {
        ::testing::internal::CaptureStderr();
        const int status = FinishRun(0);
        return {status, ::testing::internal::GetCapturedStderr()};
    }
    // The next run of the game on the same data folder.
    void Restart() {
        world.reset();
        ResetProfileState();
        PlayerDataSaveTestAccess::SetAppVersion("1.0.54");
    }
    std::map<std::string, std::string> SaveFolderBytes() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : SaveFolderNames()) files[name] = ReadBytes(name);
        return files;
    }

    std::unique_ptr<engine::World> world;
    std::vector<std::string> warnings;
    int warningsListener = 0;
};

class BootFaults : public SaveKeeping, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BootFaults, EndWithAClearLineTheRightStatusAndNoFileLost) {
    const FaultCase& c = GetParam();
    const Layout layout(dataDir());
    c.arrange(layout);
    BootTheGame();
    EXPECT_EQ(PlayerDataSave::Active != nullptr, c.plays);
    EXPECT_EQ(engine::Application::IsQuitRequested(), !c.plays);
    engine::FilesTestAccess::SetWriteFaultHook(nullptr);

    const auto [status, said] = Exit();
    EXPECT_EQ(status, c.stderrHas.empty() ? 0 : 3);
    if (c.stderrHas.empty()) {
        EXPECT_EQ(said, "");
    }
    for (const std::string& text : c.stderrHas) {
        EXPECT_EQ(said.rfind("The player's data was not kept: ", 0), 0u) << said;
        EXPECT_NE(said.find(text), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // The problem is said once while booting; something in the save folder's place gets that one
    // line and nothing before it.
    const std::string problem = PlayerDataSave::DataProblem();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& line) {
                                return !problem.empty() && line.find(problem) != std::string::npos;
                            }),
              problem.empty() ? 0 : 1)
        << ::testing::PrintToString(warnings);
    if (c.stderrHas.empty()) {
        EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    }
    std::error_code ec;
    const fs::file_status inPlace = fs::symlink_status(layout.SaveFolder(), ec);
    if (fs::exists(inPlace) && !fs::is_directory(inPlace)) {
        EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    }

    if (c.check) c.check(layout.SaveFolder());
    if (!fs::is_directory(fs::symlink_status(layout.SaveFolder()))) return;
    fs::permissions(layout.SaveFolder(), fs::perms::owner_all, fs::perm_options::add);
    const auto left = SaveFolderBytes();
    std::vector<std::string> names, expected;
    for (const auto& [name, bytes] : left) names.push_back(name);
    for (const auto& [name, bytes] : c.filesLeft) {
        expected.push_back(name);
        if (!bytes.empty() && left.count(name)) {
            EXPECT_EQ(left.at(name), bytes) << name;
        }
    }
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BootFaults,
    ::testing::Values(
        FaultCase{"GoodProfile", [](const Layout& l) { l.Put(Current, Good7); }, true, {}, {{Current, ""}}},
        FaultCase{"ReadOnlyFolderAtFirstStart",
                  [](const Layout& l) { l.FailWrites(EACCES); },
                  false,
                  {"the profile could not be saved", "Permission denied"},
                  {}},
        FaultCase{"ReadOnlyFolderWithAProfile",
                  [](const Layout& l) {
                      l.Put(Current, Good7);
                      l.FailWrites(EACCES);
                  },
                  false,
                  {"the profile could not be saved", "Permission denied"},
                  {{Current, Good7}}},
        FaultCase{"FullDiskAtFirstStart",
                  [](const Layout& l) { l.FailWrites(ENOSPC); },
                  false,
                  {"the profile could not be saved", "No space left on device"},
                  {}},
        FaultCase{"FullDiskWithAProfileAndBackup",
                  [](const Layout& l) {
                      l.Put(Current, Good7);
                      l.Put(Backup, Good42);
                      l.FailWrites(ENOSPC);
                  },
                  false,
                  {"No space left on device"},
                  {{Backup, Good42}, {Current, Good7}}},
        FaultCase{"SaveIsAFile",
                  [](const Layout& l) { std::ofstream(l.SaveFolder()) << "in the way"; },
                  false,
                  {"the save folder", "cannot be used"},
                  {},
                  [](const fs::path& save) { EXPECT_EQ(TempFolder::Read(save), "in the way"); }},
        FaultCase{"SaveIsALinkLoop",
                  [](const Layout& l) { fs::create_symlink("Save", l.SaveFolder()); },
                  false,
                  {"the save folder", "cannot be used"},
                  {},
                  [](const fs::path& save) { EXPECT_EQ(fs::read_symlink(save), "Save"); }},
        FaultCase{"CurrentBrokenNoBackup",
                  [](const Layout& l) { l.Put(Current, Garbage1); },
                  true,
                  {"a new profile was started", "kept as Save/GameDataNew.sav.unreadable\n"},
                  {{Current, ""}, {Current + ".unreadable", Garbage1}}},
        FaultCase{"BothBroken",
                  [](const Layout& l) {
                      l.Put(Current, Garbage1);
                      l.Put(Backup, Garbage2);
                  },
                  true,
                  {"a new profile was started",
                   "kept as Save/GameDataNew.sav.unreadable, Save/GameData1.sav.unreadable\n"},
                  {{Backup + ".unreadable", Garbage2}, {Current, ""}, {Current + ".unreadable", Garbage1}}},
        FaultCase{"CurrentBrokenBackupGood",
                  [](const Layout& l) {
                      l.Put(Current, Garbage1);
                      l.Put(Backup, Good42);
                  },
                  false,
                  {"the backup was restored", "kept as Save/GameDataNew.sav.unreadable"},
                  {{Backup, Good42}, {Current, Good42}, {Current + ".unreadable", Garbage1}}},
        FaultCase{"CurrentBrokenBackupOfANewerGame",
                  [](const Layout& l) {
                      l.Put(Current, Garbage1);
                      l.Put(Backup, NewerGamesProfile());
                  },
                  false,
                  {"newer version"},
                  {{Backup, NewerGamesProfile()}, {Current, Garbage1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The restore writes the backup through the normal save: a file of this game's own form.
TEST_F(SaveKeeping, RestoredBackupIsLoadedAndWrittenAsThisGameWritesIt) {
    Save old = Stored(9);
    old.IdleMapID = 4;  // from before the stored offset: the load pass converts it
    WriteBytes(Current, Garbage1);
    WriteBytes(Backup, Enciphered(IOHelper::SerializeObject(old)));
    BootTheGame();
    ASSERT_TRUE(engine::Application::IsQuitRequested());
    Save restored = ReadProfile(Current);
    EXPECT_EQ(restored.IdleMapID, 4 - 99999);
    EXPECT_EQ(restored.Gold, 9);
    Restart();
    BootTheGame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(*PlayerDataSave::Save, restored);
    EXPECT_EQ(Exit().first, 0);
}

// A backup someone made unreadable is written anew with the normal permissions at its next
// rewrite, so it can be restored when the current file breaks.
TEST_F(SaveKeeping, BackupMadeUnreadableIsReadableAgainAfterItsNextRewrite) {
    WriteBytes(Current, Good7);
    WriteBytes(Backup, Good42);
    fs::permissions(SaveFile(Backup), fs::perms::none);
    BootTheGame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    engine::Time::setMaximumDeltaTime(1000);
    world->Step(301);
    ASSERT_TRUE(PlayerDataSave::SaveAndWait());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(SaveFile(Backup)).permissions(), fs::perms(0666 & ~mask));
    EXPECT_EQ(ReadProfile(Backup).Gold, 7);
}

// The backup interval counts from the backup file's own time, so short runs refresh it too.
struct StaleCase {
    const char* name;
    int64_t backupAge;      // seconds before the device clock's now
    bool refreshedAtLoad;   // by the load's own save
    double refreshedAfter;  // else: game seconds after the load at which a save refreshes it
};
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}
class BackupAge : public SaveKeeping, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(BackupAge, FirstSavePastFiveMinutesOfTheBackupsAgeRefreshesIt) {
    const StaleCase& c = GetParam();
    WriteBytes(Current, Good7);
    WriteBytes(Backup, Good42);
    const auto stamp = std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(device.utc - c.backupAge)));
    fs::last_write_time(SaveFile(Backup), stamp);
    BootTheGame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    EXPECT_EQ(ReadProfile(Backup).Gold, c.refreshedAtLoad ? 7 : 42);
    if (c.refreshedAtLoad) return;
    engine::Time::setMaximumDeltaTime(1000);
    PlayerDataSave::Save->Gold = 8;
    world->Step(c.refreshedAfter - 1);
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    EXPECT_EQ(ReadProfile(Backup).Gold, 42);
    world->Step(1.5);
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    EXPECT_EQ(ReadProfile(Backup).Gold, 8);
}
INSTANTIATE_TEST_SUITE_P(Ages, BackupAge,
                         ::testing::Values(StaleCase{"AnHourOld", 3600, true, 0},
                                           StaleCase{"JustOverFiveMinutes", 301, true, 0},
                                           StaleCase{"FourMinutesOld", 240, false, 60},
                                           StaleCase{"JustWritten", 0, false, 300},
                                           StaleCase{"StampedInTheFuture", -3600, false, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved values with a range the tables give are brought into it at load, one line per field.
struct RangeCase {
    const char* name;
    std::function<void(Save&)> store;
    std::function<void(const Save&)> check;
    const char* field;  // named by the one log line; null: in range, nothing said
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}
class SavedRanges : public SaveKeeping, public ::testing::WithParamInterface<RangeCase> {
protected:
    void SetUp() override {
        SaveKeeping::SetUp();
        // Idle maps 1 to 13, hero levels 1 to 61, hero 1 in the hero table.
        DataTables::IdleMapTable.emplace();
        for (int id = 1; id <= 13; ++id) (*DataTables::IdleMapTable)[id] = std::make_shared<IdleMapData>();
        DataTables::HeroLevelTable.emplace();
        for (int level = 1; level <= 61; ++level)
            (*DataTables::HeroLevelTable)[level] = std::make_shared<HeroLevelData>();
        DataTables::HeroTable.emplace();
        (*DataTables::HeroTable)[1] = std::make_shared<HeroData>();
    }
};

PlayerDataSave::HeroInfo Hero(int id, int level) {
    PlayerDataSave::HeroInfo hero(id);
    hero.HeroLevel = level;
    hero.HeroRank = 1;
    hero.CardNum = level > 0 ? 1 : 0;
    return hero;
}

TEST_P(SavedRanges, AreBroughtIntoRangeAtLoadWithOneLineAndSaved) {
    Save s = Stored(1);
    s.HeroInfos[1] = Hero(1, 1);
    GetParam().store(s);
    WriteBytes(Current, Enciphered(IOHelper::SerializeObject(s)));
    BootTheGame();
    ASSERT_NE(PlayerDataSave::Active, nullptr);
    GetParam().check(*PlayerDataSave::Save);
    GetParam().check(ReadProfile(Current));
    std::vector<std::string> said;
    for (const std::string& line : warnings)
        if (line.find("Profile: ") != std::string::npos) said.push_back(line);
    if (!GetParam().field) {
        EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
        return;
    }
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find(std::string("Profile: ") + GetParam().field), std::string::npos) << said[0];
    EXPECT_EQ(Exit().first, 0);  // mended, nothing lost
}

constexpr int Fix = 99999;

INSTANTIATE_TEST_SUITE_P(
    Values, SavedRanges,
    ::testing::Values(
        RangeCase{"IdleMapFirst", [](Save& s) { s.IdleMapID = 1 - Fix; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 1 - Fix); }, nullptr},
        RangeCase{"IdleMapLast", [](Save& s) { s.IdleMapID = 13 - Fix; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 13 - Fix); }, nullptr},
        RangeCase{"IdleMapPastTheLast", [](Save& s) { s.IdleMapID = 14 - Fix; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 13 - Fix); }, "IdleMapID"},
        // 999 is read as an id from before the stored offset: idle map 999.
        RangeCase{"IdleMap999", [](Save& s) { s.IdleMapID = 999; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 13 - Fix); }, "IdleMapID"},
        RangeCase{"IdleMapStoredZero", [](Save& s) { s.IdleMapID = 0; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 13 - Fix); }, "IdleMapID"},
        RangeCase{"IdleMapBelowTheFirst", [](Save& s) { s.IdleMapID = 0 - Fix; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 1 - Fix); }, "IdleMapID"},
        RangeCase{"IdleMapLowestInt", [](Save& s) { s.IdleMapID = INT_MIN; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapID, 1 - Fix); }, "IdleMapID"},
        RangeCase{"HeroAtTheTopLevel", [](Save& s) { s.HeroInfos[2] = Hero(2, 61); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(2).HeroLevel, 61); }, nullptr},
        RangeCase{"HeroNotYetOwned", [](Save& s) { s.HeroInfos[2] = Hero(2, 0); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(2).HeroLevel, 0); }, nullptr},
        RangeCase{"HeroPastTheTopLevel", [](Save& s) { s.HeroInfos[2] = Hero(2, 62); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(2).HeroLevel, 61); },
                  "HeroInfos[2].HeroLevel"},
        RangeCase{"HeroAtAMillion", [](Save& s) { s.HeroInfos[2] = Hero(2, 1000000); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(2).HeroLevel, 61); },
                  "HeroInfos[2].HeroLevel"},
        RangeCase{"HeroBelowZero", [](Save& s) { s.HeroInfos[2] = Hero(2, -5); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(2).HeroLevel, 1); }, "HeroInfos[2].HeroLevel"},
        RangeCase{"NoHeroes", [](Save& s) { s.HeroInfos.clear(); },
                  [](const Save& s) {
                      ASSERT_EQ(s.HeroInfos.size(), 1u);
                      EXPECT_EQ(s.HeroInfos.at(1), Hero(1, 1));
                  },
                  "HeroInfos"},
        RangeCase{"NoHeroOwned", [](Save& s) { s.HeroInfos[1] = Hero(1, 0); },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(1), Hero(1, 1)); }, "HeroInfos"},
        RangeCase{"KillCountZero", [](Save& s) { s.IdleMapKillNum = 0; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapKillNum, 0); }, nullptr},
        RangeCase{"KillCountLowestInt", [](Save& s) { s.IdleMapKillNum = INT_MIN; },
                  [](const Save& s) { EXPECT_EQ(s.IdleMapKillNum, 0); }, "IdleMapKillNum"},
        RangeCase{"BossFightsBelowZero", [](Save& s) { s.BossFightTimes = -1; },
                  [](const Save& s) { EXPECT_EQ(s.BossFightTimes, 0); }, "BossFightTimes"},
        RangeCase{"HeroCardsBelowZero", [](Save& s) { s.HeroInfos.at(1).CardNum = -3; },
                  [](const Save& s) { EXPECT_EQ(s.HeroInfos.at(1).CardNum, 0); }, "HeroInfos[1].CardNum"},
        RangeCase{"WeaponCardsBelowZero",
                  [](Save& s) {
                      s.WeaponInfos[1] = PlayerDataSave::WeaponInfo(1);
                      s.WeaponInfos.at(1).CardNum = -1;
                  },
                  [](const Save& s) { EXPECT_EQ(s.WeaponInfos.at(1).CardNum, 0); }, "WeaponInfos[1].CardNum"},
        RangeCase{"ItemsBelowZero", [](Save& s) { s.ItemNums[300] = -7; },
                  [](const Save& s) { EXPECT_EQ(s.ItemNums.at(300), 0); }, "ItemNums[300]"},
        RangeCase{"LargeCountsStay", [](Save& s) { s.ItemNums[300] = INT_MAX; },
                  [](const Save& s) { EXPECT_EQ(s.ItemNums.at(300), INT_MAX); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's saves off the frame: the writer thread takes them in order and the newest waiting
// one wins; quitting and going to the background wait for it; a failed write is still said.
class SavesOffTheFrame : public SaveKeeping {
protected:
    void SetUp() override {
        SaveKeeping::SetUp();
        WriteBytes(Current, Good7);
        BootTheGame();
        ASSERT_NE(PlayerDataSave::Active, nullptr);
        engine::BackgroundWriterTestAccess::WaitIdle();  // the boot's own save is in place
    }
    // The current file as it lies on disk this moment, without waiting for the writer.
    double GoldOnDiskNow() const { return IOHelper::GetData<Save>(SaveFile(Current).string(), true).Gold; }
};

TEST_F(SavesOffTheFrame, LaterSaveIsNeverOverwrittenByAnEarlierOneAndTheFrameNeverWrites) {
    const std::thread::id frame = std::this_thread::get_id();
    std::latch putting(1), release(1);
    std::vector<std::thread::id> putBy;  // who put each current file in place, in order
    engine::FilesTestAccess::SetBeforeRenameHook([&] {
        putBy.push_back(std::this_thread::get_id());
        if (putBy.size() > 1) return;
        putting.count_down();
        if (putBy.back() != frame) release.wait();  // hold the writer on its first file
    });
    PlayerDataSave::Save->Gold = 1;
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    putting.wait();  // gold 1 is being put in place
    PlayerDataSave::Save->Gold = 2;
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    PlayerDataSave::Save->Gold = 3;
    ASSERT_TRUE(PlayerDataSave::SavePlayerData());
    release.count_down();
    engine::BackgroundWriterTestAccess::WaitIdle();
    engine::FilesTestAccess::SetBeforeRenameHook(nullptr);

    EXPECT_EQ(ReadProfile(Current).Gold, 3);
    // Gold 1, then 3: gold 2 was replaced while it waited, and nothing was put back after 3.
    ASSERT_EQ(putBy.size(), 2u);
    for (const std::thread::id& by : putBy) EXPECT_NE(by, frame);
}

TEST_F(SavesOffTheFrame, QuitKeepsWhatChangedSinceTheLastSave) {
    PlayerDataSave::Save->Gold = 72;  // 65 gold in pickups below the 100th, which save nothing
    const auto [status, said] = Exit();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "");
    EXPECT_EQ(GoldOnDiskNow(), 72);
}

TEST_F(SavesOffTheFrame, GoingToTheBackgroundSavesAndWaitsForTheWrite) {
    PlayerDataSave::Save->Gold = 6513;
    engine::Application::PostPause(true);
    world->Step(1.0 / 45);
    EXPECT_EQ(GoldOnDiskNow(), 6513);
}

TEST_F(SavesOffTheFrame, FailedWritesAreSaidOnceAndEndTheRunWithThree) {
    engine::FilesTestAccess::SetWriteFaultHook([](const fs::path&) { return ENOSPC; });
    for (double gold : {10.0, 11.0, 12.0}) {
        PlayerDataSave::Save->Gold = gold;
        EXPECT_TRUE(PlayerDataSave::SavePlayerData());  // the frame neither waits nor fails
    }
    engine::BackgroundWriterTestAccess::WaitIdle();  // its log line is out before stderr is read
    const auto [status, said] = Exit();
    engine::FilesTestAccess::SetWriteFaultHook(nullptr);
    EXPECT_EQ(status, 3);
    // The last line; the quit's own failed write may log before it.
    const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
    EXPECT_EQ(last.rfind("The player's data was not kept: the profile could not be saved: ", 0), 0u) << said;
    EXPECT_NE(last.find("No space left on device"), std::string::npos) << said;
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& line) { return line.find("cannot save") != std::string::npos; }),
        1)
        << ::testing::PrintToString(warnings);
    EXPECT_EQ(GoldOnDiskNow(), 7);
}

}  // namespace
