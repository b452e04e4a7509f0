/*
 * Checks the file layer against a real temporary folder: operations on paths inside the data
 * folder, the choice of a default data folder, and the replacement of a file through a temporary
 * and a rename. Files and Log are reached by static calls, so the data folder, the log listener
 * and the test hooks would outlast a test; the fixtures set them before the body and undo them
 * after it. Calls such as ReadAllText take names relative to the data folder, while AtomicWrite
 * gets the full path of its target. Many results are also compared with the disk directly, without
 * going through Files.
 */
#include "engine/resource/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "FilesTestAccess.h"
#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

using engine::Files;
using engine::FilesTestAccess;
using namespace std::string_literals;
namespace fs = std::filesystem;

// The data folder sits one level below the temporary folder, which leaves room for files that lie
// outside the data folder yet still belong to the test. Log lines of level Warning are counted;
// other levels do not add to the count.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path();
        data = dir / "data";
        Files::SetDataFolder(data);
        // Subscribed after the data folder is set, so a warning logged by that step would not
        // enter the count.
        listener = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view) {
            if (level == engine::LogLevel::Warning) ++warnings;
        });
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        // The callback holds this, so it must be gone before the fixture is destroyed; a later
        // warning would otherwise increment a counter in a dead object.
        engine::Log::Unsubscribe(listener);
        // Some tests install hooks that capture their locals by reference. Those locals are dead
        // by now, and a hook left in place would use them during a later test's write.
        FilesTestAccess::SetBeforeRenameHook(nullptr);
        FilesTestAccess::SetWriteFaultHook(nullptr);
        Files::SetDataFolder({});
    }

    TempFolder temp{"ld-files"};
    fs::path dir;   // fresh per test
    fs::path data;  // the data folder, inside dir
    int listener = 0;
    int warnings = 0;
};

TEST_F(FilesTest, SetDataFolderCreatesItAsAnAbsolutePath) {
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Files::DataFolder(), data);

    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // A relative folder is resolved against the working folder at the moment of this call. The
    // working folder is put back before the checks, so a path resolved later would not match dir /
    // "relative/data".
    Files::SetDataFolder("relative/data");
    fs::current_path(cwd);
    EXPECT_EQ(Files::DataFolder(), dir / "relative/data");
    EXPECT_TRUE(fs::is_directory(dir / "relative/data"));
}

TEST_F(FilesTest, TextRoundTripsExactly) {
    ASSERT_TRUE(Files::CreateDirectory("Save"));
    // The s suffix makes a std::string of all 27 bytes; built from a plain literal, it would end
    // at the NUL after 19. The \r\n and the \xff show that neither line ends nor bytes that are
    // not UTF-8 get altered.
    const std::string bytes = "line one\r\nline two\n\0binary\xff"s;
    ASSERT_TRUE(Files::WriteAllText("Save/GameDataNew.sav", bytes));
    EXPECT_EQ(Files::ReadAllText("Save/GameDataNew.sav"), bytes);
    EXPECT_EQ(TempFolder::Read(data / "Save/GameDataNew.sav"), bytes);

    // A shorter rewrite leaves no tail of the longer one.
    ASSERT_TRUE(Files::WriteAllText("Save/GameDataNew.sav", "ab"));
    EXPECT_EQ(Files::ReadAllText("Save/GameDataNew.sav"), "ab");
    ASSERT_TRUE(Files::WriteAllText("Save/Empty.sav", ""));
    // An empty file reads as an empty string, which is a success and differs from the nullopt of a
    // missing file.
    EXPECT_EQ(Files::ReadAllText("Save/Empty.sav"), "");

    EXPECT_TRUE(Files::Exists("Save/GameDataNew.sav"));
    EXPECT_FALSE(Files::IsDirectory("Save/GameDataNew.sav"));
    EXPECT_TRUE(Files::IsDirectory("Save"));
    EXPECT_TRUE(Files::IsDirectory("Save/"));
    EXPECT_FALSE(Files::Exists("Save/GameData1.sav"));
    EXPECT_EQ(Files::ReadAllText("Save/GameData1.sav"), std::nullopt);
    EXPECT_EQ(Files::ReadAllText("Save"), std::nullopt);  // a folder is not text
    // Asking for a missing file and reading a folder as text fail quietly: the return value tells
    // the caller, and no warning is logged.
    EXPECT_EQ(warnings, 0);
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(Files::WriteAllText("NoSuchFolder/x.txt", "x"));
    EXPECT_FALSE(fs::exists(data / "NoSuchFolder"));
    // "." names the data folder itself. The empty listing also rules out a temporary left there by
    // the failed write.
    EXPECT_TRUE(Files::ListDirectory(".").empty());
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndAcceptsExisting) {
    EXPECT_TRUE(Files::CreateDirectory("a/b/c"));
    EXPECT_TRUE(Files::CreateDirectory("a/b/c"));
    EXPECT_TRUE(fs::is_directory(data / "a/b/c"));
    ASSERT_TRUE(Files::WriteAllText("a/file", "x"));
    EXPECT_FALSE(Files::CreateDirectory("a/file"));  // a file is in the way
}

// The files are written in the opposite order to the listing, so the order must come from sorting:
// '1' comes before 'N'. The file inside Save/Old does not appear, because the listing does not
// descend.
TEST_F(FilesTest, ListDirectoryGivesSortedNamesOfFilesAndFoldersOnly) {
    ASSERT_TRUE(Files::CreateDirectory("Save/Old"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameDataNew.sav", "2"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameData1.sav", "1"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameData1.sav", "1b"));
    ASSERT_TRUE(Files::WriteAllText("Save/Old/x", "x"));
    // No temporaries are left behind by the writes.
    EXPECT_EQ(Files::ListDirectory("Save"),
              (std::vector<std::string>{"GameData1.sav", "GameDataNew.sav", "Old"}));
    EXPECT_EQ(Files::ListDirectory("."), (std::vector<std::string>{"Save"}));
    EXPECT_TRUE(Files::ListDirectory("Missing").empty());
}

TEST_F(FilesTest, DeleteRemovesFilesButNotFolders) {
    ASSERT_TRUE(Files::CreateDirectory("Save"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameData.sav", "old"));
    EXPECT_TRUE(Files::Delete("Save/GameData.sav"));
    EXPECT_FALSE(Files::Exists("Save/GameData.sav"));
    EXPECT_FALSE(Files::Delete("Save/GameData.sav"));  // nothing left to delete
    // Save is empty at this point, so the refusal is about it being a folder, not about its
    // contents.
    EXPECT_FALSE(Files::Delete("Save"));
    EXPECT_TRUE(Files::IsDirectory("Save"));
}

TEST_F(FilesTest, DeleteDirectoryHonoursRecursiveAndSparesTheDataFolder) {
    ASSERT_TRUE(Files::CreateDirectory("Save/Inner"));
    ASSERT_TRUE(Files::WriteAllText("Save/Inner/a", "a"));
    ASSERT_TRUE(Files::CreateDirectory("Empty"));
    ASSERT_TRUE(Files::WriteAllText("file", "f"));

    EXPECT_FALSE(Files::DeleteDirectory("Save", false));
    // The refusal must come before anything is removed: a file two levels down is still there with
    // its text.
    EXPECT_EQ(Files::ReadAllText("Save/Inner/a"), "a");
    EXPECT_TRUE(Files::DeleteDirectory("Save", true));
    EXPECT_FALSE(Files::Exists("Save"));
    EXPECT_TRUE(Files::DeleteDirectory("Empty", false));
    EXPECT_FALSE(Files::Exists("Empty"));
    EXPECT_FALSE(Files::DeleteDirectory("Missing", true));
    EXPECT_FALSE(Files::DeleteDirectory("file", true));
    EXPECT_TRUE(Files::Exists("file"));

    // Both paths name the data folder once normalised, "x/.." even though x does not exist. The
    // recursive flag must not let either of them wipe it.
    EXPECT_FALSE(Files::DeleteDirectory(".", true));
    EXPECT_FALSE(Files::DeleteDirectory("x/..", true));
    EXPECT_EQ(Files::ReadAllText("file"), "f");
}

TEST_F(FilesTest, RenameMovesAndReplacesTheTarget) {
    ASSERT_TRUE(Files::CreateDirectory("Save"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameDataNew.sav", "new"));
    ASSERT_TRUE(Files::WriteAllText("Save/GameData1.sav", "backup"));
    EXPECT_TRUE(Files::Rename("Save/GameDataNew.sav", "Save/GameData1.sav"));
    EXPECT_EQ(Files::ReadAllText("Save/GameData1.sav"), "new");
    EXPECT_FALSE(Files::Exists("Save/GameDataNew.sav"));
    EXPECT_FALSE(Files::Rename("Save/GameDataNew.sav", "Save/x"));  // source gone
}

// Every operation refuses a path that could leave the data folder, touches nothing outside, and
// says why in the log.
class FilesRefusalTest : public FilesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FilesRefusalTest, EveryOperationRefuses) {
    const std::string rel = GetParam();
    // This file lies beside the data folder, so "../outside.txt" points at something that exists.
    // Were it missing, reads and deletes could fail for that reason and prove nothing about the
    // refusal.
    std::ofstream(dir / "outside.txt") << "keep";
    ASSERT_TRUE(Files::WriteAllText("inside.txt", "in"));

    EXPECT_FALSE(Files::Exists(rel));
    EXPECT_FALSE(Files::IsDirectory(rel));
    EXPECT_FALSE(Files::CreateDirectory(rel));
    EXPECT_EQ(Files::ReadAllText(rel), std::nullopt);
    EXPECT_FALSE(Files::WriteAllText(rel, "overwritten"));
    EXPECT_FALSE(Files::Delete(rel));
    EXPECT_TRUE(Files::ListDirectory(rel).empty());
    EXPECT_FALSE(Files::DeleteDirectory(rel, true));
    EXPECT_FALSE(Files::Rename("inside.txt", rel));
    EXPECT_FALSE(Files::Rename(rel, "moved.txt"));
    // Ten calls above take the bad path and log one warning apiece. Rename accounts for two of
    // them, with the path once as target and once as source; the successful write of inside.txt
    // adds none.
    EXPECT_EQ(warnings, 10);

    EXPECT_EQ(TempFolder::Read(dir / "outside.txt"), "keep");
    EXPECT_EQ(Files::ReadAllText("inside.txt"), "in");
    EXPECT_FALSE(Files::Exists("moved.txt"));
}

// The empty name is refused too, rather than taken for the data folder as "." is.
INSTANTIATE_TEST_SUITE_P(UnsafePaths, FilesRefusalTest,
                         ::testing::Values("../outside.txt", "/etc/passwd", "a\\b", "", "C:/x"));

TEST_F(FilesTest, WithoutDataFolderEverythingFails) {
    // An empty path unsets the data folder. Two calls to Files follow, hence two warnings;
    // fs::exists does not pass through Files.
    Files::SetDataFolder({});
    EXPECT_FALSE(Files::Exists("a"));
    EXPECT_FALSE(Files::WriteAllText("a", "x"));
    EXPECT_FALSE(fs::exists("a"));  // never falls back to the working folder
    EXPECT_EQ(warnings, 2);
}

// One environment and the folder it should lead to. An empty expected value stands for the empty
// path, the answer when no base folder is known.
struct FolderCase {
    const char* xdg;   // nullptr = unset
    const char* home;  // nullptr = unset
    const char* expected;
};
// The environment belongs to the whole process, so both variables are saved before a case changes
// them and restored afterwards, even when an expectation fails.
class DefaultDataFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", savedXdg);
        Save("HOME", savedHome);
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg);
        Restore("HOME", savedHome);
        engine::Log::SetEchoToStderr(true);
    }
    static void Save(const char* name, std::optional<std::string>& slot) {
        // The text is copied because the storage behind getenv may change with a later setenv. For
        // an unset variable the slot stays empty, and Restore then removes the variable instead of
        // setting it to "".
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        Put(name, slot ? slot->c_str() : nullptr);
    }
    static void Put(const char* name, const char* value) {
        // nullptr removes the variable while "" sets it to empty text; the table below tests these
        // as separate cases. The final 1 lets setenv replace an existing value.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> savedXdg, savedHome;
};

TEST_P(DefaultDataFolderTest, FollowsTheDesktopConvention) {
    Put("XDG_DATA_HOME", GetParam().xdg);
    Put("HOME", GetParam().home);
    EXPECT_EQ(Files::DefaultDataFolder("LaneDefence"), fs::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME is passed over like an unset one, and the path is built from
// HOME: "/home/p", then ".local/share", then the game's folder.
INSTANTIATE_TEST_SUITE_P(Environments, DefaultDataFolderTest,
                         ::testing::Values(FolderCase{"/x/data", "/home/p", "/x/data/LaneDefence"},
                                           FolderCase{nullptr, "/home/p", "/home/p/.local/share/LaneDefence"},
                                           FolderCase{"", "/home/p", "/home/p/.local/share/LaneDefence"},
                                           FolderCase{
                                               "relative", "/home/p",
                                               "/home/p/.local/share/LaneDefence"},  // must be absolute
                                           FolderCase{nullptr, nullptr, ""}));

// The name is joined to a base folder, where "../elsewhere" would climb out, and joining "/abs"
// with fs::path would drop the base altogether. Both give the empty path instead.
TEST(DefaultDataFolderRefusalTest, GameFolderMustBeAPlainRelativePath) {
    engine::Log::SetEchoToStderr(false);
    EXPECT_EQ(Files::DefaultDataFolder("../elsewhere"), fs::path());
    EXPECT_EQ(Files::DefaultDataFolder("/abs"), fs::path());
    engine::Log::SetEchoToStderr(true);
}

class AtomicWriteTest : public FilesTest {
protected:
    void SetUp() override {
        // The base class must run first: it assigns data, from which target is built.
        FilesTest::SetUp();
        target = data / "prefs.json";
        // Written past Files, so the starting state does not depend on the code under test. The
        // unnamed stream closes at the end of the statement, which puts the bytes in the file
        // before the test body runs.
        std::ofstream(target, std::ios::binary) << "old content";
    }
    fs::path target;
};

TEST_F(AtomicWriteTest, CrashBeforeRenameLeavesTheOldFileWhole) {
    // The crash is played out in a child process. The hook is set in the child's copy of memory
    // alone, so the parent can call AtomicWrite below without it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the child without destructors or exit handlers, much as a crash would, and
        // keeps it from running the fixture's clean-up on the folder it shares with the parent.
        // Status 0 means the rename was about to happen.
        FilesTestAccess::SetBeforeRenameHook([] { _exit(0); });
        (void)Files::AtomicWrite(target, "new content that never lands");  // the hook ends the child first
        _exit(1);                                                          // the hook did not run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(TempFolder::Read(target), "old content");
    // The crashed writer's leftover does not stop the next write.
    ASSERT_TRUE(Files::AtomicWrite(target, "next"));
    EXPECT_EQ(TempFolder::Read(target), "next");
}

TEST_F(AtomicWriteTest, TemporaryIsCompleteBeforeTheRename) {
    std::string seenTarget, seenTemporary;
    int others = 0;
    FilesTestAccess::SetBeforeRenameHook([&] {
        seenTarget = TempFolder::Read(target);
        // Whatever else lies in the folder must be the temporary, so the test need not know its
        // name. This also shows that it is made beside the target, where a rename stays within one
        // file system.
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path() != target) {
                ++others;
                seenTemporary = TempFolder::Read(entry.path());
            }
    });
    ASSERT_TRUE(Files::AtomicWrite(target, "brand new"));
    EXPECT_EQ(seenTarget, "old content");
    EXPECT_EQ(others, 1);
    EXPECT_EQ(seenTemporary, "brand new");
    EXPECT_EQ(TempFolder::Read(target), "brand new");
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

TEST_F(AtomicWriteTest, FailedRenameRemovesTheTemporary) {
    // A file cannot be renamed over a folder, so the write gets as far as the rename and fails
    // there.
    const fs::path folderInTheWay = data / "Save";
    fs::create_directories(folderInTheWay / "inner");
    EXPECT_FALSE(Files::AtomicWrite(folderInTheWay, "x"));
    EXPECT_TRUE(fs::is_directory(folderInTheWay / "inner"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);  // Save, prefs.json
    EXPECT_EQ(warnings, 1);

    // Here the parent folder is missing, so there is nowhere to create the temporary.
    EXPECT_FALSE(Files::AtomicWrite(data / "missing/prefs.json", "x"));
    EXPECT_EQ(TempFolder::Read(target), "old content");
}

// Whatever mode the old file had (one made unreadable would otherwise stay so through every
// rewrite), the new one has the mode of a new file.
class AtomicWriteModeTest : public AtomicWriteTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(AtomicWriteModeTest, ReplacementGetsTheNormalPermissions) {
    // Even mode 0000 does not block the write, since a rename needs permission on the folder and
    // not on the file it replaces.
    ASSERT_EQ(chmod(target.c_str(), GetParam()), 0);
    ASSERT_TRUE(Files::AtomicWrite(target, "new"));
    // umask can be read just by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the expected mode is 0666 & ~022 = 0644, also for an old file of 0777.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(TempFolder::Read(target), "new");
}
// The suffix is the mode in decimal: 0200 gives Mode128, 0600 gives Mode384 and 0777 gives
// Mode511.
INSTANTIATE_TEST_SUITE_P(OldModes, AtomicWriteModeTest, ::testing::Values(0000, 0200, 0600, 0777),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

TEST_F(AtomicWriteTest, WriteFaultHookFailsTheWriteWithItsErrno) {
    std::vector<fs::path> asked;
    FilesTestAccess::SetWriteFaultHook([&](const fs::path& path) {
        asked.push_back(path);
        return ENOSPC;
    });
    // Cleared first, so the value checked below must have been set during AtomicWrite. The error
    // code has to survive the removal of leftovers and the logging of the warning.
    errno = 0;
    EXPECT_FALSE(Files::AtomicWrite(target, "does not fit"));
    EXPECT_EQ(errno, ENOSPC);
    // The hook is asked once, and with the path of the final target, not that of the temporary.
    EXPECT_EQ(asked, std::vector<fs::path>{target});
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(TempFolder::Read(target), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);  // no temporary left

    FilesTestAccess::SetWriteFaultHook([](const fs::path&) { return 0; });  // 0: the write goes ahead
    EXPECT_TRUE(Files::AtomicWrite(target, "fits"));
    EXPECT_EQ(TempFolder::Read(target), "fits");
}

TEST_F(FilesTest, ModifiedUnixTimeIsTheFilesOwnStamp) {
    const fs::path file = data / "stamped";
    std::ofstream(file) << "x";
    // 400 days back, or 34,560,000 seconds, so the stamp cannot be mistaken for the time the file
    // was written.
    const auto stamp = std::chrono::file_clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(file, stamp);
    // The file clock may count from another epoch than Unix time, so the stamp is converted to the
    // system clock before its seconds are taken.
    const int64_t expected = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::file_clock::to_sys(stamp).time_since_epoch())
                                 .count();
    EXPECT_EQ(Files::ModifiedUnixTime("stamped"), expected);
    EXPECT_EQ(Files::ModifiedUnixTime("missing"), std::nullopt);
    EXPECT_EQ(Files::ModifiedUnixTime("../outside"), std::nullopt);
}

}  // namespace
