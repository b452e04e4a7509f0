// The command line: what is refused, with the exact line the player reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GameApp.h"
#include "Options.h"
#include "ProcessReset.h"
#include "TempFolder.h"

namespace {

struct Refusal {
    std::vector<std::string> args;
    std::string error;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    for (const auto& a : r.args) *os << a << ' ';
}

class RefusedOptions : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedOptions, SayWhy) {
    std::string error;
    EXPECT_FALSE(ParseOptions(GetParam().args, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedOptions,
    ::testing::Values(
        // A window is the only thing that has a last frame to write.
        Refusal{{"--headless", "--seconds", "2", "--screenshot", "a.png"},
                "--screenshot needs a window, which --headless has not"},
        Refusal{{"--screenshot", "a.png", "--seconds", "2", "--headless"},
                "--screenshot needs a window, which --headless has not"},
        Refusal{{"--screenshot", "a.png"}, "--screenshot needs --seconds"},
        Refusal{{"--fps", "--headless"}, "--fps needs a window, which --headless has not"},
        // A value that is an option is a forgotten value, for every option that takes one.
        Refusal{{"--data-dir", "--headless"}, "--data-dir needs a value, not the option '--headless'"},
        Refusal{{"--seconds", "--seed", "3"}, "--seconds needs a value, not the option '--seed'"},
        Refusal{{"--seed", "--help"}, "--seed needs a value, not the option '--help'"},
        Refusal{{"--autoplay", "-h"}, "--autoplay needs a value, not the option '-h'"},
        Refusal{{"--seconds", "2", "--screenshot", "--data-dir", "d"},
                "--screenshot needs a value, not the option '--data-dir'"},
        Refusal{{"--data-dir"}, "--data-dir needs a value"},
        // A negative number is a value, refused by the number rules.
        Refusal{{"--seconds", "-1"}, "--seconds needs a positive number, not '-1'"},
        Refusal{{"--seed", "-1"}, "--seed needs a whole number, not '-1'"}));

TEST(AcceptedOptions, AWindowRunMayWriteItsLastFrame) {
    std::string error;
    auto o = ParseOptions({"--seconds", "2", "--screenshot", "shot.png", "--data-dir", "-data"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->dataDir, "-data");  // one dash and no "h": a folder
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->fps);
    o = ParseOptions({"--fps", "--seconds", "30"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->fps);
}

// A data folder that cannot be used: the line names it and gives the system's reason.
struct FolderCase {
    const char* name;
    const char* made;  // what the test puts in the way, inside its temporary folder
    const char* dataDir;
    const char* said;  // after the folder's path
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableDataFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override { testsupport::ResetProcessState(); }
    void TearDown() override { testsupport::ResetProcessState(); }
    TempFolder temp{"ld-data-folder"};
};

TEST_P(UnusableDataFolder, IsRefusedWithTheSystemsReason) {
    if (*GetParam().made) temp.Write(GetParam().made, "a file");
    const std::string dir = std::string(GetParam().dataDir).starts_with("/")
                                ? GetParam().dataDir
                                : (temp.path() / GetParam().dataDir).string();
    if (!std::filesystem::exists(std::filesystem::path(dir).parent_path())) GTEST_SKIP() << dir;
    Options options;
    options.headless = true;
    options.dataDir = dir;
    ::testing::internal::CaptureStderr();
    const bool prepared = PrepareGame(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(prepared);
    EXPECT_NE(err.find(dir + ": " + GetParam().said + "\n"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableDataFolder,
    ::testing::Values(FolderCase{"UnderAFile", "file", "file/data", "Not a directory"},
                      FolderCase{"IsAFile", "file", "file", "Not a directory"},
                      // Even root cannot make a file in /proc/self.
                      FolderCase{"TakesNoFile", "", "/proc/self", "No such file or directory"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
